// SPDX-License-Identifier: GPL-3.0-or-later
// The relay fed from the program's cycles: each new member spot goes to the
// users once, as its spot line, however often the sites list it (both
// sites, or again later); the same rule as the log of hits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "polling/PollingCycle.h"
#include "relay/RelayServer.h"
#include "sources/SpotMemory.h"

namespace spotsieve {

// The spot lines of a cycle's new hits not among those in sent, first site
// first; each is remembered in sent.
[[nodiscard]] std::vector<std::string> newSpotLines(const CycleReport& cycle, SpotMemory& sent);

class RelayFeed {
 public:
  explicit RelayFeed(RelayOptions options) : m_server(std::move(options)) {}

  // Listens; returns why it cannot, or an empty text.
  [[nodiscard]] std::string start() { return m_server.start(); }
  [[nodiscard]] std::uint16_t port() const { return m_server.port(); }

  // A cycle's report, as a cycle listener: the lines are handed to the
  // server's thread, nothing here waits for a user.
  void take(const CycleReport& cycle) { m_server.send(newSpotLines(cycle, m_sent)); }

 private:
  RelayServer m_server;
  SpotMemory m_sent;
};

}  // namespace spotsieve
