// SPDX-License-Identifier: GPL-3.0-or-later
// Building a run's configuration, with the demo's rules.
#include "app/RunConfig.h"

#include "app/DemoRun.h"
#include "app/HitLog.h"
#include "base/StateLog.h"
#include "settings/SettingsFile.h"

namespace spotsieve {

std::optional<RunConfig> makeRunConfig(const CommandLine& line, DemoRun& demo, std::ostream& err) {
  RunConfig config{.demo = line.demo,
                   .sound = !line.noSound,
                   .format = line.format,
                   .once = line.once,
                   .quiet = line.quiet,
                   .verbose = line.verbose};
  if (!line.demo) {
    config.settingsPath = settingsFilePath();
    config.hitsLogPath = hitsLogPath();
    config.stateLogPath = stateLogPath();
    return config;
  }
  demo = startDemo(err);
  if (!demo.feed) {
    return std::nullopt;
  }
  // A demo polls its own feed with its own members and layout. It neither
  // reads nor writes the user's settings (but [Relay]), its made-up hits stay out of the
  // user's log, and its lines out of the user's state log.
  config.hosts = demo.hosts;
  // The relay is the user's to switch on, for a demo too: its feed then
  // carries the demo's spots to the user's logger.
  config.relaySettingsPath = settingsFilePath();
  config.layout = demo.layout();
  return config;
}

}  // namespace spotsieve
