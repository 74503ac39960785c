// SPDX-License-Identifier: GPL-3.0-or-later
// The relay's telnet server: users' connections on a thread of its own
// (poll() over plain sockets), each with its RelaySession, and the spot
// lines handed over by the program sent to every user logged in. Its
// limits keep a user who floods it, stops reading or keeps connecting from
// costing more than a little memory, and the program's cycle never waits
// for it: handing lines over is a queue push and a wake.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "relay/RelaySession.h"

namespace spotsieve {

inline constexpr std::string_view kRelayDefaultAddress = "127.0.0.1";
inline constexpr std::uint16_t kRelayDefaultPort = 7373;
inline constexpr std::size_t kRelayMaxUsers = 16;
// Output waiting for a user who does not read; past it the user is dropped.
inline constexpr std::size_t kRelayOutputLimit = std::size_t{64} * 1024;
inline constexpr std::string_view kRelayTooManyUsers = "Sorry, too many users\r\n";
// A connection that has not logged in by then gives its place up.
inline constexpr std::chrono::milliseconds kRelayLoginTimeout{60'000};
inline constexpr std::string_view kRelayLoginTimedOut = "\r\nLogin timed out\r\n";
// When no descriptor is left for a new connection, the waiting ones are
// taken again after this long (until then the kernel keeps them queued).
inline constexpr std::chrono::milliseconds kRelayAcceptPause{1'000};

struct RelayOptions {
  // A numeric IPv4 or IPv6 address; nothing is looked up.
  std::string address = std::string(kRelayDefaultAddress);
  // 0: any free port (see RelayServer::port()).
  std::uint16_t port = kRelayDefaultPort;
  std::size_t maxUsers = kRelayMaxUsers;
  std::size_t outputLimit = kRelayOutputLimit;
  std::chrono::milliseconds loginTimeout = kRelayLoginTimeout;
  // The program's version, named in the greeting.
  std::string version;
};

class RelayServer {
 public:
  explicit RelayServer(RelayOptions options);
  // Stops the thread and closes every connection.
  ~RelayServer();
  RelayServer(const RelayServer&) = delete;
  RelayServer& operator=(const RelayServer&) = delete;

  // Listens and starts the thread. Returns why it cannot listen (the
  // address, the port in use), or an empty text.
  [[nodiscard]] std::string start();
  // The port listened on, once started.
  [[nodiscard]] std::uint16_t port() const { return m_port; }

  // Spot lines, each with its line end, for every user logged in now, and
  // for sh/dx. Returns at once; any thread may call it.
  void send(std::vector<std::string> lines);

 private:
  struct User;
  // A user's connection ends after all was sent, or at once.
  enum class Ending { kClose, kReset };

  void run();
  // How long poll() may wait: until the next login runs out, or accepting
  // resumes; -1: for ever.
  [[nodiscard]] int pollTimeout() const;
  void takeLines();
  void acceptUsers();
  void dropLateLogins();
  void readFrom(User& user);
  void queue(User& user, const std::string& bytes);
  void flush(User& user);
  void drop(User& user, Ending ending);

  RelayOptions m_options;
  int m_listener = -1;
  int m_wake = -1;
  std::uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::vector<std::string> m_incoming;  // guarded by m_mutex
  // The server thread's own.
  std::vector<std::unique_ptr<User>> m_users;
  std::deque<std::string> m_recent;
  // While set, new connections wait in the kernel's queue.
  std::optional<std::chrono::steady_clock::time_point> m_acceptPausedUntil;
  std::thread m_thread;
};

}  // namespace spotsieve
