// SPDX-License-Identifier: GPL-3.0-or-later
// A demo run: the built-in spot feed started on a free local port, and the
// demo member file that ships with the program.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/FormControls.h"
#include "demo/DemoFeed.h"
#include "sources/SiteHosts.h"

namespace spotsieve {

inline constexpr int kDemoTrackBarPosition = 1;  // the shortest period, 5 s

struct DemoRun {
  std::unique_ptr<DemoFeed> feed;
  std::string memberFile;
  SiteHosts hosts;

  // The controls as a demo starts: the demo members, the shortest period
  // and the beeps on, so the first cycle is seen and heard.
  [[nodiscard]] FormValues layout() const;
};

// Finds the demo member file and starts the feed; on failure a line on err
// says why and the result holds no feed.
[[nodiscard]] DemoRun startDemo(std::ostream& err);

}  // namespace spotsieve
