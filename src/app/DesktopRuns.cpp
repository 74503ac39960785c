// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's runs in process (spotsieve-desktop).
#include "app/DesktopRuns.h"

#include <iostream>

#include "app/CommandLine.h"
#include "app/RunHeadless.h"
#include "app/RunWindow.h"
#include "app/TuneCommand.h"
#include "polling/SdlSoundOutput.h"
#include "radio/HamlibRig.h"
#include "settings/SettingsFile.h"
#include "sources/CurlHttpClient.h"

namespace spotsieve {

int runWindowMode(int argc, char* argv[], const CommandLine& line) {
  const CurlGlobal curl;  // libcurl is set up once, before any fetch
  return runWindow(argc, argv, line);
}

int runTuneMode(int /*argc*/, char* /*argv*/[], const CommandLine& line) {
  return runTune(line.tune, settingsFilePath(), makeHamlibRig, std::cout, std::cerr);
}

int runHeadlessMode(int /*argc*/, char* /*argv*/[], const CommandLine& line) {
  SdlSoundOutput alerts;
  return runHeadlessCommand(line, &alerts);
}

}  // namespace spotsieve
