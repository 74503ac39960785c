// SPDX-License-Identifier: GPL-3.0-or-later
// One tune, made on the caller's thread: nothing else runs meanwhile.
#include "app/TuneCommand.h"

#include "app/RigTuning.h"
#include "radio/RigMode.h"
#include "settings/SettingsStore.h"

namespace spotsieve {

// Tunes with the model and port of the settings file's [Rig], in the mode rigModeFor picks from
// the asked mode and the frequency; any error text from open or tune ends in status 1.
int runTune(const TuneArguments& tune, const std::string& settingsPath, const RigFactory& newRig,
            std::ostream& out, std::ostream& err) {
  const SettingsStore settings(settingsPath, SiteHosts{});
  const RigSettings& rig = settings.rig();
  const TuneRequest request{.frequencyKhz = tune.frequencyKhz,
                            .mode = std::string(rigModeFor(tune.mode, tune.frequencyKhz))};
  // A null factory gives no radio, and the fixed text below takes the place of open's error.
  const std::unique_ptr<Rig> radio =
      newRig ? newRig(RigAddress{.model = rig.model, .port = rig.port}) : nullptr;
  std::string error = radio ? radio->open() : "no radio support in this program";
  if (error.empty()) {
    error = radio->tune(request);
  }
  // Close runs for any radio that was made, also after a failed open or tune.
  if (radio) {
    radio->close();
  }
  if (!error.empty()) {
    err << "spotsieve: cannot tune the radio: " << error << '\n';
    return 1;
  }
  out << "Tuned to " << tuneText(request) << '\n';
  return 0;
}

}  // namespace spotsieve
