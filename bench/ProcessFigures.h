// SPDX-License-Identifier: GPL-3.0-or-later
// What a run measures of the process itself: resident memory and open file
// descriptors, read from /proc, and the wall and main-thread CPU time of
// stretches of work.
#pragma once

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <vector>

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

// The CPU time the calling thread has used, in seconds.
inline double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Wall and main-thread CPU time of each run of a stretch of work, in seconds.
struct Stopwatch {
  template <class Work>
  void time(Work&& work) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuSeconds();
    work();
    cpu.push_back(threadCpuSeconds() - cpuStart);
    wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
  }
  [[nodiscard]] double wallTotal() const { return std::accumulate(wall.begin(), wall.end(), 0.0); }
  [[nodiscard]] double cpuTotal() const { return std::accumulate(cpu.begin(), cpu.end(), 0.0); }
  std::vector<double> wall;
  std::vector<double> cpu;
};

}  // namespace spotsieve::bench
