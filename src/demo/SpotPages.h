// SPDX-License-Identifier: GPL-3.0-or-later
// The two sites' pages written from a list of spots, laid out exactly the way
// the scanners read them. The demo feed serves these pages, and the tests and
// benchmarks build their pages with them.
//
// First site: each spot is one line
//   <span style="background-color:#FFFFCC">LINE TEXT</span><br>
// whose tag ends at column 38 and whose line text holds the callsign at
// offset 21 and the time at the columns counted from the marker: hour 107,
// minute 109, month 119, day 123.
// Second site: an HTML <table> with a header row and one row per spot.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace spotsieve {

struct Spot {
  std::string call;
  // "DD Mon HH:MM": the second site's time text as it stands, and the source
  // of the first site's day, month, hour and minute columns.
  std::string time = "12 Jan 14:05";
  std::string frequency = "14025.0";
  std::string spotter = "DL1XX";
  std::string comment = "CW";
};

// The time text "DD Mon HH:MM" of a UTC time; month counts from 0 (January).
// Fields outside their range are written as far as two digits go.
[[nodiscard]] std::string spotTimeText(int day, int month, int hour, int minute);

inline constexpr std::string_view kFirstSiteTag = "<span style=\"background-color:#FFFFCC\">";
inline constexpr std::size_t kFirstSiteTextColumn =
    kFirstSiteTag.size();  // the line text starts after the tag

// The line text of a first-site spot, as the scanner stores and lists it.
[[nodiscard]] std::string firstSiteLineText(const Spot& spot);
// A first-site line with any line text.
[[nodiscard]] std::string firstSiteRawLine(std::string_view text);
[[nodiscard]] std::string firstSiteLine(const Spot& spot);

struct FirstSitePageOptions {
  // A last line after the spots: the scan never processes the page's last
  // line, so by default it is one that does not matter.
  bool closingLine = true;
  // Text after the last line: lines whose marker starts in the last 500
  // characters of the page are not read.
  std::size_t footerChars = 600;
};

[[nodiscard]] std::string firstSitePageOfLines(const std::vector<std::string>& lines,
                                               const FirstSitePageOptions& options = {});
// The spots in the order given: the site lists its newest spot first.
[[nodiscard]] std::string firstSitePage(const std::vector<Spot>& spots,
                                        const FirstSitePageOptions& options = {});

inline constexpr std::string_view kSecondSiteHeaderRow =
    "<tr><th>DX</th><th>QRG</th><th>UTC</th><th>Spotter</th><th>Comment</th></tr>\n";

// One second-site table row. Every cell but the comment carries attributes,
// as the site's cells do, so that each tag's ">" lies where the scan looks.
[[nodiscard]] std::string secondSiteRow(const Spot& spot);
// afterRows stands between the last row and "</table>".
[[nodiscard]] std::string secondSitePageOfRows(const std::vector<std::string>& rows,
                                               std::string_view afterRows = "");
[[nodiscard]] std::string secondSitePage(const std::vector<Spot>& spots, std::string_view afterRows = "");

}  // namespace spotsieve
