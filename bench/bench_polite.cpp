// SPDX-License-Identifier: GPL-3.0-or-later
// What kept connections and conditional requests save, against a local
// server that adds 30 ms to every answer (a distant site's round trip) and
// whose pages do not change: a cycle after the first (both pages answered
// 304 over the connection kept) beside two plain libcurl fetches of the same
// pages with fresh handles, in turn within each iteration so that both see
// the same load; and the bytes a cycle over unchanged pages receives beside
// those of the first, full cycle. The ratios are printed at the end.
//
// The argument 1 also delays the first answer on each new connection by
// 30 ms, the round trip a TCP handshake costs on a real network (on the
// loopback it costs next to nothing, so without it a kept connection saves
// nothing to speak of).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CoreRig.h"
#include "PlainFetch.h"

namespace {

using namespace spotsieve;
using namespace std::chrono_literals;
using bench::CoreRig;
using bench::plainFetch;

constexpr auto kAnswerDelay = 30ms;

// What the rig's cycles cost the sites, from their reports.
struct Costs {
  std::size_t firstCycleBytes = 0;
  std::size_t lastCycleBytes = 0;
  int unchangedPasses = 0;
  int keptConnections = 0;
  int passes = 0;
};

Costs costs;

CoreRig& rig() {
  static CoreRig shared;
  static const bool started = [] {
    shared.site.delayAnswers(kAnswerDelay);
    // As many as a common web server's default allows (Apache's
    // MaxKeepAliveRequests), not the test server's five.
    shared.site.answersPerConnection(100);
    shared.program.addCycleListener([](const CycleReport& report) {
      const std::size_t bytes = report.first.bytesReceived + report.second.bytesReceived;
      if (costs.passes == 0) {
        costs.firstCycleBytes = bytes;
      }
      costs.lastCycleBytes = bytes;
      for (const PassReport* pass : {&report.first, &report.second}) {
        ++costs.passes;
        costs.unchangedPasses += pass->unchanged ? 1 : 0;
        costs.keptConnections += pass->connectionReused ? 1 : 0;
      }
    });
    shared.start();  // the first, full cycle; the pages stay as they are
    return true;
  }();
  static_cast<void>(started);
  return shared;
}

bool twoPlainFetches() {
  const SiteUrls& urls = ProgramProbe(rig().program).siteUrls();
  return plainFetch(urls.firstSiteUrl()).size() == kPageTextCapacity &&
         plainFetch(urls.secondSiteUrl()).size() == kPageTextCapacity;
}

double seconds(std::chrono::steady_clock::duration span) {
  return std::chrono::duration<double>(span).count();
}

// An unchanged cycle and two plain fetches in turn, alternating which goes
// first; their wall times apart in the counters.
void BM_UnchangedCycleBesideFetches(benchmark::State& state) {
  CoreRig& core = rig();
  core.site.delayNewConnections(state.range(0) != 0 ? kAnswerDelay : 0ms);
  double cycle = 0;
  double fetches = 0;
  bool whole = true;
  bool cycleFirst = false;
  const int wholeBefore = core.wholeCycles;
  const int cyclesBefore = core.cycles;
  for (auto _ : state) {
    const auto timeCycle = [&] {
      const auto start = std::chrono::steady_clock::now();
      core.cycle();
      cycle += seconds(std::chrono::steady_clock::now() - start);
    };
    const auto timeFetches = [&] {
      const auto start = std::chrono::steady_clock::now();
      whole = twoPlainFetches() && whole;
      fetches += seconds(std::chrono::steady_clock::now() - start);
    };
    if (cycleFirst) {
      timeCycle();
      timeFetches();
    } else {
      timeFetches();
      timeCycle();
    }
    cycleFirst = !cycleFirst;
  }
  if (!whole || core.wholeCycles - wholeBefore != core.cycles - cyclesBefore || core.errors.count != 0) {
    state.SkipWithError("a cycle or a fetch did not get both pages whole");
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["cycle_ms"] = 1e3 * cycle / iterations;
  state.counters["fetches_ms"] = 1e3 * fetches / iterations;
  state.counters["wall_ratio"] = cycle / fetches;
}

BENCHMARK(BM_UnchangedCycleBesideFetches)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->Arg(0)
    ->Arg(1);

class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        Figures& figures = m_figures[run.run_name.args];
        figures.ratios.push_back(run.counters.at("wall_ratio").value);
        figures.cycles.push_back(run.counters.at("cycle_ms").value);
        figures.fetches.push_back(run.counters.at("fetches_ms").value);
      }
    }
  }
  void print() const {
    for (const auto& [args, figures] : m_figures) {
      std::printf(
          "answers delayed %lld ms%s; in turn, wall: unchanged cycle %.1f ms, two plain fetches %.1f ms; "
          "ratio %.2f .. %.2f\n",
          static_cast<long long>(kAnswerDelay.count()), args == "1" ? ", new connections as much more" : "",
          middle(figures.cycles), middle(figures.fetches),
          *std::min_element(figures.ratios.begin(), figures.ratios.end()),
          *std::max_element(figures.ratios.begin(), figures.ratios.end()));
    }
  }

 private:
  static double middle(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }
  struct Figures {
    std::vector<double> ratios;
    std::vector<double> cycles;
    std::vector<double> fetches;
  };
  std::map<std::string, Figures> m_figures;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print();
  std::printf(
      "bytes received: full cycle %zu, unchanged cycle %zu (%.2f %%); of %d passes %d unchanged (304), "
      "%d over a kept connection\n",
      costs.firstCycleBytes, costs.lastCycleBytes,
      costs.firstCycleBytes > 0
          ? 100.0 * static_cast<double>(costs.lastCycleBytes) / static_cast<double>(costs.firstCycleBytes)
          : 0.0,
      costs.passes, costs.unchangedPasses, costs.keptConnections);
  benchmark::Shutdown();
  return 0;
}
