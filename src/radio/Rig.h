// SPDX-License-Identifier: GPL-3.0-or-later
// The radio as the program uses it: opened once, tuned to a frequency and
// perhaps a mode, closed. Every call may block for seconds (a serial port,
// a rigctld on another host), so only a RigLink's worker calls them.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace spotsieve {

// Where a tune puts the radio. mode is a Hamlib mode name ("CW", "USB",
// "PKTUSB"); empty keeps the radio's mode.
struct TuneRequest {
  double frequencyKhz = 0;
  std::string mode;

  friend bool operator==(const TuneRequest&, const TuneRequest&) = default;
};

// Which radio and where: a Hamlib model number and its port (host:port for
// a rigctld, a device path for a radio on a serial line).
struct RigAddress {
  int model = 0;
  std::string port;
};

class Rig {
 public:
  virtual ~Rig() = default;
  // Each returns why it failed (English), empty when it worked.
  [[nodiscard]] virtual std::string open() = 0;
  [[nodiscard]] virtual std::string tune(const TuneRequest& request) = 0;
  // Closing an unopened rig does nothing.
  virtual void close() = 0;
};

// Makes the rig of an address; the program's entry gives the Hamlib one,
// tests a fake.
using RigFactory = std::function<std::unique_ptr<Rig>(const RigAddress& address)>;

}  // namespace spotsieve
