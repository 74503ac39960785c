// SPDX-License-Identifier: GPL-3.0-or-later
// The window's services as tests and benchmarks give them: the parts they
// pass, the diagnostic log in a scratch folder, nothing that ends the
// process, and the layout's start values. No settings file unless one is
// named, no log of hits.
#pragma once

#include <string>
#include <utility>

#include "app/window/Tspotsieve.h"
#include "fakes/TempDir.h"

namespace spotsieve::test {

inline WindowServices scratchWindowServices(HttpClient& http, FileDialogs& dialogs, ErrorDisplay& errors,
                                            const Clock& clock, SoundOutput& sound, const TempDir& dir,
                                            SiteHosts hosts = {}, std::string settingsPath = {}) {
  return WindowServices{.http = http,
                        .fileDialogs = dialogs,
                        .errorDisplay = errors,
                        .clock = clock,
                        .sound = sound,
                        .endProgram = {},
                        .config = RunConfig{.settingsPath = std::move(settingsPath),
                                            .hosts = std::move(hosts),
                                            .diagnosticLogPath = dir.file("diagnostika.txt")}};
}

}  // namespace spotsieve::test
