// SPDX-License-Identifier: GPL-3.0-or-later
// The word tables of the band groups, the two URLs built from them and the
// layout of the hit lists for each choice of sites.
#include "sources/SiteUrls.h"

#include <algorithm>

#include "base/FormValues.h"

#include "sources/SiteHosts.h"

namespace spotsieve {

// The items and words tables of a group are paired by index: the index a click handler receives
// picks the word from the words table. The two must therefore keep the same order, and the
// static_asserts below tie their lengths to the group's item count.
constexpr std::array<std::string_view, kFirstSiteBandCount> kFirstSiteBandItems = {
    "All",    "CW",     "QRP",    "DIGI",   "IOTA",   "VLF",    "HF",     "VHF",    "UHF",   "SHF",
    "1.8MHz", "3.5MHz", "5MHz",   "7MHz",   "10MHz",  "14MHz",  "18MHz",  "21MHz",  "24MHz", "28MHz",
    "50MHz",  "70MHz",  "144MHz", "220MHz", "432MHz", "1.2GHz", "2.4GHz", "5.7GHz", "10GHz"};

constexpr std::array<std::string_view, kFirstSiteBandCount> FirstSiteBandWords = {
    "last", "cw", "qrp", "digi", "iota", "vlf", "hf", "vhf", "uhf", "shf", "1",   "3",   "5",   "7",  "10",
    "14",   "18", "21",  "24",   "28",   "50",  "70", "144", "220", "432", "1g2", "2g4", "5g7", "10g"};

constexpr std::array<std::string_view, kSecondSiteBandCount> kSecondSiteBandItems = {
    "All",     "HF",      "137 kHz", "1.8 MHz", "3.5 MHz", "5 MHz",  "7 MHz",  "10 MHz",  "14 MHz",
    "18 MHz",  "21 MHz",  "24 MHz",  "28 MHz",  "VHF",     "50 MHz", "70 MHz", "144 MHz", "220 MHz",
    "430 MHz", "1.2 GHz", "2.3 GHz", "3.4 GHz", "5.6 GHz", "10 GHz", "24 GHz", "47 GHz"};

constexpr std::array<std::string_view, kSecondSiteBandCount> SecondSiteBandWords = {
    "ALL",     "HF",      "137_kHz", "1.8_MHz", "3.5_MHz", "5_MHz",  "7_MHz",  "10_MHz",  "14_MHz",
    "18_MHz",  "21_MHz",  "24_MHz",  "28_MHz",  "VHF",     "50_MHz", "70_MHz", "144_MHz", "220_MHz",
    "430_MHz", "1.2_GHz", "2.3_GHz", "3.4_GHz", "5.6_GHz", "10_GHz", "24_GHz", "47_GHz"};

constexpr std::array<std::string_view, kSpotCountCount> kSpotCountItems = {"50", "250"};
constexpr std::array<std::string_view, kSpotCountCount> SpotCountWords = {"50_", "250_"};

static_assert(itemCount(ItemControl::rgkolpa) == kFirstSiteBandCount);
static_assert(itemCount(ItemControl::rgpasmo) == kSecondSiteBandCount);
static_assert(itemCount(ItemControl::rgkolikspotu) == kSpotCountCount);

namespace {

constexpr std::string_view kScheme = "http://";
constexpr std::string_view kFirstSitePathStart = "/html/";
constexpr std::string_view kFirstSitePathEnd = ".html";
constexpr std::string_view kSecondSitePathStart = "/top_";
constexpr std::string_view kSecondSitePathEnd = ".html";
constexpr std::string_view kFirstSiteStartPath = "/html/last.html";
constexpr std::string_view kSecondSiteStartPath = "/top_250_ALL.html";

// Length of the longest word in a table, computed at compile time for the URL-size checks below.
template <std::size_t N>
constexpr std::size_t longest(const std::array<std::string_view, N>& words) {
  std::size_t length = 0;
  for (const auto word : words) {
    length = std::max(length, word.size());
  }
  return length;
}

// Every URL the program can build fits the URL buffers (221 characters),
// whatever host of the accepted length it names.
constexpr std::size_t kUrlChars = kUrlBufferBytes - 1;
// Each check adds the scheme, the longest accepted host, the fixed path parts and the longest
// words. If a table gains a longer word, or kMaxHostChars grows, compilation stops here.
static_assert(kScheme.size() + kMaxHostChars + kFirstSitePathStart.size() + longest(FirstSiteBandWords) +
                  kFirstSitePathEnd.size() <=
              kUrlChars);
static_assert(kScheme.size() + kMaxHostChars + kSecondSitePathStart.size() + longest(SpotCountWords) +
                  longest(SecondSiteBandWords) + kSecondSitePathEnd.size() <=
              kUrlChars);
static_assert(kScheme.size() + kMaxHostChars + kSecondSiteStartPath.size() <= kUrlChars);

// Bounds check shared by both click handlers. Negative indexes, such as -1 for nothing selected,
// are refused before the cast to size_t.
template <std::size_t N>
constexpr bool inTable(int index, const std::array<std::string_view, N>& table) {
  return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

// Concatenates the parts in order, adding no separators.
std::string join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const auto part : parts) {
    text.append(part);
  }
  return text;
}

// Rows are indexed by the kterycluster item. Fields follow ListLayout's order: first list top and
// height, second list top and height, then the first and second label tops.
constexpr std::array<ListLayout, 3> kLayouts = {{
    {24, 200, 250, 237, 8, 236},  // "oba": both lists
    {24, 400, 251, 0, 8, 888},    // "kolpa": the second list and its label out of sight
    {251, 0, 24, 400, 888, 8},    // "ham-radio": the first list and its label out of sight
}};

}  // namespace

