// SPDX-License-Identifier: GPL-3.0-or-later
// The relay's sockets and their limits.
#include "relay/RelayServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace spotsieve {

namespace {

// The listen() backlog: how many connections the kernel may hold queued before acceptUsers takes
// them.
constexpr int kBacklog = 16;
// The most one readFrom call takes from a user; whatever is left in the kernel makes poll() report
// the socket again in the next round.
constexpr std::size_t kReadChunk = 4096;
// The kernel's own buffer for each user is kept small: a user who stops
// reading then reaches the output limit soon, and costs little meanwhile.
constexpr int kSendBuffer = 16 * 1024;

// Reads errno, so it must be called right after the failing call, before anything else (such as
// close()) can change it.
std::string reason(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// A listening socket on address:port, non-blocking; -1 and why not.
std::pair<int, std::string> listenOn(const std::string& address, std::uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // Passive and numeric: an address to bind to, with no name lookup; AF_UNSPEC lets address be
  // IPv4 or IPv6, and only the first result is used.
  hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string where = address + ":" + std::to_string(port);
  if (const int failed = getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found);
      failed != 0) {
    return {-1, where + ": " + gai_strerror(failed)};
  }
  // Frees the getaddrinfo list on every return below, the failures included.
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, &freeaddrinfo);
  // Non-blocking so that accept4 in acceptUsers never waits; close-on-exec so that a program
  // started by this one does not keep the socket.
  const int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return {-1, reason(where)};
  }
  // SO_REUSEADDR lets a restarted program bind the port while its old connections linger in
  // TIME_WAIT.
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(fd, found->ai_addr, found->ai_addrlen) != 0 || ::listen(fd, kBacklog) != 0) {
    // The reason is taken before close(), which may set errno anew.
    std::string why = reason(where);
    ::close(fd);
    return {-1, why};
  }
  return {fd, {}};
}

// With port 0 in the options the kernel picks a free one; this reads it back, or gives 0 when
// getsockname fails.
std::uint16_t boundPort(int fd) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return 0;
  }
  // The port sits at the same place in both address families.
  return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}

}  // namespace

using SteadyClock = std::chrono::steady_clock;

// One connection: out holds the bytes the kernel has not taken yet; gone marks a dropped user, who
// stays in m_users until run() erases it at the end of the round, so the indices matched with the
// poll list stay valid.
struct RelayServer::User {
  User(int socket, const std::string& version, SteadyClock::time_point loginBy)
      : fd(socket), session(version), loginDeadline(loginBy) {}
  int fd;
  RelaySession session;
  std::string out;
  SteadyClock::time_point loginDeadline;
  bool gone = false;
};

RelayServer::RelayServer(RelayOptions options) : m_options(std::move(options)) {}

