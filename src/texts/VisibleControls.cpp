// SPDX-License-Identifier: GPL-3.0-or-later
// Control characters as visible escapes. C1 characters are only seen in
// their UTF-8 form (C2 80 .. C2 9F); a byte of 80 .. 9F elsewhere is part of
// another character and stays.
#include "texts/VisibleControls.h"

namespace spotsieve {
namespace {

constexpr unsigned char kUtf8C1Lead = 0xC2;
constexpr unsigned char kC1First = 0x80;
constexpr unsigned char kC1Last = 0x9F;
constexpr unsigned char kDelete = 0x7F;

void appendEscape(std::string& out, unsigned char code) {
  constexpr std::string_view kHex = "0123456789abcdef";
  out += "\\x";
  out += kHex[code >> 4];
  out += kHex[code & 0x0F];
}

}  // namespace

std::string withVisibleControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 || c == kDelete) {
      appendEscape(out, c);
    } else if (c == kUtf8C1Lead && i + 1 < utf8.size() &&
               static_cast<unsigned char>(utf8[i + 1]) >= kC1First &&
               static_cast<unsigned char>(utf8[i + 1]) <= kC1Last) {
      appendEscape(out, static_cast<unsigned char>(utf8[++i]));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace spotsieve
