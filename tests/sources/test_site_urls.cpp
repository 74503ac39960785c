// SPDX-License-Identifier: GPL-3.0-or-later
// URL building: every word of both band tables reaches its URL, the start-up
// URLs, indexes outside the tables, and the layout of the two hit lists.
#include "sources/SiteUrls.h"

#include <gtest/gtest.h>

#include "sources/SiteHosts.h"

namespace spotsieve {
namespace {

const std::string kFirst = "http://" + std::string(kFirstSiteHost);
const std::string kSecond = "http://" + std::string(kSecondSiteHost);

// A newly made SiteUrls already holds one URL per site before any choice is made, and the second
// of them starts on kSecondSiteAltHost, not on the host that later choices use.
TEST(SiteUrls, StartUpValues) {
  const SiteUrls urls;
  EXPECT_EQ(urls.firstSiteUrl(), kFirst + "/html/last.html");
  EXPECT_EQ(urls.secondSiteUrl(), "http://" + std::string(kSecondSiteAltHost) + "/top_250_ALL.html");
}

// Each first-site index selects one page under /html/, while a second-site choice is a band and a
// count together, giving /top_<count>_<band>.html; count 0 with band 3 gives /top_50_1.8_MHz.html.
TEST(SiteUrls, EveryItemReachesItsUrl) {
  // The item shown and the page it must name, written out from the sites'
  // page names rather than from the tables under test.
  struct Case {
    std::string_view item;
    std::string path;
  };
  // Sizing each array by the table constant ties the cases to the table length: more initialisers
  // than the constant does not compile.
  const Case first[kFirstSiteBandCount] = {
      {"All", "/html/last.html"},   {"CW", "/html/cw.html"},      {"QRP", "/html/qrp.html"},
      {"DIGI", "/html/digi.html"},  {"IOTA", "/html/iota.html"},  {"VLF", "/html/vlf.html"},
      {"HF", "/html/hf.html"},      {"VHF", "/html/vhf.html"},    {"UHF", "/html/uhf.html"},
      {"SHF", "/html/shf.html"},    {"1.8MHz", "/html/1.html"},   {"3.5MHz", "/html/3.html"},
      {"5MHz", "/html/5.html"},     {"7MHz", "/html/7.html"},     {"10MHz", "/html/10.html"},
      {"14MHz", "/html/14.html"},   {"18MHz", "/html/18.html"},   {"21MHz", "/html/21.html"},
      {"24MHz", "/html/24.html"},   {"28MHz", "/html/28.html"},   {"50MHz", "/html/50.html"},
      {"70MHz", "/html/70.html"},   {"144MHz", "/html/144.html"}, {"220MHz", "/html/220.html"},
      {"432MHz", "/html/432.html"}, {"1.2GHz", "/html/1g2.html"}, {"2.4GHz", "/html/2g4.html"},
      {"5.7GHz", "/html/5g7.html"}, {"10GHz", "/html/10g.html"}};
  const Case second[kSecondSiteBandCount] = {
      {"All", "ALL"},         {"HF", "HF"},           {"137 kHz", "137_kHz"}, {"1.8 MHz", "1.8_MHz"},
      {"3.5 MHz", "3.5_MHz"}, {"5 MHz", "5_MHz"},     {"7 MHz", "7_MHz"},     {"10 MHz", "10_MHz"},
      {"14 MHz", "14_MHz"},   {"18 MHz", "18_MHz"},   {"21 MHz", "21_MHz"},   {"24 MHz", "24_MHz"},
      {"28 MHz", "28_MHz"},   {"VHF", "VHF"},         {"50 MHz", "50_MHz"},   {"70 MHz", "70_MHz"},
      {"144 MHz", "144_MHz"}, {"220 MHz", "220_MHz"}, {"430 MHz", "430_MHz"}, {"1.2 GHz", "1.2_GHz"},
      {"2.3 GHz", "2.3_GHz"}, {"3.4 GHz", "3.4_GHz"}, {"5.6 GHz", "5.6_GHz"}, {"10 GHz", "10_GHz"},
      {"24 GHz", "24_GHz"},   {"47 GHz", "47_GHz"}};
  const std::string_view counts[kSpotCountCount] = {"50", "250"};

  SiteUrls urls;
  // One SiteUrls is reused for every call, so each call must replace the whole previous URL and
  // not add to it.
  for (int i = 0; i < kFirstSiteBandCount; ++i) {
    SCOPED_TRACE(std::string(first[i].item));
    EXPECT_EQ(kFirstSiteBandItems[i], first[i].item);
    urls.zmenamodu(i);
    EXPECT_EQ(urls.firstSiteUrl(), kFirst + first[i].path);
  }
  // Every count is paired with every band, 2 × 26 = 52 second-site URLs in all.
  for (int c = 0; c < kSpotCountCount; ++c) {
    EXPECT_EQ(kSpotCountItems[c], counts[c]);
    for (int b = 0; b < kSecondSiteBandCount; ++b) {
      SCOPED_TRACE(std::string(counts[c]) + " " + std::string(second[b].item));
      EXPECT_EQ(kSecondSiteBandItems[b], second[b].item);
      urls.rgpasmoClick(b, c);
      EXPECT_EQ(urls.secondSiteUrl(),
                kSecond + "/top_" + std::string(counts[c]) + "_" + second[b].path + ".html");
      // The URL has to fit a fixed buffer with room for a terminating byte, so kUrlBufferBytes - 1
      // characters is the most it may hold.
      EXPECT_LE(urls.secondSiteUrl().size(), kUrlBufferBytes - 1);
    }
  }
  // The two URLs are independent of each other.
  EXPECT_EQ(urls.firstSiteUrl(), kFirst + "/html/10g.html");
}

// Index 11 selects the 3.5MHz page and (8, 1) gives top_250_14_MHz, so the URLs held before the
// bad calls differ from the start-up ones, and a reset to defaults would show up here.
TEST(SiteUrls, IndexOutsideTheTablesLeavesTheUrl) {
  SiteUrls urls;
  urls.zmenamodu(11);
  urls.rgpasmoClick(8, 1);
  const std::string first = urls.firstSiteUrl();
  const std::string second = urls.secondSiteUrl();
  // -1 lies below every table, kFirstSiteBandCount is one past the first table and past the
  // second, and 1000 is far out; each one is tried as a band and as a count, with the other
  // argument valid.
  for (const int index : {-1, kFirstSiteBandCount, 1000}) {
    SCOPED_TRACE(index);
    urls.zmenamodu(index);
    urls.rgpasmoClick(index, 0);
    urls.rgpasmoClick(0, index);
    EXPECT_EQ(urls.firstSiteUrl(), first);
    EXPECT_EQ(urls.secondSiteUrl(), second);
  }
}

// Each case maps an item index to the ListLayout expected for it; -1 and 3, outside the three
// items, give the same layout as item 0.
TEST(SiteUrls, LayoutForEachChoiceOfSites) {
  struct Case {
    const char* name;
    int item;
    ListLayout layout;
  };
  const Case cases[] = {
      {"oba", 0, {24, 200, 250, 237, 8, 236}},
      {"kolpa", 1, {24, 400, 251, 0, 8, 888}},
      {"ham-radio", 2, {251, 0, 24, 400, 888, 8}},
      {"none selected", -1, {24, 200, 250, 237, 8, 236}},
      {"past the last item", 3, {24, 200, 250, 237, 8, 236}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kteryclusterLayout(c.item), c.layout);
  }
}

}  // namespace
}  // namespace spotsieve

