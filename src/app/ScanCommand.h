// SPDX-License-Identifier: GPL-3.0-or-later
// The window-less scan command: runs the scanners over saved pages, as
// consecutive polling cycles would, and prints what the lists would show.
//   spotsieve --scan-first PAGE... --members FILE
//   spotsieve --scan-second PAGE... --members FILE
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace spotsieve {

// Reads the scan command's arguments and runs it; returns the exit status
// (2 for a usage error or a file that cannot be loaded). Files may be pipes, as a shell's <(...) gives them;
// each is read once and within a size limit, and a device is refused, so it never hangs.
[[nodiscard]] int runScanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// Runs a scan command already read (the same statuses, but for a usage error).
[[nodiscard]] int runScan(const ScanArguments& request, std::ostream& out, std::ostream& err);

}  // namespace spotsieve
