// SPDX-License-Identifier: GPL-3.0-or-later
// QDesktopServices hands the URL to the desktop, which does not wait for the
// browser.
#include "app/window/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace spotsieve {

bool DesktopUrlOpener::open(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace spotsieve
