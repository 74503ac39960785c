// SPDX-License-Identifier: GPL-3.0-or-later
// Putting the program's services together.
#include "app/ProgramServices.h"

#include <utility>

namespace spotsieve {

ProgramServices programServices(const RunConfig& config, ProgramParts parts) {
  return ProgramServices{std::move(parts), config.diagnosticLogPath, config.hosts,       config.settingsPath,
                         config.demo,      config.relaySettingsPath, config.hitsLogPath, config.stateLogPath};
}

}  // namespace spotsieve
