// The step table of the language switch. What is not in it is never
// relabelled: the window's title, the language group itself, the items of
// the band groups but their first, the spot counts, "5 sec.", cbcekani's
// caption, the menu, the status lines and the lists.
#include "texts/LanguageSwitch.h"

#include <array>

#include "texts/MessageTable.h"

namespace spotsieve {

namespace {

struct Step {
  const char* control;
  int item;  // -1: the caption
  int row;   // 0: the About text
};

constexpr int kStartButtonRow = MessageRow::kUpdate;
constexpr const char* kStartButton = "startovacitlacitko";

constexpr std::array<Step, 32> kSteps = {{
    {"TabSheet1", -1, 2},     {"TabSheet2", -1, 3},
    {"KOLPA", -1, 4},         {"TabSheet4", -1, 5},
    {"TabSheet3", -1, 6},     {"Label2", -1, 7},
    {"lkolpa", -1, 8},        {"lhamradio", -1, 9},
    {"Button2", -1, 10},      {kStartButton, -1, kStartButtonRow},
    {"kterycluster", -1, 12}, {"kterycluster", 0, 13},
    {"Button3", -1, 14},      {"panelzvuk", -1, 15},
    {"chzvuk", -1, 16},       {"chbeep", -1, 17},
    {"panelopak", -1, 18},    {"panelopak", 0, 19},
    {"panelopak", 1, 20},     {"Label3", -1, 21},
    {"Label4", -1, 22},       {"Label1", -1, 23},
    {"lperioda", -1, 24},     {"Label7", -1, 25},
    {"rgkolpa", -1, 26},      {"rgpasmo", -1, 26},
    {"rgkolikspotu", -1, 27}, {"rgpasmo", 0, 41},
    {"rgkolpa", 0, 41},       {"cbdiagnostika", -1, 55},
    {"lpauza", -1, 56},       {"lpokec", -1, 0},
}};

}  // namespace

std::vector<CaptionChange> languageCaptions(const MessageTable& messages, bool pollingStarted) {
  std::vector<CaptionChange> changes;
  changes.reserve(kSteps.size());
  for (const Step& step : kSteps) {
    if (step.row == kStartButtonRow && !pollingStarted) {
      continue;
    }
    changes.push_back({step.control, step.item, step.row == 0 ? messages.about() : messages.text(step.row)});
  }
  return changes;
}

}  // namespace spotsieve
