// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/StateLog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "base/AppendFile.h"
#include "base/ReplaceFile.h"
#include "base/XdgFolders.h"

namespace spotsieve {

std::string stateLogPath() {
  return programFile(XdgFolder::kState, kStateLogFileName);
}

// When gmtime_r fails the stamp stays empty, so the line then starts with the blank and the
// message alone.
std::string stateLogLine(std::time_t when, std::string_view message) {
  std::tm parts{};
  char stamp[32] = "";
  if (::gmtime_r(&when, &parts) != nullptr) {
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &parts);
  }
  std::string line = stamp;
  line += ' ';
  for (const char c : message) {
    // The cast keeps bytes of 0x80 and above (UTF-8) as they are; only bytes below 0x20 and DEL
    // become blanks, so "a\nb" becomes "a b".
    line += static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? ' ' : c;
  }
  return line;
}

StateLog::StateLog(std::string path, std::uintmax_t maxBytes, Echo echo)
    : m_path(std::move(path)), m_maxBytes(maxBytes), m_echo(std::move(echo)) {}

bool StateLog::rotateFor(std::uintmax_t lineBytes) {
  struct stat status {};
  if (::stat(m_path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return true;  // nothing there yet; open tells what else is wrong
  }
  // A file is moved aside only when this line would take it past the bound: with a bound of 100, a
  // size of 90 and a line of 20 it rotates. An empty file is never rotated, so a line longer than
  // the bound still goes into a fresh file.
  if (static_cast<std::uintmax_t>(status.st_size) + lineBytes <= m_maxBytes || status.st_size == 0) {
    return true;
  }
  const std::string rotated = m_path + std::string(kRotatedSuffix);
  // rename() drops any earlier ".1" file; if it fails, write() returns false.
  return std::rename(m_path.c_str(), rotated.c_str()) == 0;
}

bool StateLog::write(std::time_t when, std::string_view message) {
  const std::string line = stateLogLine(when, message);
  // The echo comes before every check, so an empty path or a failed write still shows the line.
  if (m_echo) {
    m_echo(line);
  }
  if (m_path.empty()) {
    return false;
  }
  const std::string text = line + '\n';
  if (makePrivateFolders(std::filesystem::path(m_path).parent_path()) != 0 || !rotateFor(text.size())) {
    return false;
  }
  const int fd = openForAppend(m_path);
  if (fd < 0) {
    return false;
  }
  struct stat status {};
  // The opened descriptor is checked again, since the path may have changed between rotateFor's
  // stat and the open.
  const bool written = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && writeAll(fd, text);
  return ::close(fd) == 0 && written;
}

}  // namespace spotsieve
