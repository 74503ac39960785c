// SPDX-License-Identifier: GPL-3.0-or-later
// A pipe with a file name, as a shell's <(...) gives one ("/proc/self/fd/N"):
// a writer thread sends the given bytes and closes its end, or sends without
// end until the pipe is given up.
#pragma once

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

namespace spotsieve::test {

class PipeFile {
 public:
  // The writer sends bytes, then closes its end: the reader sees the end.
  explicit PipeFile(std::string bytes) {
    start([this, bytes = std::move(bytes)] { writeAll(bytes); });
  }

  // The writer sends blocks of 'x' until nobody reads any more.
  struct Endless {};
  explicit PipeFile(Endless) {
    start([this] {
      const std::string block(64 * 1024, 'x');
      while (writeAll(block)) {
      }
    });
  }

  ~PipeFile() {
    // With our read end closed too, a writer still sending gets EPIPE.
    ::close(m_read);
    if (m_writer.joinable()) {
      m_writer.join();
    }
  }
  PipeFile(const PipeFile&) = delete;
  PipeFile& operator=(const PipeFile&) = delete;
  PipeFile(PipeFile&& other) = delete;
  PipeFile& operator=(PipeFile&&) = delete;

  // The name a program opens to read the pipe.
  [[nodiscard]] std::string path() const { return "/proc/self/fd/" + std::to_string(m_read); }

 private:
  template <typename Body>
  void start(Body body) {
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0) {
      return;
    }
    m_read = ends[0];
    m_write = ends[1];
    m_writer = std::thread([this, body = std::move(body)] {
      // A write with no reader left fails with EPIPE instead of ending the
      // test process; the blocked signal dies with this thread.
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
      body();
      ::close(m_write);
    });
  }

  bool writeAll(const std::string& bytes) const {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t written = ::write(m_write, bytes.data() + done, bytes.size() - done);
      if (written <= 0) {
        return false;
      }
      done += static_cast<std::size_t>(written);
    }
    return true;
  }

  int m_read = -1;
  int m_write = -1;
  std::thread m_writer;
};

}  // namespace spotsieve::test
