// SPDX-License-Identifier: GPL-3.0-or-later
// BaseCallsign: the form in which callsigns are compared.
//
// A callsign may carry a country prefix and operating suffixes separated by
// "/" (DL/OK1ABC/P). With s slashes the text splits into parts 0 .. s, and
// the first matching rule picks the result:
//   s = 0                                  the whole text
//   the last part is exactly "P"           part s-1   (portable)
//   length(part 0) <= length(part 1)       part 1
//   length(part s) <= length(part s-1)     part s-1
//   part 0 ends in a digit 0-9             part 1
//   otherwise                              the whole text, slashes included
// Parts are kept whole, however long and however many: cutting one short
// could change which rule wins and turn a callsign into somebody else's.
#include "members/BaseCallsign.h"

namespace spotsieve {
namespace {

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

CallsignParts splitCallsign(std::string_view callsign) {
  CallsignParts split;
  split.parts.emplace_back();
  for (const char c : callsign) {
    if (c == '/') {
      split.parts.emplace_back();
    } else {
      split.parts.back() += upper(c);
    }
  }
  return split;
}

std::string BaseCallsign(std::string_view callsign) {
  // Most callsigns on a page have no "/": their base form is the whole
  // text upper-cased, with no parts to split (and, for a callsign's length,
  // no allocation). The scanners ask for it once per spot line.
  if (callsign.find('/') == std::string_view::npos) {
    std::string whole(callsign);
    for (char& c : whole) {
      c = upper(c);
    }
    return whole;
  }
  const CallsignParts split = splitCallsign(callsign);
  const std::vector<std::string>& parts = split.parts;
  const std::size_t s = parts.size() - 1;
  if (s == 0) {
    return parts[0];
  }
  const std::string& first = parts[0];
  const std::string& last = parts[s];
  const std::string& beforeLast = parts[s - 1];
  if (last == "P") {
    return beforeLast;
  }
  if (first.size() <= parts[1].size()) {
    return parts[1];
  }
  if (last.size() <= beforeLast.size()) {
    return beforeLast;
  }
  if (!first.empty() && isDigit(first.back())) {
    return parts[1];
  }
  std::string whole(callsign);
  for (char& c : whole) {
    c = upper(c);
  }
  return whole;
}

}  // namespace spotsieve
