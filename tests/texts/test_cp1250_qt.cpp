// SPDX-License-Identifier: GPL-3.0-or-later
// Our Windows-1250 table checked byte by byte against Qt's own decoder and
// encoder for the code page.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <set>
#include <string>

#include "texts/Cp1250.h"

namespace spotsieve {
namespace {

TEST(Cp1250AgainstQt, AllBytesDecodeAlikeExceptTheUnassignedOnes) {
  std::set<int> differing;
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    QStringDecoder decoder("windows-1250");
    ASSERT_TRUE(decoder.isValid());
    const QString theirs = decoder.decode(QByteArray(byte.data(), 1));
    const QString ours = QString::fromStdString(cp1250ToUtf8(byte));
    if (theirs != ours) {
      differing.insert(b);
    }
  }
  // Qt passes the five unassigned bytes through as C1 controls; we show the
  // replacement character for them, because no text of ours uses them.
  EXPECT_EQ(differing, (std::set<int>{0x81, 0x83, 0x88, 0x90, 0x98}));
}

TEST(Cp1250AgainstQt, AllAssignedCharactersEncodeAlike) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = cp1250ToUtf8(byte);
    if (utf8 == "\xEF\xBF\xBD") {
      continue;
    }
    SCOPED_TRACE(b);
    QStringEncoder encoder("windows-1250");
    const QByteArray theirs = encoder.encode(QString::fromStdString(utf8));
    EXPECT_FALSE(encoder.hasError());
    EXPECT_EQ(theirs.toStdString(), byte);
    EXPECT_EQ(utf8ToCp1250(utf8), byte);
  }
}

}  // namespace
}  // namespace spotsieve
