// SPDX-License-Identifier: GPL-3.0-or-later
// The address of a callsign's lookup page, from the template in
// [Spotsieve] lookup_url.
#pragma once

#include <string>
#include <string_view>

namespace spotsieve {

// The placeholder a template holds where the callsign goes.
inline constexpr std::string_view kCallPlaceholder = "{call}";

// The template with every {call} replaced by the callsign, percent-encoded
// (a "/" of "OK1ABC/P" too); a template without {call} gets it appended.
// Empty for an empty template or call.
[[nodiscard]] std::string lookupUrl(std::string_view urlTemplate, std::string_view call);

}  // namespace spotsieve
