// SPDX-License-Identifier: GPL-3.0-or-later
// A real HTTP server on 127.0.0.1 that serves the pages a test sets, by
// path, with status 200; any other path gives 404. Both spot sites can be
// played by one SpotSite, since their page paths differ. A slow site is
// played too: answers that come after a delay, and a page that stops
// halfway through its body for a while. Every such wait ends as soon as
// the server is stopped, so a test never waits for it to run out.
//
// Like most real servers it sends validators with each page (an ETag made
// from the page's bytes, and a Last-Modified stamp that moves on whenever
// the page changes), answers a request that names the page's current ones
// with 304 Not Modified, and keeps connections open for more requests (at
// most five on one, by the server library's default). It records each
// request's conditions and the client port it came from, so a test can
// count the connections.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace spotsieve::test {

class SpotSite {
 public:
  // Which validators the pages are sent with.
  enum class Validators { kBoth, kETagOnly, kLastModifiedOnly, kNone };

  // One request as it came.
  struct Exchange {
    std::string path;
    std::string ifNoneMatch;      // empty when not sent
    std::string ifModifiedSince;  // empty when not sent
    int remotePort = 0;           // one per connection
    int status = 0;
  };

  SpotSite() {
    m_server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      std::optional<std::string> page;
      std::optional<Stall> stall;
      std::chrono::milliseconds delay{};
      {
        const std::lock_guard lock(m_mutex);
        m_requests.push_back(request.path);
        m_exchanges.push_back(Exchange{.path = request.path,
                                       .ifNoneMatch = request.get_header_value("If-None-Match"),
                                       .ifModifiedSince = request.get_header_value("If-Modified-Since"),
                                       .remotePort = request.remote_port});
        if (const auto found = m_pages.find(request.path); found != m_pages.end()) {
          page = found->second.body;
          if (answerConditions(m_exchanges.back(), found->second, response)) {
            page.reset();
          }
        }
        if (const auto found = m_stalls.find(request.path); found != m_stalls.end()) {
          stall = found->second;
        }
        delay = m_delay;
        if (m_connectionPorts.insert(request.remote_port).second) {
          delay += m_connectionDelay;
        }
      }
      if (!pause(delay)) {
        response.status = 503;  // the server is stopping
        return;
      }
      if (response.status == 304) {
        return;
      }
      if (!page) {
        response.status = 404;
        response.set_content("<html>Not found</html>", "text/html");
        return;
      }
      // Sent as it is, never compressed: on the loopback, compressing a page
      // (brotli, when the client offers it) costs far more than the transfer.
      auto body = std::make_shared<std::string>(std::move(*page));
      if (!stall) {
        response.set_content_provider(
            body->size(), "text/html",
            [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
              return sink.write(body->data() + offset, length);
            });
        return;
      }
      // The first half, then the stall, then the rest or a dropped connection.
      const std::size_t half = body->size() / 2;
      response.set_content_provider(
          body->size(), "text/html",
          [this, body, half, stallFor = *stall, stalled = false](std::size_t offset, std::size_t length,
                                                                 httplib::DataSink& sink) mutable {
            if (offset < half) {
              return sink.write(body->data() + offset, std::min(length, half - offset));
            }
            if (!stalled) {
              stalled = true;
              {
                const std::lock_guard lock(m_mutex);
                ++m_stallsBegun;
              }
              if (!pause(stallFor.length) || !stallFor.finish) {
                return false;
              }
            }
            return sink.write(body->data() + offset, length);
          });
    });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    for (int i = 0; i < 500 && !m_server.is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~SpotSite() {
    {
      const std::lock_guard lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_all();
    m_server.stop();
    m_thread.join();
  }
  SpotSite(const SpotSite&) = delete;
  SpotSite& operator=(const SpotSite&) = delete;

  void serve(const std::string& path, std::string page) {
    const std::lock_guard lock(m_mutex);
    Page& kept = m_pages[path];
    if (kept.body == page && !kept.etag.empty()) {
      return;  // the same page: the same validators
    }
    ++m_changes;
    kept.etag = "\"" + std::to_string(std::hash<std::string>{}(page)) + "\"";
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "Sat, 12 Dec 2025 09:%02d:%02d GMT", (m_changes / 60) % 60,
                  m_changes % 60);
    kept.lastModified = stamp;
    kept.body = std::move(page);
  }
  void sendValidators(Validators which) {
    const std::lock_guard lock(m_mutex);
    m_validators = which;
  }
  // Every request for path is answered 304, conditions or not.
  void answerNotModified(const std::string& path) {
    const std::lock_guard lock(m_mutex);
    m_alwaysNotModified.insert(path);
  }
  // The server closes the connection after each answer (Connection: close).
  void closeAfterEachAnswer() { answersPerConnection(1); }
  // The server closes a connection after this many answers.
  void answersPerConnection(std::size_t count) { m_server.set_keep_alive_max_count(count); }
  [[nodiscard]] std::vector<Exchange> exchanges() {
    const std::lock_guard lock(m_mutex);
    return m_exchanges;
  }
  // How many connections the requests so far came over.
  [[nodiscard]] std::size_t connections() {
    const std::lock_guard lock(m_mutex);
    std::set<int> ports;
    for (const Exchange& exchange : m_exchanges) {
      ports.insert(exchange.remotePort);
    }
    return ports.size();
  }
  void remove(const std::string& path) {
    const std::lock_guard lock(m_mutex);
    m_pages.erase(path);
  }
  // Every answer from now on waits this long before it begins.
  void delayAnswers(std::chrono::milliseconds delay) {
    const std::lock_guard lock(m_mutex);
    m_delay = delay;
  }
  // The first answer on each new connection waits this long more: the round
  // trip of a distant site's TCP handshake, which a kept connection saves.
  void delayNewConnections(std::chrono::milliseconds delay) {
    const std::lock_guard lock(m_mutex);
    m_connectionDelay = delay;
  }
  // The page at path sends half its body, then nothing for the length of
  // the stall; then the rest, or with finish false the connection is dropped.
  void stallMidBody(const std::string& path, std::chrono::milliseconds length, bool finish = true) {
    const std::lock_guard lock(m_mutex);
    m_stalls[path] = Stall{length, finish};
  }
  // How many answers have reached their stall: from then on the client waits.
  [[nodiscard]] int stallsBegun() {
    const std::lock_guard lock(m_mutex);
    return m_stallsBegun;
  }
  // host:port, as the settings name a site.
  [[nodiscard]] std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }
  [[nodiscard]] std::vector<std::string> requests() {
    const std::lock_guard lock(m_mutex);
    return m_requests;
  }

 private:
  struct Stall {
    std::chrono::milliseconds length;
    bool finish;
  };
  struct Page {
    std::string body;
    std::string etag;
    std::string lastModified;
  };

  // Puts the page's validators on the response and answers 304 when the
  // request's conditions name them (If-None-Match first, as servers do).
  bool answerConditions(Exchange& exchange, const Page& page, httplib::Response& response) {
    const bool etag = m_validators == Validators::kBoth || m_validators == Validators::kETagOnly;
    const bool stamp = m_validators == Validators::kBoth || m_validators == Validators::kLastModifiedOnly;
    if (etag) {
      response.set_header("ETag", page.etag);
    }
    if (stamp) {
      response.set_header("Last-Modified", page.lastModified);
    }
    bool same = m_alwaysNotModified.contains(exchange.path);
    if (!exchange.ifNoneMatch.empty()) {
      same = same || (etag && exchange.ifNoneMatch == page.etag);
    } else if (!exchange.ifModifiedSince.empty()) {
      same = same || (stamp && exchange.ifModifiedSince == page.lastModified);
    }
    exchange.status = same ? 304 : 200;
    if (same) {
      response.status = 304;
    }
    return same;
  }

  // Waits for the length given; false when the server stops first.
  bool pause(std::chrono::milliseconds length) {
    if (length.count() <= 0) {
      return true;
    }
    std::unique_lock lock(m_mutex);
    return !m_wake.wait_for(lock, length, [this] { return m_stopping; });
  }

  httplib::Server m_server;
  std::thread m_thread;
  int m_port = 0;
  std::mutex m_mutex;
  std::map<std::string, Page> m_pages;
  std::vector<std::string> m_requests;
  std::vector<Exchange> m_exchanges;
  Validators m_validators = Validators::kBoth;
  std::set<std::string> m_alwaysNotModified;
  int m_changes = 0;
  std::map<std::string, Stall> m_stalls;
  std::chrono::milliseconds m_delay{0};
  std::chrono::milliseconds m_connectionDelay{0};
  std::set<int> m_connectionPorts;
  int m_stallsBegun = 0;
  bool m_stopping = false;
  std::condition_variable m_wake;
};

}  // namespace spotsieve::test
