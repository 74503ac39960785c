// SPDX-License-Identifier: GPL-3.0-or-later
// A user of a telnet service on 127.0.0.1, as a logging program would be:
// a real TCP connection, what arrives read with a deadline.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace spotsieve::test {

// A port on 127.0.0.1 that nothing listens on just now (the kernel's pick;
// another program could take it meanwhile, which no test here does).
inline std::uint16_t freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  std::uint16_t port = 0;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

class TelnetClient {
 public:
  static constexpr std::chrono::seconds kDeadline{20};

  // receiveBuffer: the kernel's buffer for what arrives, set before the
  // connection is made; 0 leaves the default.
  explicit TelnetClient(std::uint16_t port, int receiveBuffer = 0) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBuffer > 0) {
      ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~TelnetClient() { ::close(m_fd); }
  TelnetClient(const TelnetClient&) = delete;
  TelnetClient& operator=(const TelnetClient&) = delete;

  [[nodiscard]] bool connected() const { return m_connected; }
  // For a reader that polls many users at once.
  [[nodiscard]] int fd() const { return m_fd; }

  // Sends all of bytes (blocking); false when the connection refused them.
  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) {
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // Reads until what arrived since the last call holds text, the
  // connection ends or the deadline passes; returns what arrived up to and
  // with text (all of it when text did not come).
  std::string readUntil(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (m_pending.find(text) == std::string::npos && !m_closed &&
           std::chrono::steady_clock::now() < deadline) {
      readSome(deadline);
    }
    const std::size_t at = m_pending.find(text);
    const std::size_t end = at == std::string::npos ? m_pending.size() : at + text.size();
    std::string got = m_pending.substr(0, end);
    m_pending.erase(0, end);
    return got;
  }

  // Whether the other side ends the connection before the deadline; what
  // arrives meanwhile is thrown away.
  bool closedByPeer() {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!m_closed && std::chrono::steady_clock::now() < deadline) {
      readSome(deadline);
      m_pending.clear();
    }
    return m_closed;
  }

  // Whether anything arrives within a short wait (for what must not come).
  bool quietFor(std::chrono::milliseconds wait) {
    readSome(std::chrono::steady_clock::now() + wait);
    return m_pending.empty();
  }

 private:
  void readSome(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd fd{m_fd, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) <= 0) {
      return;
    }
    char buffer[65536];
    const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
    if (got <= 0) {
      m_closed = true;
      return;
    }
    m_pending.append(buffer, static_cast<std::size_t>(got));
  }

  int m_fd = -1;
  bool m_connected = false;
  bool m_closed = false;
  std::string m_pending;
};

}  // namespace spotsieve::test
