// SPDX-License-Identifier: GPL-3.0-or-later
// The log of hits: every newly listed hit appended as one CSV record to
// hits.csv in the user's data folder, for the digest and the user's own
// tools; and the setting that switches it off.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "polling/CycleHits.h"
#include "polling/PollingCycle.h"
#include "settings/OwnSettings.h"
#include "sources/SpotMemory.h"

namespace spotsieve {

class DiagnosticLog;

inline constexpr std::string_view kHitsLogFileName = "hits.csv";
inline constexpr std::string_view kHitsLogHeader =
    "utc_time,site,callsign,spot_time,row,spot_utc,freq_khz,spotter,comment,band,mode";
// The header of logs written before the spot's own fields were added.
inline constexpr std::string_view kOldHitsLogHeader = "utc_time,site,callsign,spot_time,row";
// Records end as RFC 4180 has them; the digest reads a bare line feed too.
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// $XDG_DATA_HOME/spotsieve/hits.csv, or ~/.local/share/spotsieve/hits.csv
// (see XdgFolders.h). Empty when no absolute folder can be told: the log is
// never written relative to the working directory.
[[nodiscard]] std::string hitsLogPath();

// A time as the log writes it: "YYYY-MM-DDTHH:MM:SSZ", in UTC.
[[nodiscard]] std::string utcTimeText(std::time_t time);
// One field by RFC 4180: quoted when it holds a comma, a quote, a carriage
// return or a line feed, with its quotes doubled.
[[nodiscard]] std::string csvField(std::string_view text);
// The record of one hit found by the cycle that began at time, ended by
// kCsvLineEnd; UTF-8 whatever the row's code page.
[[nodiscard]] std::string hitRecord(std::time_t time, const CycleHit& hit);
// The records of all of a cycle's new hits, first site first. Empty when
// none.
[[nodiscard]] std::string hitRecords(const CycleReport& cycle);

// How far back from its end the log is read for the spots written in the
// last day.
inline constexpr std::size_t kLookBackBytes = std::size_t{1024} * 1024;

class HitLog {
 public:
  // Told why the log could not be written: once, until a later write
  // succeeds again.
  using Complaint = std::function<void(const std::string& reason)>;

  explicit HitLog(std::string path, Complaint complain = {});

  void setEnabled(bool enabled) { m_enabled = enabled; }
  [[nodiscard]] bool enabled() const { return m_enabled; }
  [[nodiscard]] const std::string& path() const { return m_path; }

  // Appends the cycle's new spots in one write, the header first when the
  // file is new or empty. A spot the log holds from the last day (listed by
  // the other site, or logged before a restart) is not written again. Never
  // throws: a failure is told through the complaint and the cycle goes on.
  // Returns whether the spots are in the file (true when there were none,
  // or the log is off).
  bool append(const CycleReport& cycle);

 private:
  bool fail(const std::string& reason);
  // Once, before the first write: the spots the file holds from the last
  // day; an older version's header is brought up to date.
  void lookBack(std::time_t now);
  bool write(const std::string& records);

  std::string m_path;
  Complaint m_complain;
  bool m_enabled = OwnSettings{}.hitsLog;
  bool m_complained = false;
  bool m_lookedBack = false;
  SpotMemory m_written;
};

// The log of hits as a cycle listener, on (enabled) or off as the settings
// say. A log that cannot be written says so in the diagnostic log and
// through note, which puts the reason into the user's state log.
[[nodiscard]] std::function<void(const CycleReport&)> hitLogListener(std::string path, bool enabled,
                                                                     DiagnosticLog& log,
                                                                     HitLog::Complaint note);

}  // namespace spotsieve
