// SPDX-License-Identifier: GPL-3.0-or-later
// main() for the tests that need a QApplication: the offscreen platform
// unless the environment names one.
#include <gtest/gtest.h>

#include <QApplication>

#include "fakes/OffscreenDefault.h"

int main(int argc, char** argv) {
  spotsieve::test::useOffscreenByDefault();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
