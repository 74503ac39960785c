// SPDX-License-Identifier: GPL-3.0-or-later
// The radio through Hamlib: any model it knows, on a serial device or, with
// model 2 (NET rigctl), through a rigctld the user runs.
#pragma once

#include <memory>
#include <string>

#include "radio/Rig.h"

struct s_rig;

namespace spotsieve {

// Hamlib's NET rigctl model: a rigctld at host:port.
inline constexpr int kNetRigctlModel = 2;
// How long Hamlib waits for an answer, and how often it asks again: a
// rigctld that accepts but never answers is given up on after about
// (retries + 1) times this.
inline constexpr int kRigTimeoutMs = 1500;
inline constexpr int kRigRetries = 0;

class HamlibRig final : public Rig {
 public:
  explicit HamlibRig(RigAddress address);
  ~HamlibRig() override;
  HamlibRig(const HamlibRig&) = delete;
  HamlibRig& operator=(const HamlibRig&) = delete;

  [[nodiscard]] std::string open() override;
  [[nodiscard]] std::string tune(const TuneRequest& request) override;
  void close() override;

 private:
  [[nodiscard]] std::string configure();

  RigAddress m_address;
  s_rig* m_rig = nullptr;
  bool m_open = false;
};

// The Hamlib rig of an address, as a RigFactory.
[[nodiscard]] std::unique_ptr<Rig> makeHamlibRig(const RigAddress& address);

// Hamlib's own messages go nowhere: the program says what failed itself.
void silenceHamlib();

}  // namespace spotsieve
