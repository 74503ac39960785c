// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden diagnostic log: one time-stamped line per call, the file opened
// and closed every time so that each line is on disk when the call returns.
#include "base/DiagnosticLog.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <utility>

#include "base/Clock.h"
#include "base/ErrorLine.h"

namespace spotsieve {

namespace {

constexpr const char* kCannotOpenText = "neotevrena diagnostika";
constexpr const char* kStartText = "start diagnostiky";

// The "C" locale's month names. strftime's %B would follow the process
// locale, which Qt takes from the environment, and could put UTF-8 into a
// file whose texts are Windows-1250.
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};

std::tm localTime(const Clock& clock) {
  const std::time_t now = clock.now();
  std::tm parts{};
  localtime_r(&now, &parts);
  return parts;
}

// "HH MM SS: "
std::string timePrefix(const std::tm& t) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%02d %02d %02d: ", t.tm_hour, t.tm_min, t.tm_sec);
  return text.data();
}

// "spusteno YYYY Month DD HH MM SS\n"
std::string startLine(const std::tm& t) {
  const int month = (t.tm_mon >= 0 && t.tm_mon < 12) ? t.tm_mon : 0;
  std::array<char, 80> text{};
  std::snprintf(text.data(), text.size(), "spusteno %04d %s %02d %02d %02d %02d\n", t.tm_year + 1900,
                kMonthNames[static_cast<std::size_t>(month)], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return text.data();
}

}  // namespace

DiagnosticLog::DiagnosticLog(const Clock& clock, ErrorLine& errorLine, std::string path)
    : m_clock(clock), m_errorLine(errorLine), m_path(std::move(path)) {}

void DiagnosticLog::WriteDiagnosticLine(std::string_view text) {
  if (!m_enabled) {
    return;
  }
  const std::tm now = localTime(m_clock);
  // Binary mode: the bytes go out as given, "\n" line ends on every platform.
  std::FILE* file = std::fopen(m_path.c_str(), "ab");
  if (file == nullptr) {
    m_errorLine.setErrorText(kCannotOpenText);
    return;
  }
  // A text of any length is written whole: a trace line cut short would
  // hide exactly the detail (a URL, a server's answer) it was logged for.
  std::string line = timePrefix(now);
  line.append(text);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), file);
  std::fclose(file);
}

void DiagnosticLog::startNewLog() {
  if (!m_enabled) {
    return;
  }
  const std::tm now = localTime(m_clock);
  // A log that cannot be started is not reported here: the line below
  // meets the same file and reports it.
  if (std::FILE* file = std::fopen(m_path.c_str(), "wb")) {
    const std::string line = startLine(now) + "\n";
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
  }
  WriteDiagnosticLine(kStartText);
}

}  // namespace spotsieve
