// Putting the program's services together.
#include "app/ProgramServices.h"

#include <utility>

namespace spotsieve {

ProgramServices programServices(const RunConfig& config, ProgramParts parts) {
  return ProgramServices{.http = parts.http,
                         .fileDialogs = parts.fileDialogs,
                         .errorDisplay = parts.errorDisplay,
                         .clock = parts.clock,
                         .sound = parts.sound,
                         .events = parts.events,
                         .timer1 = parts.timer1,
                         .timer2 = parts.timer2,
                         .view = parts.view,
                         .controls = parts.controls,
                         .endProgram = std::move(parts.endProgram),
                         .diagnosticLogPath = config.diagnosticLogPath,
                         .hosts = config.hosts,
                         .settingsPath = config.settingsPath,
                         .demo = config.demo,
                         .hitsLogPath = config.hitsLogPath,
                         .notifier = parts.notifier,
                         .workMode = parts.workMode,
                         .newHttpClient = std::move(parts.newHttpClient)};
}

}  // namespace spotsieve
