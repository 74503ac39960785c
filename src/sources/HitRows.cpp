// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a listed row back: the rows are what the scanners built, so the
// callsign and the time stand where the scanners put them.
#include "sources/HitRows.h"

#include <algorithm>
#include <cctype>

#include "members/BaseCallsign.h"
#include "sources/FirstSiteScanner.h"
#include "sources/SecondSiteScanner.h"

namespace spotsieve {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The words of a text, separated by single blanks.
std::string squeezeBlanks(std::string_view text) {
  std::string out;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      blank = !out.empty();
      continue;
    }
    if (blank) {
      out += ' ';
      blank = false;
    }
    out += c;
  }
  return out;
}

}  // namespace

std::string matchedCallsign(SpotList list, const std::string& row) {
  if (list == SpotList::First) {
    // The scanner reads the callsign from this offset up to the next blank.
    if (row.size() <= kCallsignOffset) {
      return {};
    }
    const std::string_view rest = std::string_view(row).substr(kCallsignOffset);
    return BaseCallsign(rest.substr(0, std::min(rest.find(' '), kCallsignWorkChars)));
  }
  // The second site's line holds the base form already, up to the comment.
  if (row.size() <= kDxCallsignColumn) {
    return {};
  }
  std::string call = row.substr(kDxCallsignColumn, kCommentColumn - kDxCallsignColumn);
  call.erase(call.find_last_not_of(' ') + 1);
  return call;
}

std::string spotTimeText(SpotList list, const std::string& row) {
  if (list == SpotList::Second) {
    return row.size() > kTimeColumn ? squeezeBlanks(std::string_view(row).substr(kTimeColumn))
                                    : std::string();
  }
  // The first site's line ends with the time "HHMMZ" and the date: the
  // last such word starts the time.
  for (std::size_t z = row.rfind('Z'); z != std::string::npos && z >= 4; z = row.rfind('Z', z - 1)) {
    const bool word = (z == 4 || row[z - 5] == ' ') && (z + 1 == row.size() || row[z + 1] == ' ');
    if (word && std::all_of(row.begin() + static_cast<std::ptrdiff_t>(z - 4),
                            row.begin() + static_cast<std::ptrdiff_t>(z), isDigit)) {
      return squeezeBlanks(std::string_view(row).substr(z - 4));
    }
    if (z == 4) {
      break;
    }
  }
  return {};
}

}  // namespace spotsieve
