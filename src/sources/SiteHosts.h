// The host names of the two spot sites. They are configuration of the build:
// the placeholders below are reserved names that never resolve, and a build
// for real use puts the sites' own host names here. Every URL, caption and
// message that names a site takes the host from this one place.
#pragma once

#include <string_view>

namespace spotsieve {

// The first site ("KOLPA"): its pages are /html/<word>.html.
inline constexpr std::string_view kFirstSiteHost = "dxcluster.kolpa.example";
// The second site ("ham-radio"): its pages are /top_<count>_<word>.html.
inline constexpr std::string_view kSecondSiteHost = "www.ham-radio.example";
// The second site's alternative host, used only by the URL in force before
// the band group is first clicked.
inline constexpr std::string_view kSecondSiteAltHost = "dx.ham-radio.example";

}  // namespace spotsieve
