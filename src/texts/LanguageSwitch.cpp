// SPDX-License-Identifier: GPL-3.0-or-later
// The step table of the language switch. What is not in it is never
// relabelled: the window's title, the language group itself, the items of
// the band groups but their first, the spot counts, "5 sec.", cbcekani's
// caption, the menu, the status lines and the lists.
#include "texts/LanguageSwitch.h"

#include <array>
#include <optional>

#include "texts/MessageTable.h"

namespace spotsieve {

namespace {

// row: the message row the caption or item takes; none: the About text.
struct Step {
  const char* control;
  int item;  // -1: the caption
  std::optional<MessageRow> row;
};

using enum MessageRow;
constexpr MessageRow kStartButtonRow = kUpdate;
constexpr const char* kStartButton = "startovacitlacitko";
constexpr std::optional<MessageRow> kAbout = std::nullopt;

constexpr std::array<Step, 32> kSteps = {{
    {"TabSheet1", -1, kClusterPage},
    {"TabSheet2", -1, kChoicePage},
    {"KOLPA", -1, kFirstSiteConfiguration},
    {"TabSheet4", -1, kSecondSiteConfiguration},
    {"TabSheet3", -1, kAboutPage},
    {"Label2", -1, kTestCallLabel},
    {"lkolpa", -1, kFirstSiteHost},
    {"lhamradio", -1, kSecondSiteHost},
    {"Button2", -1, kSaveTestCall},
    {kStartButton, -1, kStartButtonRow},
    {"kterycluster", -1, kWhichCluster},
    {"kterycluster", 0, kBothSites},
    {"Button3", -1, kEnd},
    {"panelzvuk", -1, kSoundSource},
    {"chzvuk", -1, kFromFile},
    {"chbeep", -1, kBeep},
    {"panelopak", -1, kSoundRepeat},
    {"panelopak", 0, kAtEveryDownload},
    {"panelopak", 1, kOnlyNewSpots},
    {"Label3", -1, kMemberFileLabel},
    {"Label4", -1, kWavFileLabel},
    {"Label1", -1, kPeriodLabel},
    {"lperioda", -1, kPeriodExample},
    {"Label7", -1, kTwoMinutes},
    {"rgkolpa", -1, kWhereToSearch},
    {"rgpasmo", -1, kWhereToSearch},
    {"rgkolikspotu", -1, kSpotCount},
    {"rgpasmo", 0, kAllBands},
    {"rgkolpa", 0, kAllBands},
    {"cbdiagnostika", -1, kPauseState},
    {"lpauza", -1, kTimer},
    {"lpokec", -1, kAbout},
}};

}  // namespace

std::vector<CaptionChange> languageCaptions(const MessageTable& messages, bool pollingStarted) {
  std::vector<CaptionChange> changes;
  changes.reserve(kSteps.size());
  for (const Step& step : kSteps) {
    if (step.row == kStartButtonRow && !pollingStarted) {
      continue;
    }
    changes.push_back({step.control, step.item, step.row ? messages.text(*step.row) : messages.about()});
  }
  return changes;
}

}  // namespace spotsieve
