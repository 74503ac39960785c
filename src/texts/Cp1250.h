// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion between UTF-8 and the Windows-1250 code page.
#pragma once

#include <string>
#include <string_view>

namespace spotsieve {

// Characters that Windows-1250 cannot hold become '?'; malformed UTF-8 too.
[[nodiscard]] std::string utf8ToCp1250(std::string_view utf8);
// Every byte maps to a character; the five unassigned bytes become U+FFFD.
[[nodiscard]] std::string cp1250ToUtf8(std::string_view bytes);

}  // namespace spotsieve
