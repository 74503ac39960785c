// SPDX-License-Identifier: GPL-3.0-or-later
// The callsign rule: every comparison of callsigns uses the base form that
// BaseCallsign gives (upper case, portable and country prefixes/suffixes
// reduced to the base part).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace spotsieve {

inline constexpr std::size_t kCallsignPartWidth = 15;  // 14 characters + NUL

// The pieces of a callsign split at every "/". parts.size() is the number of
// slashes + 1; parts may be empty.
struct CallsignParts {
  std::vector<std::string> parts;
};

// Upper-cases a-z (other bytes unchanged) and splits at "/".
[[nodiscard]] CallsignParts splitCallsign(std::string_view callsign);

// The base form of a callsign (see the rule table in BaseCallsign.cpp).
[[nodiscard]] std::string BaseCallsign(std::string_view callsign);

}  // namespace spotsieve
