// SPDX-License-Identifier: GPL-3.0-or-later
// Spot rows come from third parties: a comment may hold terminal escapes, a
// bell or a carriage return. Before a row reaches a terminal or a list it is
// made harmless here, one line of plain text.
#pragma once

#include <string>
#include <string_view>

namespace spotsieve {

// The UTF-8 text with every control character (U+0000 to U+001F, U+007F and
// U+0080 to U+009F) written as a visible escape "\xHH" of its code point.
// Everything else, a backslash included, stays as it is.
[[nodiscard]] std::string withVisibleControls(std::string_view utf8);

}  // namespace spotsieve
