// SPDX-License-Identifier: GPL-3.0-or-later
// What a long run measures of the process itself: resident memory and open
// file descriptors, read from /proc.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace spotsieve::bench {

// The resident set from /proc/self/statm, in bytes.
inline long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Entries of /proc/self/fd, less the one the listing itself holds open.
inline int openDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count - 1;
}

}  // namespace spotsieve::bench
