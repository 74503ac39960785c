// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a demo run.
#include "app/DemoRun.h"

#include "demo/DemoMemberFile.h"

#include <ostream>

namespace spotsieve {

FormValues DemoRun::layout() const {
  FormValues values;
  values.eddig = memberFile;
  values.tb1 = kDemoTrackBarPosition;
  values.chbeep = true;
  return values;
}

// Each early return leaves run as constructed: no feed, an empty memberFile and default hosts.
DemoRun startDemo(std::ostream& err) {
  DemoRun run;
  const auto file = findDemoMemberFile();
  if (!file) {
    err << "spotsieve: the demo member file " << kDemoMemberFileName
        << " is not installed with the program\n";
    return run;
  }
  auto calls = loadDemoMemberCalls(*file);
  // A file that loads but lists no callsigns fails the same way as a file that cannot be read.
  if (!calls || calls->empty()) {
    err << "spotsieve: the demo member file " << file->string() << " holds no members\n";
    return run;
  }
  DemoFeedOptions options;
  options.memberCalls = std::move(*calls);
  auto feed = std::make_unique<DemoFeed>(std::move(options));
  if (!feed->start()) {
    err << "spotsieve: the demo spot feed cannot listen on 127.0.0.1\n";
    return run;
  }
  run.memberFile = file->string();
  run.hosts = SiteHosts{feed->firstHost(), feed->secondHost(), feed->secondHost()};
  // The feed is moved in only after the hosts are read from it, since after the move feed is null.
  run.feed = std::move(feed);
  return run;
}

}  // namespace spotsieve
