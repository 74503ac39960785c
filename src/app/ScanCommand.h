// The window-less scan command: runs the scanners over saved pages, as
// consecutive polling cycles would, and prints what the lists would show.
//   spotsieve --scan-first PAGE... --members FILE
//   spotsieve --scan-second PAGE... --members FILE
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace spotsieve {

// Is this command line a scan command?
[[nodiscard]] bool isScanCommand(const std::vector<std::string>& args);
// Runs it; returns the exit status (2 for a usage error or a missing file).
[[nodiscard]] int runScanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace spotsieve
