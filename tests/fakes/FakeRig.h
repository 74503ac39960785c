// SPDX-License-Identifier: GPL-3.0-or-later
// A radio in memory: it records what it was asked, fails when told to,
// and can hold a call until the test lets it go (a radio that does not
// answer). Its record is shared, so a test keeps it after the link has
// taken the rig.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "radio/Rig.h"

namespace spotsieve::test {

struct FakeRigRecord {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> calls;  // "open", "tune 14025.0 CW", "close"
  std::vector<TuneRequest> tunes;
  std::string openError;  // the next opens fail with it while set
  std::string tuneError;  // the next tunes fail with it while set
  bool held = false;      // a tune waits while set
  int made = 0;           // rigs the factory made
  bool opened = false;    // the rig is open now
  int holding = 0;        // tunes waiting now

  void release() {
    const std::lock_guard lock(mutex);
    held = false;
    changed.notify_all();
  }
  // Waits until a tune is being held; false when none came in time.
  bool waitUntilHolding(std::chrono::milliseconds deadline) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, deadline, [this] { return holding > 0; });
  }
  [[nodiscard]] std::vector<std::string> callList() {
    const std::lock_guard lock(mutex);
    return calls;
  }
};

class FakeRig final : public Rig {
 public:
  explicit FakeRig(std::shared_ptr<FakeRigRecord> record) : m_record(std::move(record)) {}

  std::string open() override {
    const std::lock_guard lock(m_record->mutex);
    m_record->calls.emplace_back("open");
    m_record->opened = m_record->openError.empty();
    return m_record->openError;
  }
  std::string tune(const TuneRequest& request) override {
    std::unique_lock lock(m_record->mutex);
    ++m_record->holding;
    m_record->changed.notify_all();
    m_record->changed.wait(lock, [this] { return !m_record->held; });
    --m_record->holding;
    m_record->calls.push_back("tune " + std::to_string(static_cast<long>(request.frequencyKhz * 10)) + ' ' +
                              request.mode);
    m_record->tunes.push_back(request);
    return m_record->tuneError;
  }
  void close() override {
    const std::lock_guard lock(m_record->mutex);
    m_record->calls.emplace_back("close");
    m_record->opened = false;
  }

 private:
  std::shared_ptr<FakeRigRecord> m_record;
};

// A factory of fake rigs that all share one record.
inline RigFactory fakeRigFactory(const std::shared_ptr<FakeRigRecord>& record) {
  return [record](const RigAddress&) -> std::unique_ptr<Rig> {
    {
      const std::lock_guard lock(record->mutex);
      ++record->made;
    }
    return std::make_unique<FakeRig>(record);
  };
}

}  // namespace spotsieve::test
