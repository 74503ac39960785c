// The window-less runs with the real services: libcurl, SDL sound, the
// system clock, and SIGINT and SIGTERM ending the run after its current step.
#include "app/RunHeadless.h"

#include <csignal>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/DemoRun.h"
#include "app/Headless.h"
#include "app/HitLog.h"
#include "base/Clock.h"
#include "base/DiagnosticLog.h"
#include "base/EventLoop.h"
#include "base/SoundOutput.h"
#include "demo/DemoMemberFile.h"
#include "polling/SdlSoundOutput.h"
#include "settings/SettingsFile.h"
#include "sources/CurlHttpClient.h"

namespace spotsieve {

namespace {

// The state a signal handler may touch: the flag, and the loop it wakes
// (whose wake-up is a write(2), safe in a handler).
std::atomic<bool> g_stop{false};
std::atomic<EventLoop*> g_loop{nullptr};

extern "C" void requestStop(int) {
  g_stop = true;
  if (EventLoop* loop = g_loop.load()) {
    loop->wakeFromSignal();
  }
}

extern "C" void passBrokenPipe(int) {}

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = requestStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A reader that goes away (| head -1) makes the next write to standard
  // output fail with EPIPE, which the run acts on. Not ignored: an ignored
  // SIGPIPE would be handed on to every program started from here.
  struct sigaction pipe {};
  pipe.sa_handler = passBrokenPipe;
  sigemptyset(&pipe.sa_mask);
  sigaction(SIGPIPE, &pipe, nullptr);
}

class NoSound final : public SoundOutput {
 public:
  void beep(int, int) override {}
  void play(std::span<const std::uint8_t>) override {}
};

}  // namespace

int runHeadlessCommand(const CommandLine& options) {
  static_assert(std::atomic<bool>::is_always_lock_free);
  static_assert(std::atomic<EventLoop*>::is_always_lock_free);
  EventLoop loop;
  g_loop = &loop;
  struct Unhook {
    ~Unhook() { g_loop = nullptr; }
  } unhook;
  catchStopSignals();
  const DemoRun demo = options.demo ? startDemo(std::cerr) : DemoRun{};
  if (options.demo && !demo.feed) {
    return 2;
  }
  const CurlGlobal curl;
  CurlHttpClientOptions limits;
  limits.cancelled = [] { return g_stop.load(); };
  CurlHttpClient http(limits);
  const SystemClock clock;
  NoSound silence;
  SdlSoundOutput sdl;
  // Ctrl+C ends a sound in the middle (an alert can last a minute): the
  // loop wakes and the program cuts its alerts on the way out.
  SoundOutput& sound = options.noSound ? static_cast<SoundOutput&>(silence) : sdl;
  HeadlessServices services{.http = http,
                            .sound = sound,
                            .clock = clock,
                            .out = std::cout,
                            .err = std::cerr,
                            .loop = loop,
                            .stop = g_stop,
                            // A demo neither reads nor writes the user's settings.
                            .settingsPath = options.demo ? std::string() : settingsFilePath(),
                            .hosts = options.demo ? demo.hosts : SiteHosts{},
                            .layout = options.demo ? demo.layout() : FormValues{},
                            .diagnosticLogPath = DiagnosticLog::kDefaultPath,
                            // The demo's made-up hits stay out of the user's log.
                            .hitsLogPath = options.demo ? std::string() : hitsLogPath(),
                            .format = options.format,
                            .once = options.once};
  return runHeadless(services);
}

int runServeDemo(const CommandLine& options) {
  EventLoop loop;
  g_loop = &loop;
  struct Unhook {
    ~Unhook() { g_loop = nullptr; }
  } unhook;
  catchStopSignals();
  std::string problem;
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
  if (!feed.start(options.port)) {
    std::cerr << "spotsieve: the demo spot feed cannot listen on 127.0.0.1:" << options.port << '\n';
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
  loop.stopRequested = [] { return g_stop.load(); };
  loop.run();
  feed.stop();
  return 0;
}

}  // namespace spotsieve
