// SPDX-License-Identifier: GPL-3.0-or-later
// What the relay costs a cycle: two programs poll the same spot stream from
// local servers, one without the relay, the other with it switched on and
// sixteen users logged in (a thread reads their lines as loggers would).
// Each iteration runs a cycle of each, alternating which goes first; the
// counters give each one's median time and the median of the ratios
// relay / plain of the pairs, over wall time (what the event loop waits)
// and over the main thread's CPU time, and the spot lines each user received
// per cycle. On a machine busy with other work, two programs without the
// relay differ by up to a tenth in such a run, so the second benchmark
// times what the relay adds to the cycle itself: its listener on a cycle's
// report with new hits, against memories of 0, 500 and 2000 spots.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "CoreRig.h"
#include "ProcessFigures.h"
#include "fakes/TelnetClient.h"
#include "relay/RelayFeed.h"
#include "sources/SpotMemory.h"

namespace {

using namespace spotsieve;
using bench::CoreRig;
using bench::Stopwatch;
using test::TelnetClient;

constexpr int kUsers = 16;

// Sixteen users logged in; a thread of their own reads what arrives and
// counts the spot lines.
class Users {
 public:
  explicit Users(std::uint16_t port) {
    for (int i = 0; i < kUsers; ++i) {
      auto user = std::make_unique<TelnetClient>(port);
      user->readUntil("login: ");
      user->send("OK1U" + std::string(1, static_cast<char>('A' + i)) + "\r\n");
      user->readUntil(" >\r\n");
      m_users.push_back(std::move(user));
    }
    m_reader = std::thread([this] { read(); });
  }
  ~Users() {
    m_stop = true;
    m_reader.join();
  }
  Users(const Users&) = delete;
  Users& operator=(const Users&) = delete;

  [[nodiscard]] long lines() const { return m_lines; }

 private:
  void read() {
    std::vector<pollfd> fds;
    for (const auto& user : m_users) {
      fds.push_back({user->fd(), POLLIN, 0});
    }
    char buffer[65536];
    while (!m_stop) {
      if (::poll(fds.data(), fds.size(), 50) <= 0) {
        continue;
      }
      for (const pollfd& fd : fds) {
        if ((fd.revents & POLLIN) == 0) {
          continue;
        }
        const ssize_t got = ::recv(fd.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        for (ssize_t i = 0; i < got; ++i) {
          m_lines += buffer[i] == '\n' ? 1 : 0;
        }
      }
    }
  }

  std::vector<std::unique_ptr<TelnetClient>> m_users;
  std::thread m_reader;
  std::atomic<bool> m_stop{false};
  std::atomic<long> m_lines{0};
};

struct Rigs {
  Rigs() {
    relay.program.addCycleListener([this](const CycleReport& report) {
      if (report.newHitCount() > 0) {
        withHits = report;
      }
    });
    plain.start();
    relay.start();
    users = std::make_unique<Users>(port);
  }
  std::uint16_t port = test::freePort();
  test::TempDir dir;
  CoreRig plain;
  CoreRig relay{dir.write("spotsieve.ini", "[Relay]\nenabled=1\nport=" + std::to_string(port) + "\n")};
  std::unique_ptr<Users> users;
  // The last report of a cycle that found new hits.
  CycleReport withHits;
};

Rigs& rigs() {
  static Rigs shared;
  return shared;
}

double median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median of the ratios of the runs side by side: a burst of load from
// elsewhere spoils a pair or two, not the figure.
double pairedRatio(const std::vector<double>& relay, const std::vector<double>& plain) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < relay.size() && i < plain.size(); ++i) {
    if (plain[i] > 0) {
      ratios.push_back(relay[i] / plain[i]);
    }
  }
  return median(ratios);
}

int nextCycle = 1;

void BM_CycleWithRelayUsers(benchmark::State& state) {
  Rigs& r = rigs();
  Stopwatch plain;
  Stopwatch relay;
  const long linesBefore = r.users->lines();
  const long hitsBefore = r.relay.newHits;
  bool relayFirst = false;
  for (auto _ : state) {
    state.PauseTiming();
    r.plain.serveCycle(nextCycle);
    r.relay.serveCycle(nextCycle);
    ++nextCycle;
    state.ResumeTiming();
    if (relayFirst) {
      relay.time([&] { r.relay.cycle(); });
      plain.time([&] { r.plain.cycle(); });
    } else {
      plain.time([&] { r.plain.cycle(); });
      relay.time([&] { r.relay.cycle(); });
    }
    relayFirst = !relayFirst;
  }
  if (r.plain.errors.count != 0 || r.relay.errors.count != 0 || r.relay.wholeCycles != r.relay.cycles) {
    state.SkipWithError("a cycle did not fetch and scan both pages whole");
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["plain_us"] = 1e6 * median(plain.wall);
  state.counters["relay_us"] = 1e6 * median(relay.wall);
  state.counters["wall_ratio"] = pairedRatio(relay.wall, plain.wall);
  state.counters["cpu_ratio"] = pairedRatio(relay.cpu, plain.cpu);
  state.counters["hits/cycle"] = static_cast<double>(r.relay.newHits - hitsBefore) / iterations;
  // Lines reach the users a moment after their cycle: a close figure.
  state.counters["lines/user/cycle"] =
      static_cast<double>(r.users->lines() - linesBefore) / kUsers / iterations;
}

void BM_RelayListener(benchmark::State& state) {
  const CycleReport& report = rigs().withHits;
  SpotMemory day;
  // The spots of the day so far (the argument): a club brings tens to a few
  // hundred.
  for (int i = 0; i < state.range(0); ++i) {
    day.rememberNew(
        SpotFacts{
            .time = report.time - i * 30, .frequencyKhz = 14000.0 + i, .call = "OK" + std::to_string(i)},
        report.time - i * 30);
  }
  std::size_t lines = 0;
  std::unique_ptr<SpotMemory> memory;
  for (auto _ : state) {
    // Each iteration finds the hits new; the copy made and the last one
    // dropped while the clock stands.
    state.PauseTiming();
    memory.reset();
    memory = std::make_unique<SpotMemory>(day);
    state.ResumeTiming();
    lines += newSpotLines(report, *memory).size();
  }
  state.counters["hits"] = report.newHitCount();
  state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_CycleWithRelayUsers)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_RelayListener)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(500)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
