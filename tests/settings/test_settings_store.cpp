// SPDX-License-Identifier: GPL-3.0-or-later
// The settings as the program holds them: read once, [Sites] written at once
// by the Sites dialog, and Konec writing [Sites] only when the dialog
// changed it in this run.
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/TempDir.h"

namespace spotsieve {
namespace {

using test::TempDir;

// kGiven are the hosts handed to the store at start. kTyped are hosts as passed to saveSites.
const SiteHosts kGiven{"first.example", "second.example", "alt.second.example"};
const SiteHosts kTyped{"dx.example.org:8080", "www.example.net", "start.example.net"};

// kFile holds one key in [Form], one host in [Sites] and two [Spotsieve] keys, so each section the
// store reads has a value to check.
constexpr const char* kFile =
    "[Form]\neddig=clenove.dip\n[Sites]\nfirst=spots.test\n[Spotsieve]\nhits_log=0\ntray=1\n";

// The constructor reads the file once, so rewriting it afterwards changes nothing the store
// reports. Hosts missing from [Sites] come from kGiven. hits_log and tray map to hitsLog and
// minimizeToTray. An empty unreadableReason means the file loaded.
TEST(SettingsStoreTest, ReadsEachSectionOnceAtStart) {
  TempDir dir;
  const std::string path = dir.write("spotsieve.ini", kFile);
  const SettingsStore store(path, kGiven);
  // Changes after the start are not read: the file was read once.
  dir.write("spotsieve.ini", "[Form]\neddig=jiny.dip\n");

  EXPECT_EQ(store.stored().eddig, "clenove.dip");
  EXPECT_EQ(store.hosts(), (SiteHosts{"spots.test", "second.example", "alt.second.example"}));
  EXPECT_FALSE(store.own().hitsLog);
  EXPECT_TRUE(store.own().minimizeToTray);
  EXPECT_TRUE(store.unreadableReason().empty());
}

// SiteHosts{} equals the built-in hosts here. Given hosts that isValidHost rejects end up as
// those.
TEST(SettingsStoreTest, GivenHostsThatAreNoHostsGiveWayToTheBuiltInOnes) {
  const SettingsStore store(std::string(), SiteHosts{"no host", "", "a/b"});
  EXPECT_EQ(store.hosts(), SiteHosts{});
}

// Without a saveSites in this run, saveOnExit leaves [Sites] as the file now has it: the hand edit
// survives and no second= is added. [Form] and [Spotsieve] are written from the values the store
// holds.
TEST(SettingsStoreTest, KonecKeepsAHandEditOfSitesWhenTheDialogChangedNothing) {
  TempDir dir;
  const std::string path = dir.write("spotsieve.ini", kFile);
  const SettingsStore store(path, kGiven);
  dir.write("spotsieve.ini", "[Sites]\nfirst=edited.test\n");

  ASSERT_TRUE(store.saveOnExit(store.stored()).ok);

  const std::string saved = TempDir::read(path);
  EXPECT_NE(saved.find("first=edited.test"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("second="), std::string::npos) << saved;
  EXPECT_NE(saved.find("eddig=clenove.dip"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[Spotsieve]\nhits_log=0\ntray=1"), std::string::npos) << saved;
}

// saveSites writes [Sites] at once, as a second store on the same path shows. Because the dialog
// changed [Sites], saveOnExit later writes kTyped again over a hand edit.
TEST(SettingsStoreTest, TheSitesDialogWritesSitesAtOnceAndKonecAgain) {
  TempDir dir;
  const std::string path = dir.write("spotsieve.ini", kFile);
  SettingsStore store(path, kGiven);

  ASSERT_TRUE(store.saveSites(kTyped).ok);
  EXPECT_EQ(store.hosts(), kTyped);
  EXPECT_EQ(SettingsStore(path, kGiven).hosts(), kTyped);

  // A hand edit after the dialog's OK is overwritten by Konec: the dialog
  // changed [Sites] in this run.
  dir.write("spotsieve.ini", "[Sites]\nfirst=edited.test\n");
  ASSERT_TRUE(store.saveOnExit(store.stored()).ok);
  EXPECT_EQ(SettingsStore(path, kGiven).hosts(), kTyped);
}

// Without a path keepsFile is false, and every save reports success. The hosts from saveSites
// still take effect in the store.
TEST(SettingsStoreTest, WithoutAPathTheHostsTakeEffectAndNoSaveFails) {
  SettingsStore store(std::string(), kGiven);
  EXPECT_FALSE(store.keepsFile());

  EXPECT_TRUE(store.saveSites(kTyped).ok);
  EXPECT_EQ(store.hosts(), kTyped);
  EXPECT_TRUE(store.saveOnExit(store.stored()).ok);
}

// start_polling, x and y in [Spotsieve] are read with readInteger's rules, so y=0x40 gives 64.
// saveOnExit rewrites those same lines, so [After] stays behind them.
TEST(SettingsStoreTest, ThePlaceAndStartPollingAreReadAndKonecWritesThemAfterTheOtherKeys) {
  TempDir dir;
  const std::string path =
      dir.write("spotsieve.ini", std::string(kFile) + "start_polling=1\nx=-1200\ny=0x40\n[After]\nkeep=1\n");
  SettingsStore store(path, kGiven);
  EXPECT_TRUE(store.own().startPolling);
  EXPECT_EQ(store.own().position, (WindowPosition{.x = -1200, .y = 64}));

  store.setStartPolling(false);
  store.setWindowPosition(WindowPosition{.x = 310, .y = 42});
  ASSERT_TRUE(store.saveOnExit(store.stored()).ok);

  const std::string saved = TempDir::read(path);
  EXPECT_NE(saved.find("[Spotsieve]\nhits_log=0\ntray=1\nstart_polling=0\nx=310\ny=42\n[After]\nkeep=1\n"),
            std::string::npos)
      << saved;
}

// A place needs both coordinates as numbers, so a y that is no number makes position nullopt.
// saveOnExit then keeps the x and y lines as they are and appends hits_log and tray. It writes no
// start_polling, since the setting is off and absent from the file.
TEST(SettingsStoreTest, WithoutAPlaceKonecWritesNoCoordinatesAndNoSwitchThatWasNeverOn) {
  TempDir dir;
  const std::string path = dir.write("spotsieve.ini", "[Spotsieve]\nx=12\ny=no number\n");
  const SettingsStore store(path, kGiven);
  // Half a place is no place.
  EXPECT_EQ(store.own().position, std::nullopt);

  ASSERT_TRUE(store.saveOnExit(store.stored()).ok);
  // Nor start_polling while it is off and not in the file.
  const std::string saved = TempDir::read(path);
  EXPECT_EQ(saved.find("[Spotsieve]\nx=12\ny=no number\nhits_log=1\ntray=0\n\n[Form]\n"), 0u) << saved;
  EXPECT_EQ(saved.find("start_polling"), std::string::npos) << saved;
}

// saveWindowPosition writes nothing while the position equals the one read, even after
// setStartPolling. After a move it rewrites only x and y and still adds no start_polling.
TEST(SettingsStoreTest, ClosingWithoutKonecWritesThePlaceAndNothingElse) {
  TempDir dir;
  const std::string before = std::string(kFile) + "x=5\ny=6\n";
  const std::string path = dir.write("spotsieve.ini", before);
  SettingsStore store(path, kGiven);
  store.setStartPolling(true);
  ASSERT_TRUE(store.saveWindowPosition().ok);
  // The place did not change: the file is as it was, byte for byte.
  EXPECT_EQ(TempDir::read(path), before);

  store.setWindowPosition(WindowPosition{.x = 700, .y = 80});
  ASSERT_TRUE(store.saveWindowPosition().ok);
  EXPECT_EQ(TempDir::read(path), std::string(kFile) + "x=700\ny=80\n");
}

// With no position read, saveWindowPosition leaves the file untouched. Without a path it succeeds
// even after a position is set.
TEST(SettingsStoreTest, ClosingWithoutAPlaceOrAFileWritesNothing) {
  TempDir dir;
  const std::string path = dir.write("spotsieve.ini", kFile);
  const SettingsStore store(path, kGiven);
  ASSERT_TRUE(store.saveWindowPosition().ok);
  EXPECT_EQ(TempDir::read(path), kFile);

  SettingsStore none(std::string(), kGiven);
  none.setWindowPosition(WindowPosition{.x = 1, .y = 2});
  EXPECT_TRUE(none.saveWindowPosition().ok);
}

}  // namespace
}  // namespace spotsieve
