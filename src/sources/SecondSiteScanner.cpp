// SPDX-License-Identifier: GPL-3.0-or-later
// ScanSecondSite: the walk over the second site's HTML table, row by row
// through a fixed sequence of marker searches, and the list lb2.
#include "sources/SecondSiteScanner.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "members/BaseCallsign.h"
#include "members/MemberTable.h"
#include "sources/FirstSiteScanner.h"
#include "sources/PageBuffer.h"
#include "sources/PageLoader.h"
#include "sources/SpotTime.h"

namespace spotsieve {

namespace {

constexpr std::size_t kNewLinesCapacity = kNewLinesRows;

constexpr std::string_view kTableOpen = "<table>";
constexpr std::string_view kTableClose = "</table>";
constexpr std::string_view kRowOpen = "<tr>";
constexpr std::string_view kRowClose = "</tr>";
constexpr std::string_view kCallsignLink = "target=\"_blank\">";
constexpr std::string_view kCellOpen = "<td";
constexpr std::string_view kCellTextEnd = "&nbsp;";
constexpr std::string_view kSpotterLink = "http";
// The row loop goes on while the cursor lies more than this before "</table>".
constexpr long kTableEndMargin = 50;

// The page text as far as the table goes, searched forward marker by marker.
// A marker that is not there is a page this scan cannot read.
class RowReader {
 public:
  explicit RowReader(std::string_view page) : m_page(page) {}

  [[nodiscard]] std::size_t find(std::string_view marker, std::size_t from) const {
    return m_page.find(marker, from);
  }
  [[nodiscard]] std::size_t need(std::string_view marker, std::size_t from, const char* what) const {
    const std::size_t found = m_page.find(marker, from);
    if (found == std::string_view::npos) {
      throw PageFormatError("no \"" + std::string(marker) + "\" (" + what + ") from offset " +
                            std::to_string(from));
    }
    return found;
  }
  // The text after the one-character marker at after, up to before, cut to
  // width characters.
  [[nodiscard]] std::string_view between(std::size_t after, std::size_t before, std::size_t width) const {
    return m_page.substr(after + 1, std::min(before - after - 1, width));
  }

