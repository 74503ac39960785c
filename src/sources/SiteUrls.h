// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of sites and bands: the word tables, the two URLs and the
// layout of the two hit lists for each choice of sites.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "sources/SiteHosts.h"
#include "sources/SpotList.h"

namespace spotsieve {

inline constexpr std::size_t kUrlBufferBytes = 222;  // 221 characters + NUL

inline constexpr int kFirstSiteBandCount = 29;   // rgkolpa items
inline constexpr int kSecondSiteBandCount = 26;  // rgpasmo items
inline constexpr int kSpotCountCount = 2;        // rgkolikspotu items

// Item texts of the groups as the window shows them, and the URL word of
// each item. The words are tables of their own, never derived from the items.
extern const std::array<std::string_view, kFirstSiteBandCount> kFirstSiteBandItems;
extern const std::array<std::string_view, kFirstSiteBandCount> FirstSiteBandWords;
extern const std::array<std::string_view, kSecondSiteBandCount> kSecondSiteBandItems;
extern const std::array<std::string_view, kSecondSiteBandCount> SecondSiteBandWords;
extern const std::array<std::string_view, kSpotCountCount> kSpotCountItems;
extern const std::array<std::string_view, kSpotCountCount> SpotCountWords;

// The two URLs, with their start-up values until a handler rebuilds them.
class SiteUrls {
 public:
  // Hosts that are not valid (see isValidHost) fall back to the defaults.
  explicit SiteUrls(const SiteHosts& hosts = SiteHosts{});

  [[nodiscard]] const std::string& firstSiteUrl() const { return m_firstSiteUrl; }
  [[nodiscard]] const std::string& secondSiteUrl() const { return m_secondSiteUrl; }

  // rgkolpa's click: the first site's page for item bandIndex.
  // An index outside the table (-1: nothing selected) leaves the URL as it is.
  void zmenamodu(int bandIndex);
  // rgpasmo's click: reads both indexes as they are at that moment.
  // An index outside its table leaves the URL as it is.
  void rgpasmoClick(int bandIndex, int spotCountIndex);

  // Other hosts: each URL is built again as it stands, a page chosen by a
  // band group with its band, a start page as a start page.
  void setHosts(const SiteHosts& hosts);

 private:
  std::string m_firstHost;
  std::string m_secondHost;
  // The last bands the groups chose; -1 while a URL is still its start page.
  int m_firstBand = -1;
  int m_secondBand = -1;
  int m_spotCount = -1;
  std::string m_firstSiteUrl;
  std::string m_secondSiteUrl;
};

// Layout for kterycluster item 0 "oba", 1 "kolpa", 2 "ham-radio"; any other
// index leaves the layout of item 0.
[[nodiscard]] ListLayout kteryclusterLayout(int item);

}  // namespace spotsieve