// Only a started server has a thread: m_stop is set first, then the eventfd write wakes poll() so
// run() sees the flag and returns; sockets are closed only after the join, since the thread uses
// them.
RelayServer::~RelayServer() {
  if (m_thread.joinable()) {
    m_stop = true;
    const std::uint64_t one = 1;
    static_cast<void>(::write(m_wake, &one, sizeof one));
    m_thread.join();
  }
  for (const auto& user : m_users) {
    ::close(user->fd);
  }
  for (const int fd : {m_listener, m_wake}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
}

std::string RelayServer::start() {
  auto [listener, why] = listenOn(m_options.address, m_options.port);
  if (listener < 0) {
    return why;
  }
  m_listener = listener;
  m_port = boundPort(listener);
  // Until this succeeds m_wake stays -1, and send() drops any lines handed to it.
  m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (m_wake < 0) {
    return reason("eventfd");
  }
  m_thread = std::thread([this] { run(); });
  return {};
}

// The lock covers only the append; each write adds 1 to the eventfd's counter, so several sends
// before the thread reads still make one wake, and takeLines takes all their lines.
void RelayServer::send(std::vector<std::string> lines) {
  if (lines.empty() || m_wake < 0) {
    return;
  }
  {
    const std::lock_guard lock(m_mutex);
    m_incoming.insert(m_incoming.end(), std::make_move_iterator(lines.begin()),
                      std::make_move_iterator(lines.end()));
  }
  const std::uint64_t one = 1;
  static_cast<void>(::write(m_wake, &one, sizeof one));
}

void RelayServer::run() {
  std::vector<pollfd> fds;
  // Each round rebuilds the poll list: slot 0 the listener, slot 1 the eventfd, then one slot per
  // user in m_users order.
  while (!m_stop) {
    if (m_acceptPausedUntil && SteadyClock::now() >= *m_acceptPausedUntil) {
      m_acceptPausedUntil.reset();
    }
    // While accepting is paused the listener asks for no event, so a queued connection cannot wake
    // poll() again and again.
    fds.assign({{m_listener, static_cast<short>(m_acceptPausedUntil ? 0 : POLLIN), 0}, {m_wake, POLLIN, 0}});
    for (const auto& user : m_users) {
      const bool closing = user->session.finished();
      fds.push_back(
          {user->fd, static_cast<short>((closing ? 0 : POLLIN) | (user->out.empty() ? 0 : POLLOUT)), 0});
    }
    // pollTimeout lets poll() return when a login deadline passes or the accept pause ends, even
    // with no event.
    if (::poll(fds.data(), fds.size(), pollTimeout()) < 0) {
      continue;  // a signal: look again
    }
    if ((fds[1].revents & POLLIN) != 0) {
      std::uint64_t count = 0;
      // Reading the eventfd sets its counter back to zero, so the next send() wakes poll() again.
      static_cast<void>(::read(m_wake, &count, sizeof count));
      takeLines();
    }
    // Users accepted now come after those polled: the indices still match.
    const std::size_t polled = fds.size() - 2;
    for (std::size_t i = 0; i < polled; ++i) {
      User& user = *m_users[i];
      const short events = fds[i + 2].revents;
      if (!user.gone && (events & (POLLIN | POLLHUP | POLLERR)) != 0) {
        readFrom(user);
      }
      if (!user.gone && (events & POLLOUT) != 0) {
        flush(user);
      }
    }
    if ((fds[0].revents & POLLIN) != 0) {
      acceptUsers();
    }
    // Runs every round, whether poll() returned for an event or for its timeout.
    dropLateLogins();
    // Gone users leave only here, after every loop over m_users in this round.
    std::erase_if(m_users, [](const std::unique_ptr<User>& user) { return user->gone; });
  }
}

int RelayServer::pollTimeout() const {
  std::optional<SteadyClock::time_point> next = m_acceptPausedUntil;
  for (const auto& user : m_users) {
    if (!user->gone && !user->session.loggedIn() && (!next || user->loginDeadline < *next)) {
      next = user->loginDeadline;
    }
  }
  if (!next) {
    return -1;
  }
  // Rounded up, so poll() does not wake just before the deadline and spin; a past deadline gives
  // 0, and the wait is at most kRelayAcceptPause: a login deadline 60 s ahead gives 1000 ms.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - SteadyClock::now());
  return static_cast<int>(
      std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, kRelayAcceptPause.count()));
}

void RelayServer::dropLateLogins() {
  const SteadyClock::time_point now = SteadyClock::now();
  for (const auto& user : m_users) {
    if (!user->gone && !user->session.loggedIn() && now >= user->loginDeadline) {
      // The message is flushed once: if the kernel took it all, the connection closes normally,
      // otherwise it is reset.
      queue(*user, std::string(kRelayLoginTimedOut));
      flush(*user);
      drop(*user, user->out.empty() ? Ending::kClose : Ending::kReset);
    }
  }
}

