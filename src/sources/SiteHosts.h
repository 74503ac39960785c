// SPDX-License-Identifier: GPL-3.0-or-later
// The host names of the two spot sites. They are configuration: the settings
// file may name other hosts (host or host:port), and every URL, caption and
// message that names a site takes the host from the SiteHosts the program
// was given. The defaults below are reserved names that never resolve, so
// nothing real is fetched until the user names the sites.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "texts/MessageTable.h"

namespace spotsieve {

// The first site ("KOLPA"): its pages are /html/<word>.html.
inline constexpr std::string_view kFirstSiteHost = "dxcluster.kolpa.example";
// The second site ("ham-radio"): its pages are /top_<count>_<word>.html.
inline constexpr std::string_view kSecondSiteHost = "www.ham-radio.example";
// The second site's alternative host, used only by the URL in force before
// the band group is first clicked.
inline constexpr std::string_view kSecondSiteAltHost = "dx.ham-radio.example";

// The longest host accepted; with it every URL still fits the URL buffer.
inline constexpr std::size_t kMaxHostChars = kMaxHostNameChars;

struct SiteHosts {
  std::string first{kFirstSiteHost};
  std::string second{kSecondSiteHost};
  std::string secondStart{kSecondSiteAltHost};

  friend bool operator==(const SiteHosts&, const SiteHosts&) = default;
};

// The three hosts the settings name, as the Sites dialog lists them.
enum class SiteRole { kFirst, kSecond, kSecondStart };

[[nodiscard]] std::string& hostOf(SiteHosts& hosts, SiteRole role);
[[nodiscard]] const std::string& hostOf(const SiteHosts& hosts, SiteRole role);
// The built-in host of a role: a reserved name that never resolves.
[[nodiscard]] std::string_view builtInHost(SiteRole role);
// Whether host is one of the built-in ones: the site has not been set up.
[[nodiscard]] bool isPlaceholderHost(std::string_view host);
// The host (and port) of an http:// URL, as the URLs are built.
[[nodiscard]] std::string_view hostOfUrl(std::string_view url);

// A host as a URL can carry it: a name of letters, digits, "-", "." and "_"
// or an IPv6 address in brackets, then optionally ":" and a port 1 to 65535;
// at most kMaxHostChars characters in all.
[[nodiscard]] bool isValidHost(std::string_view host);

// host when it is valid, otherwise the fallback.
[[nodiscard]] std::string validHostOr(std::string_view host, std::string_view fallback);

}  // namespace spotsieve
