// SPDX-License-Identifier: GPL-3.0-or-later
// A real rigctld with Hamlib's dummy radio (model 1) on a free port of
// 127.0.0.1, for the tests and benchmarks of the radio: started, asked
// directly over its TCP protocol what the radio is set to, restarted, and
// stopped with the object. Also a port that takes connections and never
// answers, like a rigctld that hangs.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace spotsieve::test {

inline constexpr auto kRigctldDeadline = std::chrono::seconds(10);

// A socket bound to a free port of 127.0.0.1 (listening when asked).
class LocalSocket {
 public:
  explicit LocalSocket(bool listening) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (listening && ::listen(m_fd, 8) != 0)) {
      throw std::runtime_error("no local socket");
    }
    socklen_t size = sizeof address;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
  }
  ~LocalSocket() { ::close(m_fd); }
  LocalSocket(const LocalSocket&) = delete;
  LocalSocket& operator=(const LocalSocket&) = delete;

  [[nodiscard]] int port() const { return m_port; }
  [[nodiscard]] std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }

  static sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

 private:
  int m_fd = -1;
  int m_port = 0;
};

// A free port, found by binding to port 0; nothing listens on it after.
inline int freeLocalPort() {
  return LocalSocket(false).port();
}

// A connection to a port of 127.0.0.1; -1 when refused.
inline int connectLocal(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = LocalSocket::loopback(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

class Rigctld {
 public:
  explicit Rigctld(int port = freeLocalPort()) : m_port(port) { start(); }
  ~Rigctld() { stop(); }
  Rigctld(const Rigctld&) = delete;
  Rigctld& operator=(const Rigctld&) = delete;

  [[nodiscard]] int port() const { return m_port; }
  [[nodiscard]] std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }

  // Starts it and waits until it answers: a rigctld that takes connections
  // may not have its radio ready yet, and a client's open would fail.
  void start() {
    const std::string port = std::to_string(m_port);
    std::vector<std::string> words = {"rigctld", "-m", "1", "-T", "127.0.0.1", "-t", port};
    std::vector<char*> argv;
    for (std::string& word : words) {
      argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&m_pid, "rigctld", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
      throw std::runtime_error("rigctld cannot be started (libhamlib-utils)");
    }
    const auto deadline = std::chrono::steady_clock::now() + kRigctldDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
      if (const std::string frequency = firstLine("f\n");
          !frequency.empty() && std::isdigit(static_cast<unsigned char>(frequency[0])) != 0) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stop();
    throw std::runtime_error("rigctld took no connection on port " + port);
  }

  void stop() {
    if (m_pid <= 0) {
      return;
    }
    ::kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kRigctldDeadline;
    while (::waitpid(m_pid, nullptr, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_pid = 0;
  }

  // The frequency in Hz and the mode the radio is set to, as rigctld's "f"
  // and "m" answer them.
  [[nodiscard]] std::string frequency() const { return firstLine("f\n"); }
  [[nodiscard]] std::string mode() const { return firstLine("m\n"); }

 private:
  [[nodiscard]] std::string firstLine(const std::string& command) const {
    const int fd = connectLocal(m_port);
    if (fd < 0) {
      return "(refused)";
    }
    timeval limit{.tv_sec = 5, .tv_usec = 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    static_cast<void>(::write(fd, command.data(), command.size()));
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') {
      line += c;
    }
    static_cast<void>(::write(fd, "q\n", 2));
    ::close(fd);
    return line;
  }

  int m_port;
  pid_t m_pid = 0;
};

}  // namespace spotsieve::test
