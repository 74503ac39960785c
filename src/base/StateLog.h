// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own log for its user: why a site failed, that no tray or
// notification service is there, a file that could not be written, how
// many members were read. One stamped line each, appended to
// $XDG_STATE_HOME/spotsieve/spotsieve.log; when the file would grow past
// its bound it becomes spotsieve.log.1 (replacing the one before) and a
// new file starts, so the two together never hold much more than twice the
// bound.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace spotsieve {

inline constexpr std::string_view kStateLogFileName = "spotsieve.log";
inline constexpr std::string_view kRotatedSuffix = ".1";
inline constexpr std::uintmax_t kStateLogMaxBytes = std::uintmax_t{512} * 1024;

// $XDG_STATE_HOME/spotsieve/spotsieve.log, or under ~/.local/state; empty
// when no absolute folder can be told.
[[nodiscard]] std::string stateLogPath();

// "2026-12-13T07:48:51Z message": the message on one line (line breaks and
// other control characters become blanks).
[[nodiscard]] std::string stateLogLine(std::time_t when, std::string_view message);

class StateLog {
 public:
  // Also given every line as written (headless prints them on stderr).
  using Echo = std::function<void(const std::string& line)>;

  explicit StateLog(std::string path, std::uintmax_t maxBytes = kStateLogMaxBytes, Echo echo = {});

  // Appends one line. Never throws: the log is for the user's information,
  // and a log that cannot be written stops nothing. Returns whether the
  // line reached the file (an empty path: it is only echoed).
  bool write(std::time_t when, std::string_view message);

  [[nodiscard]] const std::string& path() const { return m_path; }

 private:
  // Moves a full file aside; false when it cannot be.
  bool rotateFor(std::uintmax_t lineBytes);

  std::string m_path;
  std::uintmax_t m_maxBytes;
  Echo m_echo;
};

}  // namespace spotsieve
