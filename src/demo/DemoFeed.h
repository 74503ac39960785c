// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in demo spot feed: a local HTTP server on 127.0.0.1 that serves
// both sites' pages, in their own layouts, for every page the URLs can name.
// A new batch of spots arrives every few seconds, a minute later in spot
// time than the one before, so every polling cycle finds something new.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "demo/DemoSpots.h"

namespace httplib {
class Server;
}

namespace spotsieve {

// A batch brings one or two member spots per site, each announced with three
// seconds of beeps: at this pace the alerts never fill the time between cycles.
inline constexpr std::chrono::milliseconds kDemoBatchInterval{20000};
inline constexpr std::uint32_t kDemoSeed = 2018;
inline constexpr std::string_view kDemoAddress = "127.0.0.1";

struct DemoFeedOptions {
  // The demo club in base form, usually loadDemoMemberCalls(findDemoMemberFile()).
  std::vector<std::string> memberCalls;
  // A new batch this often after start(); zero: only addBatch() adds one.
  std::chrono::milliseconds batchInterval = kDemoBatchInterval;
  std::uint32_t seed = kDemoSeed;
  // The UTC time of batch 0; the current time when not given.
  std::optional<std::time_t> startTime{};
  // The clock that paces the batches; tests step it by hand.
  std::function<std::chrono::steady_clock::time_point()> now = [] {
    return std::chrono::steady_clock::now();
  };
};

class DemoFeed {
 public:
  explicit DemoFeed(DemoFeedOptions options);
  ~DemoFeed();  // stops the server
  DemoFeed(const DemoFeed&) = delete;
  DemoFeed& operator=(const DemoFeed&) = delete;

  // Binds 127.0.0.1:port (0: a free port) and serves on a thread of its own
  // until stop(). false when the port cannot be bound or the feed already runs.
  [[nodiscard]] bool start(int port = 0);
  // Stops the server and waits for its thread. Safe to call at any time.
  void stop();
  [[nodiscard]] bool running() const { return m_server != nullptr; }

  // The bound port, 0 while not running.
  [[nodiscard]] int port() const { return m_port; }
  // "127.0.0.1:PORT", the site host to give the program for each site.
  [[nodiscard]] std::string firstHost() const;
  [[nodiscard]] std::string secondHost() const;

  // One more batch at once, besides the timed ones.
  void addBatch() { ++m_addedBatches; }
  // The number of the newest batch on the pages: 0 at start, then one more
  // for every interval since start() and every addBatch().
  [[nodiscard]] long newestBatch() const;

  // What the server answers at path now: the page, or nothing (404).
  [[nodiscard]] std::optional<std::string> page(std::string_view path) const;
  [[nodiscard]] const DemoSpots& spots() const { return m_spots; }

 private:
  DemoSpots m_spots;
  std::chrono::milliseconds m_interval;
  std::function<std::chrono::steady_clock::time_point()> m_now;
  std::atomic<long> m_addedBatches{0};
  // Set once, by the first start(), before m_timing is raised.
  std::chrono::steady_clock::time_point m_startedAt{};
  std::atomic<bool> m_timing{false};

  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  int m_port = 0;
};

}  // namespace spotsieve
