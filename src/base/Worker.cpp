// SPDX-License-Identifier: GPL-3.0-or-later
// The worker's thread: started with the first job, it sleeps until a job or
// the end comes.
#include "base/Worker.h"

#include <utility>

#include "base/EventPoster.h"

namespace spotsieve {

Worker::Worker(EventPoster& poster, Mode mode, std::function<void()> onThreadEnd)
    : m_poster(poster), m_mode(mode), m_onThreadEnd(std::move(onThreadEnd)) {}

// The job in progress runs to its end before join returns; m_alive is reset only after that, so
// even that job's posted done step finds the worker gone.
Worker::~Worker() {
  {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_jobs.clear();  // jobs not begun are dropped
  }
  m_wake.notify_all();
  if (m_thread.joinable()) {
    m_thread.join();
  }
  m_alive.reset();
}

void Worker::submit(std::function<void()> job, std::function<void()> done) {
  Job next{std::move(job), std::move(done)};
  // Inline mode runs the job now but still posts done as an event, so done never runs inside
  // submit().
  if (m_mode == Mode::kInline) {
    finish(next);
    return;
  }
  {
    const std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(next));
    // The thread is made lazily, under the lock, so two submits cannot both start one.
    if (!m_thread.joinable()) {
      m_thread = std::thread([this] { runJobs(); });
    }
  }
  m_wake.notify_one();
}

void Worker::finish(Job& job) {
  if (job.work) {
    job.work();
  }
  // done is moved into the event, and only a weak pointer to m_alive goes with it.
  m_poster.post([alive = std::weak_ptr<bool>(m_alive), done = std::move(job.done)] {
    if (alive.lock() && done) {
      done();
    }
  });
}

void Worker::runJobs() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
      if (m_stopping) {
        break;
      }
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    // The job runs outside the lock, so submit() and the destructor are not held up by it.
    finish(job);
  }
  if (m_onThreadEnd) {
    m_onThreadEnd();
  }
}

}  // namespace spotsieve
