// SPDX-License-Identifier: GPL-3.0-or-later
// Filling in the lookup template.
#include "app/CallLookup.h"

#include <cctype>

namespace spotsieve {

namespace {

// RFC 3986's unreserved characters pass; every other byte is %XX.
std::string percentEncoded(std::string_view text) {
  // The table is indexed by a nibble, 0 to 15, giving the two upper-case hex digits of an escape.
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The cast to unsigned char is needed because isalnum must get a value an unsigned char can
    // hold; a byte above 0x7F as a plain char could be negative.
    if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      // The high nibble comes first, then the low one: '/' (0x2F) becomes "%2F".
      encoded += kHex[byte >> 4U];
      encoded += kHex[byte & 0x0FU];
    }
  }
  return encoded;
}

}  // namespace

std::string lookupUrl(std::string_view urlTemplate, std::string_view call) {
  // An empty template or call yields an empty string rather than a bare template.
  if (urlTemplate.empty() || call.empty()) {
    return {};
  }
  const std::string encoded = percentEncoded(call);
  std::string url(urlTemplate);
  if (url.find(kCallPlaceholder) == std::string::npos) {
    // Without the placeholder, the encoded call is appended after the whole template.
    return url + encoded;
  }
  for (std::size_t at = url.find(kCallPlaceholder); at != std::string::npos;
       at = url.find(kCallPlaceholder, at + encoded.size())) {
    url.replace(at, kCallPlaceholder.size(), encoded);
  }
  return url;
}

}  // namespace spotsieve
