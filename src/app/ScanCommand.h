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
// Runs it; returns the exit status (2 for a usage error or a file that cannot
// be loaded). Files may be pipes, as a shell's <(...) gives them; each is read
// once and within a size limit, and a device is refused, so it never hangs.
[[nodiscard]] int runScanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace spotsieve
