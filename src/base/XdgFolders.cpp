// SPDX-License-Identifier: GPL-3.0-or-later
// The XDG folders: the variable when it is absolute (a relative one is to be
// ignored, the rules say), else the default under the home folder.
#include "base/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace spotsieve {

namespace {

// Only an absolute value counts; null and a relative one such as "cfg" are refused.
bool usableFolder(const char* folder) {
  return folder != nullptr && folder[0] == '/';
}

const char* variableOf(XdgFolder folder) {
  switch (folder) {
    case XdgFolder::kConfig:
      return "XDG_CONFIG_HOME";
    case XdgFolder::kData:
      return "XDG_DATA_HOME";
    case XdgFolder::kState:
      return "XDG_STATE_HOME";
  }
  return "";
}

const char* defaultUnderHome(XdgFolder folder) {
  switch (folder) {
    case XdgFolder::kConfig:
      return "/.config";
    case XdgFolder::kData:
      return "/.local/share";
    case XdgFolder::kState:
      return "/.local/state";
  }
  return "";
}

// A lone "/" is kept: "/home/u//" becomes "/home/u", and "///" becomes "/".
std::string withoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  return folder;
}

// A service started without HOME (cron, a system unit) still has a home.
std::string homeFromPasswordDatabase() {
  // sysconf gives -1 when the system sets no limit, and then 16384 bytes are used.
  const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      !usableFolder(found->pw_dir)) {
    return {};
  }
  return found->pw_dir;
}

}  // namespace

std::string xdgFolderFrom(XdgFolder folder, const char* xdgValue, const char* home) {
  if (usableFolder(xdgValue)) {
    return withoutTrailingSlashes(xdgValue);
  }
  if (usableFolder(home)) {
    std::string base = withoutTrailingSlashes(home);
    // A home of "/" gives "/.config" and not "//.config".
    if (base == "/") {
      base.clear();
    }
    return base + defaultUnderHome(folder);
  }
  return {};
}

std::string programFileFrom(XdgFolder folder, std::string_view name, const char* xdgValue, const char* home) {
  std::string base = xdgFolderFrom(folder, xdgValue, home);
  if (base.empty()) {
    return {};
  }
  // An XDG value of "/" gives "/spotsieve/name"; "/var/st/" gives "/var/st/spotsieve/name" once
  // its slash is dropped.
  if (base != "/") {
    base += '/';
  }
  return base + std::string(kProgramFolderName) + '/' + std::string(name);
}

std::string programFile(XdgFolder folder, std::string_view name) {
  const char* xdgValue = std::getenv(variableOf(folder));
  std::string path = programFileFrom(folder, name, xdgValue, std::getenv("HOME"));
  // The retry passes no XDG value, since a usable one would already have given a path; only HOME
  // was lacking.
  if (path.empty()) {
    const std::string home = homeFromPasswordDatabase();
    path = programFileFrom(folder, name, nullptr, home.empty() ? nullptr : home.c_str());
  }
  return path;
}

}  // namespace spotsieve