namespace spotsieve {
namespace {

// The three hosts are the first site's host, the second site's host after a choice, and the host
// the second URL starts from; a host with a port, or a bracketed IPv6 address with a port, goes
// into the URL whole.
TEST(SiteUrls, ConfiguredHostsReachEveryUrl) {
  SiteUrls urls(SiteHosts{"127.0.0.1:8080", "[::1]:9090", "start.example.org"});
  EXPECT_EQ(urls.firstSiteUrl(), "http://127.0.0.1:8080/html/last.html");
  EXPECT_EQ(urls.secondSiteUrl(), "http://start.example.org/top_250_ALL.html");
  urls.zmenamodu(1);
  urls.rgpasmoClick(3, 0);
  EXPECT_EQ(urls.firstSiteUrl(), "http://127.0.0.1:8080/html/cw.html");
  EXPECT_EQ(urls.secondSiteUrl(), "http://[::1]:9090/top_50_1.8_MHz.html");
}

// The empty string, a slash or question mark, a blank, an at sign and one character over
// kMaxHostChars each fail isValidHost, and SiteUrls then uses the built-in host for that URL.
TEST(SiteUrls, AHostThatWouldBreakTheUrlFallsBackToTheDefault) {
  const std::string tooLong(kMaxHostChars + 1, 'a');
  for (const std::string& bad : {std::string(), std::string("evil.example/path?"), std::string("a b"),
                                 std::string("user@host"), tooLong}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(isValidHost(bad));
    SiteUrls urls(SiteHosts{bad, bad, bad});
    urls.rgpasmoClick(0, 1);
    EXPECT_EQ(urls.firstSiteUrl(), "http://" + std::string(kFirstSiteHost) + "/html/last.html");
    EXPECT_EQ(urls.secondSiteUrl(), "http://" + std::string(kSecondSiteHost) + "/top_250_ALL.html");
    EXPECT_LT(urls.secondSiteUrl().size(), kUrlBufferBytes);
  }
  // The length limit includes its end: exactly kMaxHostChars characters still passes.
  EXPECT_TRUE(isValidHost(std::string(kMaxHostChars, 'a')));
}

}  // namespace
}  // namespace spotsieve
