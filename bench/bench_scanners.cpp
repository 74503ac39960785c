// SPDX-License-Identifier: GPL-3.0-or-later
// Each scanner's pass over a full page (99,998 bytes) with a club of 2,000
// members, beside a plain substring walk over the same page as the baseline.
// After the runs the ratio scan / baseline is printed for both sites.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/ListKeepingView.h"
#include "base/Clock.h"
#include "base/DiagnosticLog.h"
#include "demo/SpotPages.h"
#include "members/MemberTable.h"
#include "sources/FirstSiteScanner.h"
#include "sources/PageBuffer.h"
#include "sources/PageLoader.h"
#include "sources/SecondSiteScanner.h"
#include "texts/MessageTable.h"

namespace {

using namespace spotsieve;

constexpr int kMemberCount = 2000;
constexpr int kMemberEvery = 10;  // one spot in ten is a member's

// A callsign per number: prefix, digit and three letters.
std::string callsign(const char* prefix, int number) {
  std::string call(prefix);
  call += static_cast<char>('0' + number % 10);
  for (int i = 0, rest = number / 10; i < 3; ++i, rest /= 26) {
    call += static_cast<char>('A' + rest % 26);
  }
  return call;
}

std::vector<std::string> clubMembers() {
  std::vector<std::string> members;
  for (int i = 0; i < kMemberCount; ++i) {
    members.push_back(callsign("OK", i));
  }
  return members;
}

// Spots newest first, one minute apart; every tenth is a member's (spread
// over the whole table), the rest are other stations.
std::vector<Spot> spots(int count) {
  std::vector<Spot> result;
  for (int i = 0; i < count; ++i) {
    const int minutes = 23 * 60 + 59 - i % (24 * 60);
    char time[16];
    std::snprintf(time, sizeof time, "12 Jan %02d:%02d", minutes / 60, minutes % 60);
    const std::string call =
        i % kMemberEvery == 0 ? callsign("OK", (i * 37) % kMemberCount) : callsign("W", i);
    result.push_back({call, time, "14025.0", "DL1XX", "CW 599 TNX QSO"});
  }
  return result;
}

// As many spot lines as leave room for the footer, padded to exactly the
// page capacity.
std::string firstSitePage() {
  int count = 1;
  while (spotsieve::firstSitePage(spots(count + 1), {.footerChars = 0}).size() + 600 < kPageTextCapacity) {
    ++count;
  }
  const std::size_t bare = spotsieve::firstSitePage(spots(count), {.footerChars = 0}).size();
  return spotsieve::firstSitePage(spots(count), {.footerChars = kPageTextCapacity - bare});
}

std::string secondSitePage() {
  int count = 1;
  while (spotsieve::secondSitePage(spots(count + 1)).size() + 100 < kPageTextCapacity) {
    ++count;
  }
  std::string page = spotsieve::secondSitePage(spots(count));
  const std::string padding = "<!--" + std::string(kPageTextCapacity - page.size() - 7, ' ') + "-->";
  return page.insert(page.find("</body>"), padding);
}

class NoLoader final : public PageLoader {
 public:
  void otevriclust(const std::string&) override {}
};

// One site's page in its PageBuffer, the club, and both scanners.
struct Bench {
  explicit Bench(const std::string& pageText) {
    page.append(pageText.data(), pageText.size());
    members.replace(clubMembers());
  }
  PageBuffer page;
  NoLoader loader;
  ListKeepingView view;
  SystemClock clock;
  DiagnosticLog log{clock, view};
  MessageTable messages;
  MemberTable members;
  FirstSiteScanner first{page, members, log, messages};
  SecondSiteScanner second{page, members};
};

Bench& firstSite() {
  static Bench bench(firstSitePage());
  return bench;
}
Bench& secondSite() {
  static Bench bench(secondSitePage());
  return bench;
}

// The baseline: every occurrence of one marker, found by forward searches.
std::size_t countMarkers(std::string_view page, std::string_view marker) {
  std::size_t count = 0;
  for (std::size_t at = page.find(marker); at != std::string_view::npos; at = page.find(marker, at + 1)) {
    ++count;
  }
  return count;
}

void BM_FirstSiteBaseline(benchmark::State& state) {
  const std::string_view text = firstSite().page.text();
  for (auto _ : state) {
    benchmark::DoNotOptimize(countMarkers(text, kFirstSiteLineMarker));
  }
}

// From the start-up state every member line is new, so the pass walks the
// whole page instead of stopping at the first old line.
void BM_FirstSiteScan(benchmark::State& state) {
  Bench& bench = firstSite();
  int found = 0;
  for (auto _ : state) {
    bench.first.setLastSpotTime(-1);
    found = bench.first.scan(bench.loader, "page");
    benchmark::DoNotOptimize(found);
  }
  state.counters["new"] = found;
}

void BM_SecondSiteBaseline(benchmark::State& state) {
  const std::string_view text = secondSite().page.text();
  for (auto _ : state) {
    benchmark::DoNotOptimize(countMarkers(text, "<tr>"));
  }
}

void BM_SecondSiteScan(benchmark::State& state) {
  Bench& bench = secondSite();
  int taken = 0;
  for (auto _ : state) {
    bench.second.resetRemembered();
    taken = bench.second.scan(bench.loader, "page");
    benchmark::DoNotOptimize(taken);
  }
  state.counters["new"] = taken;
}

BENCHMARK(BM_FirstSiteBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstSiteScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecondSiteBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecondSiteScan)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps the fastest CPU time per iteration of each
// benchmark (the CPU time, as other work on the machine stretches wall time).
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        const std::string& name = run.run_name.function_name;
        const double time = run.GetAdjustedCPUTime();
        if (!m_times.contains(name) || time < m_times[name]) {
          m_times[name] = time;
        }
      }
    }
  }

  void printRatio(const char* site, const std::string& scan, const std::string& baseline) const {
    if (m_times.contains(scan) && m_times.contains(baseline) && m_times.at(baseline) > 0) {
      std::printf("%s: scan %.1f us, baseline %.1f us (CPU time), ratio %.2f\n", site, m_times.at(scan),
                  m_times.at(baseline), m_times.at(scan) / m_times.at(baseline));
    }
  }

 private:
  std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  std::printf("page of %zu and %zu bytes, %d members\n", firstSite().page.text().size(),
              secondSite().page.text().size(), kMemberCount);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("first site", "BM_FirstSiteScan", "BM_FirstSiteBaseline");
  reporter.printRatio("second site", "BM_SecondSiteScan", "BM_SecondSiteBaseline");
  benchmark::Shutdown();
  return 0;
}