// The start URLs use fixed start paths, not band words. The second start URL takes the secondStart
// host, while m_secondHost keeps the second host for band pages, so the start page and later pages
// may name different hosts. m_firstSiteUrl reads m_firstHost, which works because the header
// declares the hosts before the URLs.
SiteUrls::SiteUrls(const SiteHosts& hosts)
    : m_firstHost(validHostOr(hosts.first, kFirstSiteHost)),
      m_secondHost(validHostOr(hosts.second, kSecondSiteHost)),
      m_firstSiteUrl(join({kScheme, m_firstHost, kFirstSiteStartPath})),
      m_secondSiteUrl(
          join({kScheme, validHostOr(hosts.secondStart, kSecondSiteAltHost), kSecondSiteStartPath})) {}

// The indexes are saved first because the rebuild resets them to -1. Replaying them rebuilds a
// chosen page with the new host. A saved -1 fails inTable, so a URL still on its start page
// becomes the new start page.
void SiteUrls::setHosts(const SiteHosts& hosts) {
  const int firstBand = m_firstBand;
  const int secondBand = m_secondBand;
  const int spotCount = m_spotCount;
  *this = SiteUrls(hosts);
  zmenamodu(firstBand);
  rgpasmoClick(secondBand, spotCount);
}

void SiteUrls::zmenamodu(int bandIndex) {
  if (!inTable(bandIndex, FirstSiteBandWords)) {
    return;
  }
  m_firstBand = bandIndex;
  m_firstSiteUrl = join({kScheme, m_firstHost, kFirstSitePathStart,
                         FirstSiteBandWords[static_cast<std::size_t>(bandIndex)], kFirstSitePathEnd});
}

void SiteUrls::rgpasmoClick(int bandIndex, int spotCountIndex) {
  if (!inTable(bandIndex, SecondSiteBandWords) || !inTable(spotCountIndex, SpotCountWords)) {
    return;
  }
  m_secondBand = bandIndex;
  m_spotCount = spotCountIndex;
  m_secondSiteUrl = join({kScheme, m_secondHost, kSecondSitePathStart,
                          SpotCountWords[static_cast<std::size_t>(spotCountIndex)],
                          SecondSiteBandWords[static_cast<std::size_t>(bandIndex)], kSecondSitePathEnd});
}

ListLayout kteryclusterLayout(int item) {
  // Negative items and items 3 and above fall back to row 0, the layout showing both lists.
  const std::size_t row = (item >= 0 && static_cast<std::size_t>(item) < kLayouts.size()) ? item : 0;
  return kLayouts[row];
}

}  // namespace spotsieve