 private:
  std::string_view m_page;
};

// Writes text into line from column on, as far as the line goes.
void putAt(std::string& line, std::size_t column, std::string_view text) {
  if (column < line.size()) {
    text = text.substr(0, line.size() - column);
    line.replace(column, text.size(), text);
  }
}

// The fixed-column line of a taken row; later fields overwrite earlier ones
// where they meet, and the line ends right after the time.
std::string spotLine(std::string_view spotter, std::string_view frequency, std::string_view callsign,
                     std::string_view comment, std::string_view time) {
  std::string line(kTimeColumn + time.size(), ' ');
  putAt(line, 0, spotter);
  putAt(line, kFrequencyEndColumn + 1 - frequency.size(), frequency);
  line[kFrequencyEndColumn + 1] = ' ';
  putAt(line, kDxCallsignColumn, callsign);
  putAt(line, kCommentColumn, comment);
  putAt(line, kTimeColumn, time);
  return line;
}

// One table row as the search steps read it. Nothing of it counts until its
// row end is found, so a row that a cut page ends inside leaves no trace.
struct TableRow {
  std::size_t end = 0;              // its "</tr>": the cursor for the next row
  std::optional<int> spotTime;      // a member row whose time could be dated
  std::optional<std::string> line;  // a taken row's spot line
};

// What decides whether a member row is taken.
struct TakeRule {
  int lastSpotTime;  // SecondSiteLastSpotTime
  bool roomLeft;     // NewLines has a free row
};

// Reads the row whose callsign link is at link (the search steps of one
// row); throws PageFormatError where a marker is missing.
TableRow readRow(const RowReader& rows, std::size_t link, const MemberMatcher& matcher, TakeRule rule) {
  TableRow row;
  const std::size_t linkEnd = rows.need(">", link + 4, "the end of the callsign link");
  const std::size_t callsignEnd = rows.need("<", linkEnd + 4, "the end of the callsign");
  const std::string base = BaseCallsign(rows.between(linkEnd, callsignEnd, kRowFieldChars));
  std::size_t rowDone = linkEnd;

  if (matcher.count(base) > 0) {
    const std::size_t frequencyCell = rows.need(kCellOpen, callsignEnd, "the frequency cell");
    const std::size_t frequencyTag = rows.need(">", frequencyCell + 4, "the frequency cell's tag end");
    const std::size_t frequencyEnd = rows.need(kCellTextEnd, frequencyTag + 4, "the frequency's end");
    const std::size_t timeCell = rows.need(kCellOpen, frequencyEnd, "the time cell");
    const std::size_t timeTag = rows.need(">", timeCell + 4, "the time cell's tag end");
    const std::size_t timeEnd = rows.need(kCellTextEnd, timeTag + 4, "the time's end");
    const std::string_view frequency = rows.between(frequencyTag, frequencyEnd, kRowFieldChars);
    const std::string_view time = rows.between(timeTag, timeEnd, kRowFieldChars);
    rowDone = timeTag;

    // A time text too short to hold its fields cannot be dated: such a row
    // is passed by instead of being given a made-up time.
    if (time.size() >= kSecondSiteTimeChars) {
      row.spotTime = secondSiteSpotTime(time);
      // With NewLines full the rows already taken, listed newest first,
      // are the ones kept.
      if (isNewerSpot(*row.spotTime, rule.lastSpotTime) && rule.roomLeft) {
        const std::size_t spotterCell = rows.need(kCellOpen, timeEnd, "the spotter cell");
        const std::size_t spotterTag = rows.need(">", spotterCell + 4, "the spotter cell's tag end");
        const std::size_t spotterLink = rows.need(kSpotterLink, spotterTag + 4, "the spotter link");
        const std::size_t spotterLinkEnd = rows.need(">", spotterLink + 4, "the spotter link's tag end");
        const std::size_t spotterEnd = rows.need("<", spotterLinkEnd + 4, "the spotter's end");
        const std::size_t commentCell = rows.need(kCellOpen, spotterEnd, "the comment cell");
        const std::size_t commentTag = rows.need(">", commentCell + 1, "the comment cell's tag end");
        const std::size_t commentEnd = rows.need("<", commentTag + 1, "the comment's end");
        row.line = spotLine(rows.between(spotterLinkEnd, spotterEnd, kRowFieldChars), frequency, base,
                            rows.between(commentTag, commentEnd, kCommentChars), time);
        rowDone = commentTag;
      }
    }
  }
  row.end = rows.need(kRowClose, rowDone + 4, "the row's end");
  return row;
}

}  // namespace

SecondSiteScanner::SecondSiteScanner(const PageBuffer& page, const MemberTable& members)
    : m_page(page), m_members(members) {
  m_newLines.reserve(kNewLinesCapacity);
}

int SecondSiteScanner::scan(PageLoader& loader, const std::string& url) {
  loader.otevriclust(url);
  return readPage();
}

std::vector<std::string> SecondSiteScanner::listedRows() const {
  return m_history.first(m_rowCount);
}

namespace {

// Where the table lies in the page. Until the scan has read the whole table
// nothing of the remembered state changes, so a page it cannot read leaves
// it as it was.
struct TableBounds {
  std::string_view page;  // the page up to the table's end
  std::size_t start = 0;  // its "<table>"
  std::size_t end = 0;    // its "</table>", or the cut
  bool cut = false;       // the page was cut before the table ended
};

TableBounds findTable(const PageBuffer& buffer) {
  TableBounds table;
  table.page = buffer.text();
  table.start = table.page.find(kTableOpen);
  if (table.start == std::string_view::npos) {
    throw PageFormatError("no \"<table>\" in the page");
  }
  table.end = table.page.find(kTableClose);
  // A long page (the 250-spot one) may be cut at the capacity before its
  // "</table>": the table then ends where the page text does, and the row
  // that runs past that end is as if it were not there. An uncut page
  // without "</table>" is one the scan cannot read.
  table.cut = table.end == std::string_view::npos && buffer.cut();
  if (table.cut) {
    table.end = table.page.size();
  } else if (table.end == std::string_view::npos) {
    throw PageFormatError("no \"</table>\" in the page");
  } else {
    table.page = table.page.substr(0, table.end + kTableClose.size());
  }
  return table;
}

}  // namespace

int SecondSiteScanner::readPage() {
  m_newLines.clear();
  m_rowsSeen = 0;
  const TableBounds table = findTable(m_page);
  m_matcher.refresh(m_members);
  m_lastSpotTime = walkRows(table.page, table.start, table.end, table.cut);

  // The listed rows move down behind the new lines (at most 30 + 150 rows,
  // well inside the history).
  const int newCount = static_cast<int>(m_newLines.size());
  m_history.addNewest(m_newLines, static_cast<std::size_t>(m_rowCount));
  m_rowCount = std::min(m_rowCount + newCount, kListedRows);
  return newCount;
}

// The rows one by one, the taken ones into NewLines; returns the time of the
// first member row that could be dated (ScanNewest), 0 for none.
int SecondSiteScanner::walkRows(std::string_view page, std::size_t tableStart, std::size_t tableEnd,
                                bool cut) {
  const RowReader rows(page);
  int scanNewest = 0;
  const std::size_t header = rows.need(kRowOpen, tableStart, "the header row");
  std::size_t cursor = rows.need(kRowOpen, header + 4, "the first data row");
  while (static_cast<long>(tableEnd) - static_cast<long>(cursor) > kTableEndMargin) {
    // A table may end in white space, a "</tbody>" or a footer row: once no
    // callsign link follows, there are no more spot rows.
    const std::size_t link = rows.find(kCallsignLink, cursor + 4);
    if (link == std::string_view::npos) {
      break;
    }
    TableRow row;
    try {
      row = readRow(rows, link, m_matcher, {m_lastSpotTime, m_newLines.size() < kNewLinesCapacity});
    } catch (const PageFormatError&) {
      if (!cut) {
        throw;
      }
      break;  // the row the cut ends inside
    }
    ++m_rowsSeen;
    if (row.spotTime && scanNewest == 0) {
      scanNewest = *row.spotTime;
    }
    if (row.line) {
      m_newLines.push_back(std::move(*row.line));
    }
    cursor = row.end;
  }
  return scanNewest;
}

}  // namespace spotsieve
