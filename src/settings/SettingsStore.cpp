// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file read once and written back section by section.
#include "settings/SettingsStore.h"

#include <utility>

namespace spotsieve {

namespace {

// Without a path nothing is stored: every value is its default.
IniLoadResult readFile(const std::string& path) {
  // An empty path gives a default-constructed result, so loadIniFile is never asked to open a file
  // without a name.
  return path.empty() ? IniLoadResult{} : loadIniFile(path);
}

// Each host that validHostOr rejects gives way to its own built-in host; note that secondStart
// falls back to kSecondSiteAltHost, not to kSecondSiteHost.
SiteHosts validHosts(const SiteHosts& given) {
  return SiteHosts{validHostOr(given.first, kFirstSiteHost), validHostOr(given.second, kSecondSiteHost),
                   validHostOr(given.secondStart, kSecondSiteAltHost)};
}

// Nothing to write is a write that succeeded.
IniSaveResult nothingWritten() {
  return IniSaveResult{.ok = true, .message = {}};
}

}  // namespace

// The main file is read once here. relayPath is read only when path is empty; otherwise an empty
// IniFile is passed, and [Rig] and [Relay] come from the main file.
SettingsStore::SettingsStore(std::string path, const SiteHosts& givenHosts, const std::string& relayPath)
    : SettingsStore(path, givenHosts, readFile(path), path.empty() ? readFile(relayPath).ini : IniFile{}) {}

SettingsStore::SettingsStore(std::string path, const SiteHosts& givenHosts, const IniLoadResult& file,
                             const IniFile& handEdited)
    : m_path(std::move(path)),
      m_stored(readSettings(file.ini, validHosts(givenHosts))),
      m_own(readOwnSettings(file.ini)),
      m_rig(readRigSettings(m_path.empty() ? handEdited : file.ini)),
      m_relay(readRelaySettings(m_path.empty() ? handEdited : file.ini)),
      m_hosts(m_stored.sites) {
  // The reason is kept only when the load result forbids overwriting the file.
  if (!file.mayOverwrite()) {
    m_unreadable = file.reason;
  }
}

IniSaveResult SettingsStore::saveSites(const SiteHosts& hosts) {
  // The hosts take effect and are marked changed even without a file, so the session uses them and
  // a later saveOnExit writes [Sites].
  m_hosts = hosts;
  m_sitesChanged = true;
  if (!keepsFile()) {
    return nothingWritten();
  }
  return updateIniFile(m_path, [this](IniFile& ini) { return writeSiteSettings(ini, m_hosts); });
}

IniSaveResult SettingsStore::saveOnExit(const StoredSettings& form) const {
  if (!keepsFile()) {
    return nothingWritten();
  }
  return updateIniFile(m_path, [this, &form](IniFile& ini) {
    // && stops at the first section that fails to write. [Sites] is rewritten only after
    // saveSites, so a hand edit to it survives otherwise.
    return writeFormSettings(ini, form) && (!m_sitesChanged || writeSiteSettings(ini, m_hosts)) &&
           writeOwnSettings(ini, m_own);
  });
}

IniSaveResult SettingsStore::saveWindowPosition() const {
  // Without a stored position there is nothing to write.
  if (!keepsFile() || !m_own.position) {
    return nothingWritten();
  }
  return updateIniFile(m_path, [this](IniFile& ini) { return writeWindowPosition(ini, m_own.position); });
}

}  // namespace spotsieve
