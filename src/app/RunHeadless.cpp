// SPDX-License-Identifier: GPL-3.0-or-later
// The headless run with the real services: libcurl, the sound output given,
// the system clock, and SIGINT and SIGTERM ending the run after its current
// step.
#include "app/RunHeadless.h"

#include <iostream>

#include "app/CommandLine.h"
#include "app/DemoRun.h"
#include "app/Headless.h"
#include "app/RunConfig.h"
#include "app/StopSignals.h"
#include "base/Clock.h"
#include "base/EventLoop.h"
#include "base/SoundOutput.h"
#include "sources/CurlHttpClient.h"

namespace spotsieve {

namespace {

class NoSound final : public SoundOutput {
 public:
  void beep(int, int) override {}
  void play(std::span<const std::uint8_t>) override {}
};

}  // namespace

int runHeadlessCommand(const CommandLine& line, SoundOutput* alerts) {
  EventLoop loop;
  const StopSignals signals(loop);
  DemoRun demo;
  std::optional<RunConfig> config = makeRunConfig(line, demo, std::cerr);
  if (!config) {
    return 2;
  }
  const CurlGlobal curl;
  CurlHttpClientOptions limits;
  limits.cancelled = [] { return StopSignals::stop().load(); };
  CurlHttpClient http(limits);
  CurlHttpClient secondSiteHttp(limits);
  const SystemClock clock;
  NoSound silence;
  // Ctrl+C ends a sound in the middle (an alert can last a minute): the
  // loop wakes and the program cuts its alerts on the way out.
  SoundOutput& sound = config->sound && alerts != nullptr ? *alerts : silence;
  HeadlessServices services{.http = http,
                            .secondSiteHttp = &secondSiteHttp,
                            .sound = sound,
                            .clock = clock,
                            .out = std::cout,
                            .err = std::cerr,
                            .loop = loop,
                            .stop = StopSignals::stop(),
                            .config = std::move(*config)};
  return runHeadless(services);
}

}  // namespace spotsieve
