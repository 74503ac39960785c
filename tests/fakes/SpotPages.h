// Builds the two sites' pages from a table of spots, laid out the way the
// scanners read them, so tests can say "these spots" instead of pasting HTML.
//
// First site: each spot is one line
//   <span style="background-color:#FFFFCC">LINE TEXT</span><br>
// whose tag ends at column 38 and whose line text holds the callsign at
// offset 21 and the time at the columns counted from the marker: hour 107,
// minute 109, month 119, day 123.
// Second site: an HTML <table> with a header row and one row per spot.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace spotsieve::test {

struct Spot {
  std::string call;
  // "DD Mon HH:MM": the second site's time text as it stands, and the source
  // of the first site's day, month, hour and minute columns.
  std::string time = "12 Jan 14:05";
  std::string frequency = "14025.0";
  std::string spotter = "DL1XX";
  std::string comment = "CW";
};

// A spot time "DD Mon HH:MM" ("12 Jan HH:MM" unless another date is given).
inline std::string at(int hour, int minute, const std::string& date = "12 Jan") {
  char text[16];
  std::snprintf(text, sizeof text, "%s %02d:%02d", date.c_str(), hour % 100, minute % 100);
  return text;
}

inline constexpr std::string_view kFirstSiteTag = "<span style=\"background-color:#FFFFCC\">";
inline constexpr std::size_t kFirstSiteTextColumn = 39;  // the line text starts after the tag
inline constexpr std::size_t kFirstSiteTextChars = 86;

// Writes text into line from column on, as far as the line goes.
inline void putText(std::string& line, std::size_t column, std::string_view text) {
  if (column < line.size()) {
    text = text.substr(0, line.size() - column);
    line.replace(column, text.size(), text);
  }
}

// The line text of a first-site spot, as the scanner stores and lists it.
inline std::string firstSiteLineText(const Spot& spot) {
  std::string text(kFirstSiteTextChars, ' ');
  putText(text, 0, "DX de " + spot.spotter + ":");
  putText(text, 20 - std::min<std::size_t>(spot.frequency.size(), 20), spot.frequency);
  text[20] = ' ';
  putText(text, 21, spot.call);
  const std::size_t commentAt = std::max<std::size_t>(35, 21 + spot.call.size() + 1);
  putText(text, commentAt, std::string_view(spot.comment).substr(0, commentAt < 67 ? 67 - commentAt : 0));
  const std::string_view time = spot.time;
  std::string hourMinute(time.substr(7, 2));
  hourMinute.append(time.substr(10, 2)).append("Z");
  putText(text, 107 - kFirstSiteTextColumn, hourMinute);
  putText(text, 119 - kFirstSiteTextColumn, time.substr(3, 3));
  putText(text, 123 - kFirstSiteTextColumn, time.substr(0, 2));
  return text;
}

// A first-site line with any line text (for lines the layout does not hold).
inline std::string firstSiteRawLine(std::string_view text) {
  return std::string(kFirstSiteTag) + std::string(text) + "</span><br>\n";
}

inline std::string firstSiteLine(const Spot& spot) {
  return firstSiteRawLine(firstSiteLineText(spot));
}

struct FirstSitePageOptions {
  // A last line after the spots: the scan never processes the page's last
  // line, so by default it is one that does not matter.
  bool closingLine = true;
  // Text after the last line: lines whose marker starts in the last 500
  // characters of the page are not read.
  std::size_t footerChars = 600;
};

inline std::string firstSitePageOfLines(const std::vector<std::string>& lines,
                                        const FirstSitePageOptions& options = {}) {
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

inline std::string firstSitePage(const std::vector<Spot>& spots, const FirstSitePageOptions& options = {}) {
  std::vector<std::string> lines;
  for (const Spot& spot : spots) {
    lines.push_back(firstSiteLine(spot));
  }
  return firstSitePageOfLines(lines, options);
}

// One second-site table row. Every cell but the comment carries attributes,
// as the site's cells do, so that each tag's ">" lies where the scan looks.
inline std::string secondSiteRow(const Spot& spot) {
  return "<tr><td class=\"dx\"><a href=\"/dx/" + spot.call + "\" target=\"_blank\">" + spot.call +
         "</a></td><td class=\"qrg\">" + spot.frequency + "&nbsp;</td><td class=\"utc\">" + spot.time +
         "&nbsp;</td><td class=\"de\"><a href=\"http://spots.example/de/" + spot.spotter + "\">" +
         spot.spotter + "</a></td><td>" + spot.comment + "</td></tr>\n";
}

inline constexpr std::string_view kSecondSiteHeaderRow =
    "<tr><th>DX</th><th>QRG</th><th>UTC</th><th>Spotter</th><th>Comment</th></tr>\n";

// afterRows stands between the last row and "</table>".
inline std::string secondSitePageOfRows(const std::vector<std::string>& rows,
                                        std::string_view afterRows = "") {
  std::string page = "<html><head><title>Top 50</title></head><body>\n<h1>Last spots</h1>\n<table>\n";
  page += kSecondSiteHeaderRow;
  for (const std::string& row : rows) {
    page += row;
  }
  page += afterRows;
  return page + "</table>\n<p>Spots of the last hour.</p></body></html>\n";
}

inline std::string secondSitePage(const std::vector<Spot>& spots, std::string_view afterRows = "") {
  std::vector<std::string> rows;
  for (const Spot& spot : spots) {
    rows.push_back(secondSiteRow(spot));
  }
  return secondSitePageOfRows(rows, afterRows);
}

}  // namespace spotsieve::test
