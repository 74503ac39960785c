// SPDX-License-Identifier: GPL-3.0-or-later
// From a hit's row to the radio and back to the status line.
#include "app/RigTuning.h"

#include "polling/CycleView.h"
#include "radio/RigMode.h"
#include "sources/SpotFacts.h"
#include "texts/Cp1250.h"
#include "texts/MessageTable.h"

namespace spotsieve {

// The mode is added only when it is not empty, so a request for 14025 kHz with no mode reads
// "14025.0 kHz".
std::string tuneText(const TuneRequest& request) {
  std::string text = frequencyText(request.frequencyKhz) + " kHz";
  if (!request.mode.empty()) {
    text += ' ' + request.mode;
  }
  return text;
}

// With the radio off in the settings, only the status line changes, naming the settings path; no
// link is made.
void RigTuning::tune(SpotList list, const std::string& row, std::time_t now) {
  if (!m_parts.settings.enabled) {
    m_parts.view.setStatusText(
        utf8ToCp1250(filledIn(m_parts.messages.text(MessageRow::kRigNotEnabled), {m_parts.settingsPath})));
    return;
  }
  const SpotFacts facts = readSpotFacts(list, row, now);
  // A row whose frequency reads as zero or less tunes nothing, and says nothing.
  if (facts.frequencyKhz <= 0) {
    return;
  }
  tune(TuneRequest{.frequencyKhz = facts.frequencyKhz,
                   .mode = std::string(rigModeFor(facts.mode, facts.frequencyKhz))});
}

void RigTuning::tune(const TuneRequest& request) {
  // The link is made at the first tune, and its factory keeps the model and port as they are then.
  // Without newRig the factory gives nullptr.
  if (!m_link) {
    m_link = std::make_unique<RigLink>(
        m_parts.events,
        [newRig = m_parts.newRig,
         address = RigAddress{.model = m_parts.settings.model, .port = m_parts.settings.port}]()
            -> std::unique_ptr<Rig> { return newRig ? newRig(address) : nullptr; },
        m_parts.workMode);
  }
  // The outcome is shown through dispatch, so an error thrown while showing it reaches the error
  // boundary.
  m_link->tune(request, [this](const TuneOutcome& outcome) { m_parts.dispatch([&] { show(outcome); }); });
}

void RigTuning::show(const TuneOutcome& outcome) {
  // A superseded outcome changes neither the status line nor the state log.
  if (outcome.superseded) {
    return;
  }
  const bool tuned = outcome.error.empty();
  const std::string said = tuned ? tuneText(outcome.request) : outcome.error;
  const MessageRow row = tuned ? MessageRow::kTuned : MessageRow::kTuneFailed;
  m_parts.view.setStatusText(utf8ToCp1250(filledIn(m_parts.messages.text(row), {said})));
  m_parts.note(!tuned, tuned ? "Tuned to " + said : "radio not tuned: " + said);
}

}  // namespace spotsieve
