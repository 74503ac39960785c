// SPDX-License-Identifier: GPL-3.0-or-later
// The demo feed's HTTP server: one catch-all handler that asks DemoSpots for
// the page at the requested path, with the newest batch worked out from the
// time since start, so no timer thread is needed to add batches.
#include "demo/DemoFeed.h"

#include <pthread.h>

#include <csignal>
#include <memory>

#include <httplib.h>

#include <utility>

namespace spotsieve {

namespace {

// A client that sends nothing, or a byte at a time, holds one worker until
// its read times out; with this many workers a few dozen such clients on the
// loopback still leave the program's own requests a free one.
constexpr std::size_t kWorkerThreads = 64;
constexpr std::chrono::seconds kReadTimeout{3};
constexpr std::chrono::seconds kKeepAliveTimeout{3};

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

namespace {

// A server set up as the feed runs it. httplib's server sets SIGPIPE to be
// ignored for the whole process when it is made; the program's own choice
// is put back, and the feed's threads block the signal instead, so a client
// that leaves early only fails the write to it.
std::unique_ptr<httplib::Server> newServer(socket_t& listening) {
  struct sigaction pipeAction {};
  sigaction(SIGPIPE, nullptr, &pipeAction);
  auto server = std::make_unique<httplib::Server>();
  sigaction(SIGPIPE, &pipeAction, nullptr);
  // httplib's default SO_REUSEPORT would let a second server bind a port that
  // is in use and take a share of its connections; SO_REUSEADDR alone still
  // allows a quick restart on the same port.
  server->set_socket_options([&listening](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listening = socket;
  });
  server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  server->set_read_timeout(kReadTimeout);
  server->set_keep_alive_timeout(kKeepAliveTimeout.count());
  return server;
}

// Every path: the page the feed has for it, or 404.
void servePages(httplib::Server& server, std::function<std::optional<std::string>(const std::string&)> page) {
  server.Get(".*", [page = std::move(page)](const httplib::Request& request, httplib::Response& response) {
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
}

// Listens on a thread of its own; ended is set when listening stops.
std::thread listenInBackground(httplib::Server& serving, std::shared_ptr<std::atomic<bool>> ended) {
  return std::thread([&serving, ended = std::move(ended)] {
    // The worker threads are started from here and inherit the mask.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    serving.listen_after_bind();
    *ended = true;
  });
}

}  // namespace

bool DemoFeed::start(int port) {
  if (m_server) {
    return false;
  }
  socket_t listening = INVALID_SOCKET;
  std::unique_ptr<httplib::Server> server = newServer(listening);
  servePages(*server, [this](const std::string& path) { return page(path); });

  const std::string host(kDemoAddress);
  const int bound =
      port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
  if (bound <= 0) {
    return false;
  }
  // httplib listens with a backlog of 5: a burst of connections past that
  // has its handshakes dropped and retried a second or more later. Listening
  // again only sets a longer queue.
  if (listening != INVALID_SOCKET) {
    ::listen(listening, SOMAXCONN);
  }
  if (!m_timing) {
    m_startedAt = m_now();
    m_timing = true;
  }

  // stop() is ignored until the server runs, so start() returns only once it
  // does, or once listening has already given up.
  auto listenEnded = std::make_shared<std::atomic<bool>>(false);
  m_thread = listenInBackground(*server, listenEnded);
  while (!server->is_running() && !*listenEnded) {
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
