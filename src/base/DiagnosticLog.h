// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden diagnostic log "./diagnostika.txt": one time-stamped line per
// step, written only while the hidden switch is on.
#pragma once

#include <string>
#include <string_view>

namespace spotsieve {

class Clock;
class ErrorLine;

class DiagnosticLog {
 public:
  static constexpr const char* kDefaultPath = "./diagnostika.txt";

  DiagnosticLog(const Clock& clock, ErrorLine& errorLine, std::string path = kDefaultPath);

  // The hidden check box cbdiagnostika drives this switch.
  void setEnabled(bool enabled) { m_enabled = enabled; }
  [[nodiscard]] bool enabled() const { return m_enabled; }
  [[nodiscard]] const std::string& path() const { return m_path; }

  // Appends "HH MM SS: text\n"; opens and closes the file for every line.
  // When the file cannot be opened, lradek shows "neotevrena diagnostika".
  void WriteDiagnosticLine(std::string_view text);

  // Begins a new log (the Start button): empties the file, writes the
  // "spusteno ..." line and an empty line, then logs "start diagnostiky".
  // Does nothing while the switch is off. Times are local, the month name
  // is the "C" locale's whatever the process locale is, lines end in "\n".
  void startNewLog();

 private:
  const Clock& m_clock;
  ErrorLine& m_errorLine;
  std::string m_path;
  bool m_enabled = false;
};

}  // namespace spotsieve
