// SPDX-License-Identifier: GPL-3.0-or-later
// The second site's pass: walks the rows of the page's HTML table, takes the
// newer member rows as fixed-column lines and keeps the newest 30 for lb2.
// It shows nothing itself: the polling cycle puts its results on the screen.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sources/MemberMatcher.h"
#include "sources/PageLoader.h"
#include "sources/SpotHistory.h"

namespace spotsieve {

class MemberTable;
class MessageTable;
class PageBuffer;

// A page the scan cannot read (a marker it needs is missing). The polling
// cycle catches it; the scanner's remembered state is left as it was.
class PageFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Widths of the texts taken from a row; longer texts are cut to them.
inline constexpr std::size_t kRowFieldChars = 19;  // callsign, frequency, time, spotter
inline constexpr std::size_t kCommentChars = 999;

// Columns of the fixed-column spot line shown in lb2.
inline constexpr std::size_t kFrequencyEndColumn = 19;  // right-aligned, last character here
inline constexpr std::size_t kDxCallsignColumn = 21;
inline constexpr std::size_t kCommentColumn = 36;
inline constexpr std::size_t kTimeColumn = 69;

class SecondSiteScanner {
 public:
  SecondSiteScanner(const PageBuffer& page, const MemberTable& members);

  // ScanSecondSite: the page at url through the loader, then readPage.
  int scan(PageLoader& loader, const std::string& url);
  // The walk over the page in the PageBuffer: returns the number of rows
  // taken; throws PageFormatError. A page cut at the page capacity before
  // its "</table>" is read up to the cut; the row the cut falls in counts
  // for nothing. listedRows() then tells what lb2 shows.
  int readPage();
  [[nodiscard]] std::vector<std::string> listedRows() const;

  // Start-up, the Start button and every member-file load forget the
  // remembered time and the kept rows.
  void resetRemembered() {
    m_lastSpotTime = 0;
    m_rowCount = 0;
  }
  [[nodiscard]] int lastSpotTime() const { return m_lastSpotTime; }
  void setLastSpotTime(int time) { m_lastSpotTime = time; }  // -1 after a test call
  [[nodiscard]] int rowCount() const { return m_rowCount; }  // SecondSiteRowCount
  [[nodiscard]] int listedCount() const { return m_rowCount; }
  // The spot rows the last scan walked, members or not.
  [[nodiscard]] int rowsSeen() const { return m_rowsSeen; }
  [[nodiscard]] const std::vector<std::string>& history() const { return m_history.rows(); }

 private:
  int walkRows(std::string_view page, std::size_t tableStart, std::size_t tableEnd, bool cut);

  const PageBuffer& m_page;
  const MemberTable& m_members;
  MemberMatcher m_matcher;

  std::vector<std::string> m_newLines;  // NewLines, this scan's taken rows in page order
  SpotHistory m_history;                // SecondSiteHistory
  int m_lastSpotTime = 0;               // SecondSiteLastSpotTime
  int m_rowCount = 0;                   // SecondSiteRowCount
  int m_rowsSeen = 0;
};

}  // namespace spotsieve
