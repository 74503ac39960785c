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

const SiteHosts kGiven{"first.example", "second.example", "alt.second.example"};
const SiteHosts kTyped{"dx.example.org:8080", "www.example.net", "start.example.net"};

constexpr const char* kFile =
    "[Form]\neddig=clenove.dip\n[Sites]\nfirst=spots.test\n[Spotsieve]\nhits_log=0\ntray=1\n";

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

TEST(SettingsStoreTest, GivenHostsThatAreNoHostsGiveWayToTheBuiltInOnes) {
  const SettingsStore store(std::string(), SiteHosts{"no host", "", "a/b"});
  EXPECT_EQ(store.hosts(), SiteHosts{});
}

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

TEST(SettingsStoreTest, WithoutAPathTheHostsTakeEffectAndNoSaveFails) {
  SettingsStore store(std::string(), kGiven);
  EXPECT_FALSE(store.keepsFile());

  EXPECT_TRUE(store.saveSites(kTyped).ok);
  EXPECT_EQ(store.hosts(), kTyped);
  EXPECT_TRUE(store.saveOnExit(store.stored()).ok);
}

}  // namespace
}  // namespace spotsieve
