// SPDX-License-Identifier: GPL-3.0-or-later
// The settings report. The values are the ones the controls would take
// after clamping; the URLs follow the handlers' rules: a band group's
// handler runs only when the stored item differs from the layout's, and
// the second site's address takes the number of spots in force when that
// handler runs, which is the layout's, since the spot count is applied
// after the band.
#include "app/ShowSettings.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "app/FormControls.h"
#include "settings/SettingsFile.h"
#include "sources/SiteUrls.h"

namespace spotsieve {

void showSettings(const std::string& path, std::ostream& out) {
  std::error_code error;
  const bool exists = !path.empty() && std::filesystem::exists(path, error);
  const StoredSettings stored = loadSettingsFile(path, SiteHosts{});
  StoredSettings s = appliedSettings(stored);
  s.jazyk = std::max(s.jazyk, 0);  // a language below 0 is taken as Czech

  const FormValues layout;
  SiteUrls urls(s.sites);
  if (s.rgkolpa != layout.rgkolpa && s.rgkolpa >= 0) {
    urls.zmenamodu(s.rgkolpa);
  }
  if (s.rgpasmo != layout.rgpasmo && s.rgpasmo >= 0) {
    urls.rgpasmoClick(s.rgpasmo, layout.rgkolikspotu);
  }

  out << "file=" << path << '\n'
      << "exists=" << (exists ? 1 : 0) << '\n'
      << "kterycluster=" << s.kterycluster << '\n'
      << "chzvuk=" << (s.chzvuk ? 1 : 0) << '\n'
      << "chbeep=" << (s.chbeep ? 1 : 0) << '\n'
      << "panelopak=" << s.panelopak << '\n'
      << "eddig=" << s.eddig << '\n'
      << "edwav=" << s.edwav << '\n'
      << "tb1=" << s.tb1 << '\n'
      << "rgkolpa=" << s.rgkolpa << '\n'
      << "rgpasmo=" << s.rgpasmo << '\n'
      << "rgkolikspotu=" << s.rgkolikspotu << '\n'
      << "jazyk=" << s.jazyk << '\n'
      << "pauza=" << (s.pauza ? 1 : 0) << '\n'
      << "sites.first=" << s.sites.first << '\n'
      << "sites.second=" << s.sites.second << '\n'
      << "sites.second_start=" << s.sites.secondStart << '\n'
      << "url.first=" << urls.firstSiteUrl() << '\n'
      << "url.second=" << urls.secondSiteUrl() << '\n';
}

}  // namespace spotsieve
