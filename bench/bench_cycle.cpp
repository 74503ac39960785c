// SPDX-License-Identifier: GPL-3.0-or-later
// One whole polling cycle (both sites, beep off, a sound output that returns
// at once) against a local server, beside two plain libcurl fetches of the
// same two pages. Before each iteration, with the clock stopped, the server
// is given the pages of the next cycle of the spot stream, so every cycle
// downloads two full pages (99,998 bytes each) and now and then finds new
// member spots, as live polling does.
//
// Wall time on a machine shared with other work drifts by a factor of two
// from one second to the next, which swamps the ratio of two benchmarks run
// one after the other. So a third benchmark runs a cycle and two fetches in
// turn within each iteration (alternating which goes first) and sums their
// times apart; its ratio compares the two under the same load. After the
// runs the ratios cycle / two fetches are printed, over wall time (what the
// window waits) and over the main thread's CPU time (what the program itself
// spends; the server runs on threads of its own), and the cycle's time is
// split into the part inside the HTTP client and the program's own work.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CoreRig.h"
#include "PlainFetch.h"
#include "ProcessFigures.h"

namespace {

using namespace spotsieve;
using bench::CoreRig;
using bench::plainFetch;
using bench::Stopwatch;

// One program and one server for every benchmark, started once.
CoreRig& rig() {
  static CoreRig shared;
  static const bool started = (shared.start(), true);
  static_cast<void>(started);
  return shared;
}

// The cycle of the stream the server shows next; every benchmark moves it on.
int nextCycle = 1;

void serveNextCycle(benchmark::State& state) {
  state.PauseTiming();
  rig().serveCycle(nextCycle++);
  state.ResumeTiming();
}

// The two fetches; false unless both pages came whole.
bool twoPlainFetches() {
  const SiteUrls& urls = ProgramProbe(rig().program).siteUrls();
  return plainFetch(urls.firstSiteUrl()).size() == kPageTextCapacity &&
         plainFetch(urls.secondSiteUrl()).size() == kPageTextCapacity;
}

// Checks after a benchmark that each of its cycles fetched and scanned both
// pages whole, and counts the new hits per cycle.
class CycleCheck {
 public:
  explicit CycleCheck(const CoreRig& core)
      : m_core(core), m_cycles(core.cycles), m_whole(core.wholeCycles), m_hits(core.newHits) {}
  void finish(benchmark::State& state) const {
    const int cycles = m_core.cycles - m_cycles;
    if (m_core.wholeCycles - m_whole != cycles || m_core.errors.count != 0) {
      state.SkipWithError("a cycle did not fetch and scan both pages whole");
    }
    state.counters["new/cycle"] = cycles > 0 ? static_cast<double>(m_core.newHits - m_hits) / cycles : 0.0;
  }

