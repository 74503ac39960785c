// SPDX-License-Identifier: GPL-3.0-or-later
// The diagnostic log: nothing while off; exact line formats from a fixed
// clock; each start empties the file; a file that cannot be opened shows in
// the error line.
#include "base/DiagnosticLog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fakes/FakeMainView.h"
#include "fakes/FixedClock.h"
#include "fakes/TempDir.h"

namespace spotsieve {
namespace {

using test::FakeMainView;
using test::FixedClock;
using test::TempDir;

class DiagnosticLogTest : public ::testing::Test {
 protected:
  TempDir dir;
  FixedClock clock{FixedClock::local(2024, 3, 5, 7, 8, 9)};
  FakeMainView view;
  DiagnosticLog log{clock, view, dir.file("diagnostika.txt")};

  [[nodiscard]] std::string contents() const { return TempDir::read(log.path()); }
};

TEST_F(DiagnosticLogTest, OffWritesNothingAndTouchesNoControl) {
  DiagnosticLog unopenable(clock, view, dir.file("missing-dir/diagnostika.txt"));
  for (DiagnosticLog* each : {&log, &unopenable}) {
    each->startNewLog();
    each->WriteDiagnosticLine("zacina kuk");
  }
  EXPECT_FALSE(std::filesystem::exists(log.path()));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_EQ(view.error, "");
}

TEST_F(DiagnosticLogTest, StartLineThenTimeStampedLines) {
  log.setEnabled(true);
  log.startNewLog();
  clock.time += 3661;  // one hour, one minute and one second later
  log.WriteDiagnosticLine("zacina kuk");
  EXPECT_EQ(contents(),
            "spusteno 2024 March 05 07 08 09\n"
            "\n"
            "07 08 09: start diagnostiky\n"
            "08 09 10: zacina kuk\n");
  EXPECT_EQ(view.error, "");
}

TEST_F(DiagnosticLogTest, LinesAreWrittenWholeAndByteForByte) {
  log.setEnabled(true);
  // Longer than the 69 characters a line once had room for, with
  // Windows-1250 bytes and an embedded line break.
  const std::string text = std::string(100, 'x') +
                           " zav\xED"
                           "r\xE1me spojen\xED\nStatus odpov\xEC"
                           "di: 404";
  log.WriteDiagnosticLine(text);
  log.WriteDiagnosticLine("zavreno");
  EXPECT_EQ(contents(), "07 08 09: " + text + "\n07 08 09: zavreno\n");
}

TEST_F(DiagnosticLogTest, EachStartLeavesOnlyItsOwnRun) {
  log.setEnabled(true);
  log.startNewLog();
  log.WriteDiagnosticLine("first run");
  clock.time = FixedClock::local(2024, 12, 31, 23, 59, 58);
  log.startNewLog();
  log.WriteDiagnosticLine("second run");
  EXPECT_EQ(contents(),
            "spusteno 2024 December 31 23 59 58\n"
            "\n"
            "23 59 58: start diagnostiky\n"
            "23 59 58: second run\n");
}

TEST_F(DiagnosticLogTest, FileThatCannotBeOpenedShowsInTheErrorLine) {
  DiagnosticLog unopenable(clock, view, dir.file("missing-dir/diagnostika.txt"));
  unopenable.setEnabled(true);
  unopenable.WriteDiagnosticLine("zacina kuk");
  EXPECT_EQ(view.error, "neotevrena diagnostika");

  // The start line fails silently; the "start diagnostiky" line that follows
  // reports it.
  view.error.clear();
  unopenable.startNewLog();
  EXPECT_EQ(view.error, "neotevrena diagnostika");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace spotsieve
