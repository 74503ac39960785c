// The demo feed's HTTP server: one catch-all handler that asks DemoSpots for
// the page at the requested path, with the newest batch worked out from the
// time since start, so no timer thread is needed to add batches.
#include "demo/DemoFeed.h"

#include <memory>

#include <httplib.h>

#include <utility>

namespace spotsieve {

namespace {

std::time_t startTimeOf(const DemoFeedOptions& options) {
  return options.startTime ? *options.startTime : std::time(nullptr);
}

}  // namespace

DemoFeed::DemoFeed(DemoFeedOptions options)
    : m_spots(std::move(options.memberCalls), startTimeOf(options), options.seed),
      m_interval(options.batchInterval),
      m_now(std::move(options.now)) {}

DemoFeed::~DemoFeed() {
  stop();
}

bool DemoFeed::start(int port) {
  if (m_server) {
    return false;
  }
  auto server = std::make_unique<httplib::Server>();
  // httplib's default SO_REUSEPORT would let a second server bind a port that
  // is in use and take a share of its connections; SO_REUSEADDR alone still
  // allows a quick restart on the same port.
  server->set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    if (auto text = page(request.path)) {
      // Served from a provider of known length, which the server sends as it
      // is: the pages travel on the loopback, where compressing them
      // (brotli, when the client offers it) would cost far more than it saves.
      auto body = std::make_shared<std::string>(std::move(*text));
      response.set_content_provider(body->size(), "text/html",
                                    [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      return sink.write(body->data() + offset, length);
                                    });
    } else {
      response.status = 404;
      response.set_content("No such page in the demo feed.\n", "text/plain");
    }
  });

  const std::string host(kDemoAddress);
  const int bound =
      port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
  if (bound <= 0) {
    return false;
  }
  if (!m_timing) {
    m_startedAt = m_now();
    m_timing = true;
  }

  // stop() is ignored until the server runs, so start() returns only once it
  // does, or once listening has already given up.
  auto listenEnded = std::make_shared<std::atomic<bool>>(false);
  httplib::Server& serving = *server;
  m_thread = std::thread([&serving, listenEnded] {
    serving.listen_after_bind();
    *listenEnded = true;
  });
  while (!serving.is_running() && !*listenEnded) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (*listenEnded) {
    m_thread.join();
    return false;
  }
  m_server = std::move(server);
  m_port = bound;
  return true;
}

void DemoFeed::stop() {
  if (!m_server) {
    return;
  }
  m_server->stop();
  m_thread.join();
  m_server.reset();
  m_port = 0;
}

std::string DemoFeed::firstHost() const {
  return std::string(kDemoAddress) + ":" + std::to_string(m_port);
}

std::string DemoFeed::secondHost() const {
  return firstHost();
}

long DemoFeed::newestBatch() const {
  long timed = 0;
  if (m_timing && m_interval.count() > 0) {
    timed = static_cast<long>((m_now() - m_startedAt) / m_interval);
  }
  return m_addedBatches + timed;
}

std::optional<std::string> DemoFeed::page(std::string_view path) const {
  return m_spots.page(path, newestBatch());
}

}  // namespace spotsieve