 private:
  const CoreRig& m_core;
  int m_cycles;
  int m_whole;
  long m_hits;
};

void BM_TwoPlainFetches(benchmark::State& state) {
  bool whole = true;
  for (auto _ : state) {
    serveNextCycle(state);
    whole = twoPlainFetches() && whole;
  }
  if (!whole) {
    state.SkipWithError("a fetch did not bring the whole page");
  }
}

void BM_PollingCycle(benchmark::State& state) {
  CoreRig& core = rig();
  const CycleCheck check(core);
  for (auto _ : state) {
    serveNextCycle(state);
    core.cycle();
  }
  check.finish(state);
}

// A cycle and two fetches in turn, their times kept apart: the counters
// carry the time of each per iteration and the ratios.
void BM_CycleBesideFetches(benchmark::State& state) {
  CoreRig& core = rig();
  const CycleCheck check(core);
  Stopwatch cycle;
  Stopwatch fetches;
  const double httpBefore = core.http.seconds + core.secondHttp.seconds;
  bool whole = true;
  bool cycleFirst = false;
  for (auto _ : state) {
    serveNextCycle(state);
    if (cycleFirst) {
      cycle.time([&] { core.cycle(); });
      fetches.time([&] { whole = twoPlainFetches() && whole; });
    } else {
      fetches.time([&] { whole = twoPlainFetches() && whole; });
      cycle.time([&] { core.cycle(); });
    }
    cycleFirst = !cycleFirst;
  }
  check.finish(state);
  if (!whole) {
    state.SkipWithError("a fetch did not bring the whole page");
  }
  const auto perIteration = [&](double seconds) {
    return 1e6 * seconds / static_cast<double>(state.iterations());
  };
  state.counters["cycle_us"] = perIteration(cycle.wallTotal());
  state.counters["fetches_us"] = perIteration(fetches.wallTotal());
  // Both sites' clients, whose downloads overlap.
  state.counters["http_us"] = perIteration(core.http.seconds + core.secondHttp.seconds - httpBefore);
  state.counters["wall_ratio"] = cycle.wallTotal() / fetches.wallTotal();
  state.counters["cpu_ratio"] = cycle.cpuTotal() / fetches.cpuTotal();
}

BENCHMARK(BM_TwoPlainFetches)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_PollingCycle)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_CycleBesideFetches)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double fastest(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

// Prints as usual and keeps, per benchmark, each repetition's wall and CPU
// time per iteration and its counters.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        std::map<std::string, std::vector<double>>& values = m_runs[run.run_name.function_name];
        values["wall"].push_back(run.GetAdjustedRealTime());
        values["cpu"].push_back(run.GetAdjustedCPUTime());
        for (const auto& [name, counter] : run.counters) {
          values[name].push_back(counter.value);
        }
      }
    }
  }

  void printRatios() const {
    const auto* cycle = find("BM_PollingCycle");
    const auto* fetches = find("BM_TwoPlainFetches");
    if (cycle != nullptr && fetches != nullptr) {
      std::printf(
          "one after the other, wall: cycle %.1f us, two fetches %.1f us (median); "
          "ratio %.2f (median), %.2f (fastest)\n",
          median(cycle->at("wall")), median(fetches->at("wall")),
          median(cycle->at("wall")) / median(fetches->at("wall")),
          fastest(cycle->at("wall")) / fastest(fetches->at("wall")));
      std::printf(
          "one after the other, main thread CPU: cycle %.1f us, two fetches %.1f us (median); "
          "ratio %.2f (median)\n",
          median(cycle->at("cpu")), median(fetches->at("cpu")),
          median(cycle->at("cpu")) / median(fetches->at("cpu")));
    }
    if (const auto* turns = find("BM_CycleBesideFetches")) {
      std::printf(
          "in turn, wall: cycle %.1f us, two fetches %.1f us; ratio %.2f (median of %zu), "
          "%.2f .. %.2f\n",
          median(turns->at("cycle_us")), median(turns->at("fetches_us")), median(turns->at("wall_ratio")),
          turns->at("wall_ratio").size(), fastest(turns->at("wall_ratio")),
          *std::max_element(turns->at("wall_ratio").begin(), turns->at("wall_ratio").end()));
      std::printf("in turn, main thread CPU: ratio %.2f (median)\n", median(turns->at("cpu_ratio")));
      std::printf(
          "of the cycle's %.1f us, %.1f us inside the libcurl client, %.1f us the program's own work\n",
          median(turns->at("cycle_us")), median(turns->at("http_us")),
          median(turns->at("cycle_us")) - median(turns->at("http_us")));
    }
  }

 private:
  using Values = std::map<std::string, std::vector<double>>;
  [[nodiscard]] const Values* find(const std::string& name) const {
    const auto found = m_runs.find(name);
    return found == m_runs.end() ? nullptr : &found->second;
  }

  std::map<std::string, Values> m_runs;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  std::printf("pages of %zu and %zu bytes, %d members, %d spots arrive per cycle\n",
              bench::firstSitePageAt(0).size(), bench::secondSitePageAt(0).size(), bench::kClubSize,
              bench::kSpotsPerCycle);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
