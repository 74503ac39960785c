// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as the log of hits that --digest reads. The CSV
// reader must not crash; the digest ends with status 0 for any regular
// file, and a record over the bound is only ever counted as damage.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "app/Digest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A file in memory: the digest opens it by name, as it opens the log.
  static const int fd = ::memfd_create("hits.csv", MFD_CLOEXEC);
  spotsieve::fuzz::check(fd >= 0);
  spotsieve::fuzz::check(::ftruncate(fd, 0) == 0);
  spotsieve::fuzz::check(::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
  std::ostringstream out;
  std::ostringstream err;
  const int status = spotsieve::runDigest("/proc/self/fd/" + std::to_string(fd), "", out, err);
  spotsieve::fuzz::check(status == spotsieve::kDigestOk);
  spotsieve::fuzz::check(err.str().empty());
  return 0;
}
