// The log of hits: every newly listed hit appended as one CSV record to
// hits.csv in the user's data folder, for the digest and the user's own
// tools; and the setting that switches it off.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "polling/PollingCycle.h"
#include "settings/OwnSettings.h"

namespace spotsieve {

class DiagnosticLog;

inline constexpr std::string_view kHitsLogFileName = "hits.csv";
inline constexpr std::string_view kHitsLogHeader = "utc_time,site,callsign,spot_time,row";
// Records end as RFC 4180 has them; the digest reads a bare line feed too.
inline constexpr std::string_view kCsvLineEnd = "\r\n";
inline constexpr std::string_view kFirstSiteName = "first";
inline constexpr std::string_view kSecondSiteName = "second";

// $XDG_DATA_HOME/spotsieve/hits.csv, or ~/.local/share/spotsieve/hits.csv
// (see XdgFolders.h). Empty when no absolute folder can be told: the log is
// never written relative to the working directory.
[[nodiscard]] std::string hitsLogPath();

// A time as the log writes it: "YYYY-MM-DDTHH:MM:SSZ", in UTC.
[[nodiscard]] std::string utcTimeText(std::time_t time);
// One field by RFC 4180: quoted when it holds a comma, a quote, a carriage
// return or a line feed, with its quotes doubled.
[[nodiscard]] std::string csvField(std::string_view text);
// The records of a cycle's new hits, first site first, each ended by
// kCsvLineEnd; UTF-8 whatever the rows' code page. Empty when none.
[[nodiscard]] std::string hitRecords(const CycleReport& cycle);

class HitLog {
 public:
  // Told why the log could not be written: once, until a later write
  // succeeds again.
  using Complaint = std::function<void(const std::string& reason)>;

  explicit HitLog(std::string path, Complaint complain = {});

  void setEnabled(bool enabled) { m_enabled = enabled; }
  [[nodiscard]] bool enabled() const { return m_enabled; }
  [[nodiscard]] const std::string& path() const { return m_path; }

  // Appends the cycle's new hits in one write, the header first when the
  // file is new or empty. Never throws: a failure is told through the
  // complaint and the cycle goes on. Returns whether the hits are in the
  // file (true when there were none, or the log is off).
  bool append(const CycleReport& cycle);

 private:
  bool fail(const std::string& reason);

  std::string m_path;
  Complaint m_complain;
  bool m_enabled = OwnSettings{}.hitsLog;
  bool m_complained = false;
};

// The log of hits as a cycle listener, on (enabled) or off as the settings
// say. A log that cannot be written says so in the diagnostic log and on
// standard error, where a user who started the program from a terminal
// sees it.
[[nodiscard]] std::function<void(const CycleReport&)> hitLogListener(std::string path, bool enabled,
                                                                     DiagnosticLog& log);

}  // namespace spotsieve
