// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's offscreen platform unless the environment names another: the window
// tests and benchmarks run without a display. Call before the QApplication
// is made.
#pragma once

#include <QtGlobal>

namespace spotsieve::test {

inline void useOffscreenByDefault() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_OFFSCREEN_NO_GLX")) {
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
  }
}

}  // namespace spotsieve::test
