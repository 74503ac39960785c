// SPDX-License-Identifier: GPL-3.0-or-later
// The cost line of a cycle (the format is described in the header).
#include "polling/CycleCost.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

namespace spotsieve {

namespace {

std::string passCost(const PassReport& pass, const char* site) {
  std::string text = std::string(site) + " site ";
  // A status of 0 with nothing fetched means no HTTP answer came at all, so the part stops there,
  // without bytes or connection.
  if (pass.status == 0 && !pass.fetched) {
    return text + "failed, no answer";
  }
  // A 304 answer is reported as unchanged before the fetched flag is looked at.
  if (pass.unchanged) {
    text += "unchanged (304)";
  } else {
    text += pass.fetched ? "new page" : "failed";
  }
  text += ", " + std::to_string(pass.bytesReceived) + " bytes, ";
  text += pass.connectionReused ? "kept connection" : "new connection";
  return text;
}

}  // namespace

std::string costLine(const CycleReport& cycle) {
  std::size_t total = 0;
  std::string parts;
  // The first site's part always precedes the second's; a pass that did not run adds no bytes and
  // no part, so with neither run the line is just "cost: 0 bytes".
  for (const auto& [pass, site] : {std::pair{&cycle.first, "first"}, std::pair{&cycle.second, "second"}}) {
    if (pass->ran) {
      total += pass->bytesReceived;
      parts += "; " + passCost(*pass, site);
    }
  }
  return "cost: " + std::to_string(total) + " bytes" + parts;
}

}  // namespace spotsieve
