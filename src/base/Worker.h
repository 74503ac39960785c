// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the program's slow jobs (a download, the alerts) away from the event
// loop: one at a time, in the order given, each followed by its done step
// posted back to the loop. The loop's thread never waits for a job; to end
// one early, the job's own means are used (a download's cancel, the sound's
// interrupt), and the destructor then waits for it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace spotsieve {

class EventPoster;

// kThread: the jobs run on a thread of the worker's own. kInline: a job runs
// at once on the caller's thread and only its done step comes later, as an
// event; for tools that have nothing to wait for, and for tests.
enum class WorkerMode { kThread, kInline };

class Worker {
 public:
  using Mode = WorkerMode;

  // onThreadEnd runs on the worker's thread as it ends, for what a library
  // keeps per thread (SDL's error texts).
  explicit Worker(EventPoster& poster, Mode mode = Mode::kThread, std::function<void()> onThreadEnd = {});
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // job runs on the worker; done then runs on the loop's thread, unless the
  // worker has been destroyed by then.
  void submit(std::function<void()> job, std::function<void()> done);

 private:
  struct Job {
    std::function<void()> work;
    std::function<void()> done;
  };
  void runJobs();
  void finish(Job& job);

  EventPoster& m_poster;
  Mode m_mode;
  std::function<void()> m_onThreadEnd;
  // Lives as long as the worker: a done step posted before the worker went
  // away finds it gone and does nothing.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<Job> m_jobs;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace spotsieve
