// The window's services as the window benchmarks give them: a real HTTP
// client against a local site that plays both sites, dialogs that are always
// cancelled, errors counted, the diagnostic log in a scratch folder, and the
// layout's start values.
#pragma once

#include "CoreRig.h"
#include "app/window/Tspotsieve.h"
#include "fakes/SpotSite.h"
#include "fakes/TempDir.h"

namespace spotsieve::bench {

inline WindowServices windowServices(HttpClient& http, CancelledDialogs& dialogs, CountedErrors& errors,
                                     const Clock& clock, SoundOutput& sound, const test::TempDir& dir,
                                     const test::SpotSite& site) {
  return WindowServices{.http = http,
                        .fileDialogs = dialogs,
                        .errorDisplay = errors,
                        .clock = clock,
                        .sound = sound,
                        .endProgram = {},
                        .diagnosticLogPath = dir.file("diagnostika.txt"),
                        .hosts = {site.host(), site.host(), site.host()},
                        .settingsPath = {},
                        .layout = {}};
}

}  // namespace spotsieve::bench
