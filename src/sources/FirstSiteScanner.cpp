// SPDX-License-Identifier: GPL-3.0-or-later
// The first site's pass (najdiradek): the line search, the member walk, the
// spot history and the list lbkolpa.
#include "sources/FirstSiteScanner.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>

#include "base/DiagnosticLog.h"
#include "members/BaseCallsign.h"
#include "members/MemberTable.h"
#include "sources/PageBuffer.h"
#include "sources/PageLoader.h"
#include "sources/SpotTime.h"
#include "texts/MessageTable.h"

namespace spotsieve {

namespace {

constexpr std::size_t kNewLinesCapacity = kNewLinesRows;

// One step of the line search from a position in the page.
struct FoundLine {
  // Distance from the position to the marker of the following line; 0 when
  // no marker lies at or after the position, -1 when this line is the last.
  long k = 0;
  std::size_t marker = 0;  // where this line's marker starts
  std::string_view text;   // T: from after the tag's ">" up to the next "<"
};

// Every search is bounded by the page: a missing ">" or "<" gives an empty
// or shorter text and, because a marker starts with "<", also means that no
// line follows, so such a line is the last and is never processed.
FoundLine findLine(std::string_view page, std::size_t position) {
  FoundLine line;
  const std::size_t marker = page.find(kFirstSiteLineMarker, position);
  if (marker == std::string_view::npos) {
    return line;
  }
  line.marker = marker;
  const std::size_t tagEnd = page.find('>', marker + kTagEndSearchColumn);
  const std::size_t textStart = tagEnd == std::string_view::npos ? page.size() : tagEnd + 1;
  const std::size_t textEnd = std::min(page.find('<', textStart), page.size());
  line.text = page.substr(textStart, textEnd - textStart);
  // No "<" lies inside the text, so searching on from its end finds the same
  // marker as searching from its start.
  const std::size_t next = page.find(kFirstSiteLineMarker, textEnd);
  line.k = next == std::string_view::npos ? -1 : static_cast<long>(next - position);
  return line;
}

}  // namespace

FirstSiteScanner::FirstSiteScanner(const PageBuffer& page, const MemberTable& members, DiagnosticLog& log,
                                   const MessageTable& messages)
    : m_page(page), m_members(members), m_log(log), m_messages(messages) {
  m_newLines.reserve(kNewLinesCapacity);
}

void FirstSiteScanner::setDiagnosticFiles(std::string bufferPath, std::string membersPath) {
  m_bufferPath = std::move(bufferPath);
  m_membersPath = std::move(membersPath);
}

void FirstSiteScanner::log(std::string_view text) {
  if (m_log.enabled()) {
    m_log.WriteDiagnosticLine(text);
  }
}

void FirstSiteScanner::writeDiagnosticFiles(std::string_view page) const {
  // Both copies go through one stream whose failure is never cleared: when
  // the page copy could not be written the member dump is still created, but
  // stays empty. Nothing is reported either way.
  std::ofstream out(m_bufferPath, std::ios::out | std::ios::trunc);
  out << page << '\n';
  out.close();
  const bool failed = !out;
  out.open(m_membersPath, std::ios::out | std::ios::trunc);
  if (failed) {
    return;
  }
  for (const std::string_view slot : m_members.activeSlots()) {
    out << slot << '\n';
  }
}

int FirstSiteScanner::scan(PageLoader& loader, const std::string& url) {
  beginPass(url);
  loader.otevriclust(url);
  return readPage();
}

void FirstSiteScanner::beginPass(const std::string& url) {
  m_passNewestTime = 0;
  m_matchCount = 0;
  m_linesSeen = 0;
  m_newLines.clear();
  log("otvira se");
  log(url);
}

std::vector<std::string> FirstSiteScanner::listedRows() const {
  return m_history.first(m_matchCount);
}

// The line search: from the top of the page, line by line, until the lines
// run out, an old member line is met, NewLines is full or the page's tail
// is reached.
void FirstSiteScanner::walkLines(std::string_view page) {
  const bool logging = m_log.enabled();
  const long length = static_cast<long>(page.size());
  long position = 0;
  MatchesMet met;
  for (long lineCounter = 0;; ++lineCounter) {
    const FoundLine line = findLine(page, static_cast<std::size_t>(position));
    if (logging) {
      log("k=" + std::to_string(line.k) + " jjj=" + std::to_string(lineCounter) + "\n");
    }
    if (line.k == 0) {
      break;
    }
    // The line text is held to its buffer's width; the rest is cut off.
    const std::string_view text = line.text.substr(0, kLineTextChars);
    // Fixed columns are read only inside this line (up to the next marker,
    // or the page end for the last line) and the line text only as far as
    // it goes: a line too short to hold a callsign or its time is no spot
    // line of this layout and is passed by.
    const std::size_t lineEnd = line.k < 0 ? page.size() : static_cast<std::size_t>(position + line.k);
    const std::string_view fromMarker = page.substr(line.marker, lineEnd - line.marker);
    const bool spotLine = text.size() > kCallsignOffset && fromMarker.size() >= kFirstSiteTimeColumnsEnd;
    if (spotLine) {
      ++m_linesSeen;
    }
    log("radek nalezen");
    log(text);
    if (line.k < 0) {
      break;
    }
    if (spotLine) {
      matchLine(text, fromMarker, met);
    }
    // NewLines full: the page lists the newest spots first, so the lines
    // already taken are the ones to keep.
    if ((met.any && !isNewerSpot(met.lastTime, m_lastSpotTime)) || m_newLines.size() >= kNewLinesCapacity) {
      break;
    }
    position += line.k;
    if (position >= length - kPageTailChars) {
      break;
    }
    log("konec pruchodu tela cyklu najdiradek");
  }
}

// A spot line's callsign against the members: each equal slot counts, and
// while the line is newer than the last reported spot it is taken, once per
// slot.
void FirstSiteScanner::matchLine(std::string_view text, std::string_view fromMarker, MatchesMet& met) {
  const std::string_view rest = text.substr(kCallsignOffset);
  const std::string_view raw = rest.substr(0, std::min(rest.find(' '), kCallsignWorkChars));
  const std::string base = BaseCallsign(raw);
  log(base);
  const int equalSlots = m_matcher.count(base);
  for (int slot = 0; slot < equalSlots && m_newLines.size() < kNewLinesCapacity; ++slot) {
    ++m_matchCount;
    const int spotTime = firstSiteSpotTime(fromMarker);
    met.any = true;
    met.lastTime = spotTime;
    if (!isNewerSpot(spotTime, m_lastSpotTime)) {
      break;
    }
    if (m_passNewestTime == 0) {
      m_passNewestTime = spotTime;
    }
    m_newLines.push_back(text);
    log("nalezen");
  }
}

int FirstSiteScanner::readPage() {
  const std::string_view page = m_page.text();
  log(m_messages.text(MessageRow::kFirstSiteSearching));
  if (m_log.enabled()) {
    writeDiagnosticFiles(page);
    // This line carries a line break of its own, as it always has.
    log("delka bufferu stranky=" + std::to_string(page.size()) + "\n");
    log("zacatek radku v bufferu = " + std::to_string(findLine(page, 0).k));
  }
  m_matcher.refresh(m_members);
  walkLines(page);

  log("konec cyklu najdiradek");
  log("zacatek vypisu kolpa do lb1");

  if (m_passNewestTime != 0) {
    m_lastSpotTime = m_passNewestTime;
  }

  // The earlier rows move down behind the new lines: as many as the pass
  // met members, and one more (the list then shows that many rows below the
  // new ones); none when nothing matched.
  const int newCount = static_cast<int>(m_newLines.size());
  const std::size_t kept =
      m_matchCount > 0 ? static_cast<std::size_t>(std::min(m_matchCount, kHistoryRows - 1)) + 1 : 0;
  m_history.addNewest(m_newLines, kept);

  m_matchCount = std::min(m_matchCount + newCount, kListedRows);
  log("konec vypisu kolpa do lb1");
  return newCount;
}

}  // namespace spotsieve
