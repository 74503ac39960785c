// SPDX-License-Identifier: GPL-3.0-or-later
// The first site's pass: finds the member spot lines on the page, tells new
// from old, keeps the spot history and tells which rows lbkolpa lists. It
// shows nothing itself: the polling cycle puts its results on the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sources/MemberMatcher.h"
#include "sources/PageLoader.h"
#include "sources/SpotHistory.h"

namespace spotsieve {

class DiagnosticLog;
class MemberTable;
class MessageTable;
class PageBuffer;

inline constexpr int kNewLinesRows = 150;
inline constexpr std::size_t kSpotLineBytes = 600;  // one history row, NUL included

// The first site's page layout: a spot line starts with this marker, and the
// ">" that ends its tag is searched from kTagEndSearchColumn on.
inline constexpr std::string_view kFirstSiteLineMarker = "<span style=\"background-color:";
inline constexpr std::size_t kTagEndSearchColumn = 35;
inline constexpr std::size_t kCallsignOffset = 21;      // in the line text
inline constexpr std::size_t kLineTextChars = 335;      // longer line texts are cut
inline constexpr std::size_t kCallsignWorkChars = 199;  // longer raw callsigns are cut
// A line whose marker starts this close to the page end is not read.
inline constexpr long kPageTailChars = 500;

class FirstSiteScanner {
 public:
  FirstSiteScanner(const PageBuffer& page, const MemberTable& members, DiagnosticLog& log,
                   const MessageTable& messages);

  // One pass over the page at url, fetched through the loader: beginPass,
  // the load, readPage. Returns NewCount; listedRows() then tells what
  // lbkolpa shows (listedCount() rows, the pass's share of ListedHitTotal).
  int scan(PageLoader& loader, const std::string& url);
  // A pass in two halves, for a caller that fetches the page itself: the
  // start (before the page is fetched) and the walk over the page.
  void beginPass(const std::string& url);
  int readPage();
  [[nodiscard]] std::vector<std::string> listedRows() const;

  [[nodiscard]] int lastSpotTime() const { return m_lastSpotTime; }
  void setLastSpotTime(int time) { m_lastSpotTime = time; }  // -1 after a test call
  [[nodiscard]] int passNewestTime() const { return m_passNewestTime; }
  void resetPassNewestTime() { m_passNewestTime = 0; }
  [[nodiscard]] int matchCount() const { return m_matchCount; }
  [[nodiscard]] int listedCount() const { return m_matchCount; }
  // The spot lines the pass walked, members or not: none on a page that
  // came whole means the site's layout is no longer the one we read.
  [[nodiscard]] int linesSeen() const { return m_linesSeen; }
  [[nodiscard]] const std::vector<std::string>& history() const { return m_history.rows(); }

  // Paths of the diagnostic copies written while the log is on.
  void setDiagnosticFiles(std::string bufferPath, std::string membersPath);

 private:
  // The member lines met so far in a pass, and the time of the last one.
  struct MatchesMet {
    bool any = false;
    int lastTime = 0;
  };
  void walkLines(std::string_view page);
  void matchLine(std::string_view text, std::string_view fromMarker, MatchesMet& met);
  void log(std::string_view text);
  void writeDiagnosticFiles(std::string_view page) const;

  const PageBuffer& m_page;
  const MemberTable& m_members;
  DiagnosticLog& m_log;
  const MessageTable& m_messages;
  std::string m_bufferPath = "./buffer.txt";
  std::string m_membersPath = "./dig.txt";

  MemberMatcher m_matcher;
  // NewLines: this pass's new member lines in page order, as views into the
  // page, which stays put until the pass has copied them into the history.
  std::vector<std::string_view> m_newLines;
  SpotHistory m_history;
  int m_lastSpotTime = -1;
  int m_passNewestTime = 0;
  int m_matchCount = 0;
  int m_linesSeen = 0;
};

}  // namespace spotsieve
