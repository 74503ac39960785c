// SPDX-License-Identifier: GPL-3.0-or-later
#include "polling/SpotNotice.h"

namespace spotsieve {

std::string spotNoticeLine(const SpotFacts& spot) {
  std::string line = spot.call;
  // The frequency and the mode each get a leading space only when they are not empty, so a missing
  // part leaves no double space.
  for (const std::string& part : {frequencyText(spot.frequencyKhz), spot.mode}) {
    if (!part.empty()) {
      line += ' ' + part;
    }
  }
  if (!spot.spotter.empty()) {
    line += " (de " + spot.spotter + ')';
  }
  return line;
}

std::string spotNoticeBody(const std::vector<SpotFacts>& spots, std::string_view moreFormat) {
  std::string body;
  for (std::size_t i = 0; i < spots.size() && i < kNoticeSpotLines; ++i) {
    body += (i == 0 ? "" : "\n") + spotNoticeLine(spots[i]);
  }
  // For example, 11 spots give 8 lines and then moreFormat with its first "%s" replaced by "3". A
  // format without "%s" becomes "+3".
  if (spots.size() > kNoticeSpotLines) {
    std::string more(moreFormat);
    const std::size_t at = more.find("%s");
    const std::string count = std::to_string(spots.size() - kNoticeSpotLines);
    if (at == std::string::npos) {
      more = "+" + count;
    } else {
      more.replace(at, 2, count);
    }
    body += '\n' + more;
  }
  return body;
}

std::vector<SpotFacts> spotsToTell(const std::vector<CycleHit>& hits, SpotMemory& told, std::time_t now) {
  std::vector<SpotFacts> spots;
  for (const CycleHit& hit : hits) {
    // The hits keep their order, and only those that rememberNew accepts are kept, so the notice
    // lists them as the cycle found them.
    if (told.rememberNew(hit.facts, now)) {
      spots.push_back(hit.facts);
    }
  }
  return spots;
}

}  // namespace spotsieve
