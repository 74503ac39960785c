// The [Spotsieve] keys, read and written in one place.
#include "settings/OwnSettings.h"

namespace spotsieve {

namespace {
constexpr std::string_view kHitsLogKey = "hits_log";
constexpr std::string_view kTrayKey = "tray";
}  // namespace

OwnSettings readOwnSettings(const IniFile& ini) {
  const OwnSettings defaults;
  OwnSettings own;
  own.hitsLog = ini.readBool(kProgramSection, kHitsLogKey, defaults.hitsLog);
  own.minimizeToTray = ini.readBool(kProgramSection, kTrayKey, defaults.minimizeToTray);
  return own;
}

bool writeOwnSettings(IniFile& ini, const OwnSettings& own) {
  return ini.writeBool(kProgramSection, kHitsLogKey, own.hitsLog) &&
         ini.writeBool(kProgramSection, kTrayKey, own.minimizeToTray);
}

}  // namespace spotsieve
