// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as the program holds it while it runs: [Form], [Sites],
// [Spotsieve], [Rig] and [Relay] read once at start, [Sites] written at once when the
// Sites dialog is confirmed, everything written by Konec, and the window's
// position alone when the window closes any other way ([Rig] and [Relay]
// are never written). The formats of the sections are SettingsFile's,
// OwnSettings', RigSettings' and RelaySettings'.
#pragma once

#include <string>

#include "settings/IniFile.h"
#include "settings/OwnSettings.h"
#include "settings/RelaySettings.h"
#include "settings/RigSettings.h"
#include "settings/SettingsFile.h"
#include "sources/SiteHosts.h"

namespace spotsieve {

class SettingsStore {
 public:
  // Reads the file at path; an empty path stands for a run that keeps the
  // user's settings untouched (the demo): nothing is read or written. The
  // hosts given are the defaults of [Sites]; one that is no host gives way
  // to the built-in one. Such a run may still take [Rig] and [Relay] from
  // the user's file at relayPath, which is only read.
  SettingsStore(std::string path, const SiteHosts& givenHosts, const std::string& relayPath = {});

  [[nodiscard]] const std::string& path() const { return m_path; }
  [[nodiscard]] bool keepsFile() const { return !m_path.empty(); }
  // The [Form] values and the hosts as read at start (the defaults when
  // there is no file).
  [[nodiscard]] const StoredSettings& stored() const { return m_stored; }
  [[nodiscard]] const OwnSettings& own() const { return m_own; }
  // [Rig], read at start; never written.
  [[nodiscard]] const RigSettings& rig() const { return m_rig; }
  // [Relay], never written: Konec leaves the section as the user wrote it.
  [[nodiscard]] const RelaySettings& relay() const { return m_relay; }
  // The hosts in force: those read at start until the Sites dialog changes
  // them.
  [[nodiscard]] const SiteHosts& hosts() const { return m_hosts; }
  // Why the file found at start could not be read; empty when it could.
  [[nodiscard]] const std::string& unreadableReason() const { return m_unreadable; }

  // The Sites dialog's OK: the hosts take effect and [Sites] is written at
  // once (not at all without a file).
  [[nodiscard]] IniSaveResult saveSites(const SiteHosts& hosts);
  // Konec: the twelve [Form] values given, [Sites] only when the Sites
  // dialog changed it in this run (a hand edit made meanwhile is kept
  // otherwise), and [Spotsieve]. The file is read again just before it is
  // written and only these keys change in it.
  [[nodiscard]] IniSaveResult saveOnExit(const StoredSettings& form) const;

  // The window's changes to [Spotsieve], written by Konec with the rest.
  void setWindowPosition(WindowPosition position) { m_own.position = position; }
  void setStartPolling(bool on) { m_own.startPolling = on; }
  // The close box and the tray's quit save no settings, but the window's
  // place is kept: x and y are written and nothing else changes in the file
  // (nothing at all without a position or without a file).
  [[nodiscard]] IniSaveResult saveWindowPosition() const;

 private:
  // handEdited: where [Rig] and [Relay] come from (file, or the user's
  // file in a run that keeps none).
  SettingsStore(std::string path, const SiteHosts& givenHosts, const IniLoadResult& file,
                const IniFile& handEdited);

  std::string m_path;
  StoredSettings m_stored;
  OwnSettings m_own;
  RigSettings m_rig;
  RelaySettings m_relay;
  SiteHosts m_hosts;
  bool m_sitesChanged = false;
  std::string m_unreadable;
};

}  // namespace spotsieve
