// SPDX-License-Identifier: GPL-3.0-or-later
// What the state log says of the sites: why a site failed, when the reason
// is new, and that it works again once it does; nothing while all is well
// or the reason stays the same, so a site that is down for a day costs two
// lines, not one a cycle.
#pragma once

#include <functional>
#include <string>

#include "polling/PollingCycle.h"

namespace spotsieve {

class MessageTable;

class SiteProblemLog {
 public:
  // Given each line (UTF-8), e.g. "first site: host not found".
  using Write = std::function<void(const std::string& line)>;

  explicit SiteProblemLog(Write write) : m_write(std::move(write)) {}

  void record(const CycleReport& cycle, const MessageTable& messages);

 private:
  void recordPass(const PassReport& pass, SpotList list, const MessageTable& messages, std::string& last);

  Write m_write;
  // The reason last written for each site; empty while it works.
  std::string m_first;
  std::string m_second;
};

}  // namespace spotsieve
