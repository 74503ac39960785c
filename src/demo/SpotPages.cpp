// SPDX-License-Identifier: GPL-3.0-or-later
// Writing spots in the two sites' page layouts. The columns come from the
// scanners' own constants, so the writer and the readers cannot drift apart.
#include "demo/SpotPages.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "sources/FirstSiteScanner.h"
#include "sources/SpotTime.h"

namespace spotsieve {

namespace {

static_assert(kFirstSiteTag.substr(0, kFirstSiteLineMarker.size()) == kFirstSiteLineMarker);
// The tag's own ">" is the first one the scan finds from its search column.
static_assert(kFirstSiteTag.find('>') == kFirstSiteTag.size() - 1 &&
              kFirstSiteTag.size() - 1 >= kTagEndSearchColumn);

// The line text reaches just as far as the last time column.
constexpr std::size_t kFirstSiteTextChars = kFirstSiteTimeColumnsEnd - kFirstSiteTextColumn;
// Where the fields stand in the line text.
constexpr std::size_t kFrequencyEnd = 20;  // the frequency ends just before this column
constexpr std::size_t kCommentColumn = 35;
constexpr std::size_t kCommentEnd = 67;
constexpr std::size_t kHourText = kFirstSiteHourColumn - kFirstSiteTextColumn;
constexpr std::size_t kMonthText = kFirstSiteMonthColumn - kFirstSiteTextColumn;
constexpr std::size_t kDayText = kFirstSiteDayColumn - kFirstSiteTextColumn;
static_assert(kCallsignOffset == kFrequencyEnd + 1 && kCommentEnd < kHourText);

// The parts of a "DD Mon HH:MM" time text.
constexpr std::size_t kTimeDay = 0;
constexpr std::size_t kTimeMonth = 3;
constexpr std::size_t kTimeHour = 7;
constexpr std::size_t kTimeMinute = 10;

constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Writes text into line from column on, as far as the line goes.
void putText(std::string& line, std::size_t column, std::string_view text) {
  if (column < line.size()) {
    text = text.substr(0, line.size() - column);
    line.replace(column, text.size(), text);
  }
}

// The characters [pos, pos + count) of text, clipped to its end.
std::string_view field(std::string_view text, std::size_t pos, std::size_t count) {
  return pos < text.size() ? text.substr(pos, count) : std::string_view{};
}

}  // namespace

std::string spotTimeText(int day, int month, int hour, int minute) {
  const std::string_view name =
      month >= 0 && month < static_cast<int>(kMonthNames.size()) ? kMonthNames[month] : "???";
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%02d %.3s %02d:%02d", day % 100, name.data(), hour % 100,
                minute % 100);
  return text.data();
}

std::string firstSiteLineText(const Spot& spot) {
  std::string text(kFirstSiteTextChars, ' ');
  putText(text, 0, "DX de " + spot.spotter + ":");
  putText(text, kFrequencyEnd - std::min(spot.frequency.size(), kFrequencyEnd), spot.frequency);
  text[kFrequencyEnd] = ' ';
  putText(text, kCallsignOffset, spot.call);
  const std::size_t commentAt = std::max(kCommentColumn, kCallsignOffset + spot.call.size() + 1);
  putText(text, commentAt,
          std::string_view(spot.comment).substr(0, commentAt < kCommentEnd ? kCommentEnd - commentAt : 0));
  const std::string_view time = spot.time;
  std::string hourMinute(field(time, kTimeHour, 2));
  hourMinute.append(field(time, kTimeMinute, 2)).append("Z");
  putText(text, kHourText, hourMinute);
  putText(text, kMonthText, field(time, kTimeMonth, 3));
  putText(text, kDayText, field(time, kTimeDay, 2));
  return text;
}

std::string firstSiteRawLine(std::string_view text) {
  return std::string(kFirstSiteTag) + std::string(text) + "</span><br>\n";
}

std::string firstSiteLine(const Spot& spot) {
  return firstSiteRawLine(firstSiteLineText(spot));
}

std::string firstSitePageOfLines(const std::vector<std::string>& lines, const FirstSitePageOptions& options) {
  std::string page = "<html><head><title>DX spots</title></head><body><pre>\n";
  for (const std::string& line : lines) {
    page += line;
  }
  if (options.closingLine) {
    page += firstSiteRawLine("--- end of the spot list ---");
  }
  page += "</pre>\n";
  std::string footer;
  while (footer.size() < options.footerChars) {
    footer += "Spots are collected from the cluster network. ";
  }
  footer.resize(options.footerChars);
  return page + footer + "</body></html>\n";
}

std::string firstSitePage(const std::vector<Spot>& spots, const FirstSitePageOptions& options) {
  std::vector<std::string> lines;
  lines.reserve(spots.size());
  for (const Spot& spot : spots) {
    lines.push_back(firstSiteLine(spot));
  }
  return firstSitePageOfLines(lines, options);
}

std::string secondSiteRow(const Spot& spot) {
  return "<tr><td class=\"dx\"><a href=\"/dx/" + spot.call + "\" target=\"_blank\">" + spot.call +
         "</a></td><td class=\"qrg\">" + spot.frequency + "&nbsp;</td><td class=\"utc\">" + spot.time +
         "&nbsp;</td><td class=\"de\"><a href=\"http://spots.example/de/" + spot.spotter + "\">" +
         spot.spotter + "</a></td><td>" + spot.comment + "</td></tr>\n";
}

std::string secondSitePageOfRows(const std::vector<std::string>& rows, std::string_view afterRows) {
  std::string page = "<html><head><title>Top 50</title></head><body>\n<h1>Last spots</h1>\n<table>\n";
  page += kSecondSiteHeaderRow;
  for (const std::string& row : rows) {
    page += row;
  }
  page += afterRows;
  return page + "</table>\n<p>Spots of the last hour.</p></body></html>\n";
}

std::string secondSitePage(const std::vector<Spot>& spots, std::string_view afterRows) {
  std::vector<std::string> rows;
  rows.reserve(spots.size());
  for (const Spot& spot : spots) {
    rows.push_back(secondSiteRow(spot));
  }
  return secondSitePageOfRows(rows, afterRows);
}

}  // namespace spotsieve