void RelayServer::takeLines() {
  std::vector<std::string> lines;
  {
    const std::lock_guard lock(m_mutex);
    // Swapped out under the lock, so send() never waits on socket work.
    lines.swap(m_incoming);
  }
  for (std::string& line : lines) {
    for (const auto& user : m_users) {
      if (!user->gone && user->session.loggedIn()) {
        queue(*user, line);
      }
    }
    // m_recent keeps the last kRelayShowDxLimit lines for sh/dx, including those sent while a user
    // was still logging in.
    m_recent.push_back(std::move(line));
    if (m_recent.size() > kRelayShowDxLimit) {
      m_recent.pop_front();
    }
  }
  // Users are flushed once after all the lines, not once for each line.
  for (const auto& user : m_users) {
    if (!user->gone && !user->out.empty()) {
      flush(*user);
    }
  }
}

void RelayServer::acceptUsers() {
  for (;;) {
    // The listener is non-blocking, so the loop ends with EAGAIN once the queue is empty.
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // The connection stays queued and poll() would wake at once for it
        // again and again: it is taken when descriptors may be free again.
        m_acceptPausedUntil = SteadyClock::now() + kRelayAcceptPause;
      }
      return;  // none left (or a connection gone before it was taken)
    }
    // Those who left in this round are still in the list.
    const auto users =
        std::count_if(m_users.begin(), m_users.end(), [](const auto& user) { return !user->gone; });
    if (static_cast<std::size_t>(users) >= m_options.maxUsers) {
      // MSG_NOSIGNAL: a peer already gone raises no SIGPIPE; the refusal is sent once and not
      // retried.
      static_cast<void>(::send(fd, kRelayTooManyUsers.data(), kRelayTooManyUsers.size(), MSG_NOSIGNAL));
      ::close(fd);
      continue;
    }
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
    // The login deadline counts from the accept; the login prompt is sent at once.
    m_users.push_back(
        std::make_unique<User>(fd, m_options.version, SteadyClock::now() + m_options.loginTimeout));
    queue(*m_users.back(), RelaySession::opening());
    flush(*m_users.back());
  }
}

void RelayServer::readFrom(User& user) {
  std::array<char, kReadChunk> buffer{};
  const ssize_t got = ::recv(user.fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
  // Zero bytes means the user closed; POLLHUP and POLLERR come here too, so recv reports the end
  // and the user is dropped.
  if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    drop(user, Ending::kReset);
    return;
  }
  if (got > 0) {
    // The reply may end the session (bye, or the last failed login), and flush then closes the
    // connection; queue may already have dropped the user.
    queue(user,
          user.session.receive(std::string_view(buffer.data(), static_cast<std::size_t>(got)), m_recent));
    if (!user.gone) {
      flush(user);
    }
  }
}

void RelayServer::queue(User& user, const std::string& bytes) {
  user.out += bytes;
  // Example: limit 65536, 65000 bytes waiting, an 80-byte line makes 65080; if the kernel then
  // takes nothing, the user is reset.
  if (user.out.size() > m_options.outputLimit) {
    // Whatever the kernel still takes is not waiting here.
    flush(user);
    if (!user.gone && user.out.size() > m_options.outputLimit) {
      drop(user, Ending::kReset);
    }
  }
}

void RelayServer::flush(User& user) {
  while (!user.out.empty()) {
    // A partial send leaves the rest at the front of out, for the next POLLOUT.
    const ssize_t sent = ::send(user.fd, user.out.data(), user.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        drop(user, Ending::kReset);
      }
      break;
    }
    user.out.erase(0, static_cast<std::size_t>(sent));
  }
  // A session that is over keeps no place: what the kernel did not take
  // at once is for a user who does not read anyway.
  if (user.session.finished()) {
    drop(user, user.out.empty() ? Ending::kClose : Ending::kReset);
  }
}

// Closes each fd only once, guarded by gone; the User stays in m_users until run() erases it, but
// the memory of its out goes back at once.
void RelayServer::drop(User& user, Ending ending) {
  if (user.gone) {
    return;
  }
  if (ending == Ending::kReset) {
    // Not a close that lingers: what the user did not read is thrown away
    // with the connection.
    const linger reset{1, 0};
    ::setsockopt(user.fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  }
  ::close(user.fd);
  user.gone = true;
  user.out.clear();
  user.out.shrink_to_fit();
}

}  // namespace spotsieve
