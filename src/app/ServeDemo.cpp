// SPDX-License-Identifier: GPL-3.0-or-later
// The demo spot feed on its own: it serves both demo sites on a local port
// until SIGINT or SIGTERM, and prints what to put into the settings file to
// poll it.
#include "app/ServeDemo.h"

#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/StopSignals.h"
#include "base/EventLoop.h"
#include "demo/DemoFeed.h"
#include "demo/DemoMemberFile.h"

namespace spotsieve {

int runServeDemo(const CommandLine& line) {
  EventLoop loop;
  const StopSignals signals(loop);
  const auto file = findDemoMemberFile();
  const auto calls = file ? loadDemoMemberCalls(*file) : std::nullopt;
  if (!calls || calls->empty()) {
    std::cerr << "spotsieve: the demo member file " << kDemoMemberFileName
              << " is not installed with the program\n";
    return 2;
  }
  DemoFeedOptions feedOptions;
  feedOptions.memberCalls = *calls;
  DemoFeed feed(std::move(feedOptions));
  if (!feed.start(line.port)) {
    std::cerr << "spotsieve: the demo spot feed cannot listen on 127.0.0.1:" << line.port << '\n';
    return 2;
  }
  std::cout << "Demo spot feed on http://" << feed.firstHost() << "/\n"
            << "first site:  http://" << feed.firstHost() << "/html/last.html\n"
            << "second site: http://" << feed.secondHost() << "/top_250_ALL.html\n"
            << "demo members: " << file->string() << '\n'
            << "To poll it, put these lines into the settings file's [Sites] section:\n"
            << "first=" << feed.firstHost() << "\nsecond=" << feed.secondHost()
            << "\nsecond_start=" << feed.secondHost() << '\n'
            << "Ctrl+C ends the feed.\n"
            << std::flush;
  loop.stopRequested = [] { return StopSignals::stop().load(); };
  loop.run();
  feed.stop();
  return 0;
}

}  // namespace spotsieve
