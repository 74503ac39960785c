// The events of the main window's controls and timers that the program
// handles, and which control value change runs which of them.
#pragma once

#include <optional>

#include "app/FormControls.h"

namespace spotsieve {

enum class ControlEvent {
  eddigChange,              // eddig: OnChange and OnClick
  edwavChange,              // edwav: OnChange
  edvawChange,              // edwav: OnClick (the file dialog)
  Button2Click,             // "Ulož testovací call"
  Button3Click,             // "Konec"
  kteryclusterClick,        // kterycluster: OnClick and OnEnter
  zmenamodu,                // rgkolpa
  rgpasmoClick,             // rgpasmo
  jazykmutace,              // rgjazyk
  startovacitlacitkoClick,  // the Start button
  zmenaperiody,             // tb1
  cbcekaniClick,            // cbcekani
  cbdiagnostikaClick,       // the hidden diagnostics switch
  kuk,                      // Timer1
  casovacpasku,             // Timer2
  Ulonastaven1Click,        // File > "Ulož konfiguraci"
  Nactikonfiguraci1Click,   // File > "Načti konfiguraci"
  muteAlerts,               // the Escape key, the tray's "Ztlumit"
  FormCreate,               // start-up, once the window or its stand-in is there
};

// The handler a change of the control's value runs, if it has one.
[[nodiscard]] constexpr std::optional<ControlEvent> changeEvent(ItemControl control) {
  switch (control) {
    case ItemControl::kterycluster:
      return ControlEvent::kteryclusterClick;
    case ItemControl::rgkolpa:
      return ControlEvent::zmenamodu;
    case ItemControl::rgpasmo:
      return ControlEvent::rgpasmoClick;
    case ItemControl::rgjazyk:
      return ControlEvent::jazykmutace;
    case ItemControl::panelopak:
    case ItemControl::rgkolikspotu:
      break;
  }
  return std::nullopt;
}
[[nodiscard]] constexpr std::optional<ControlEvent> changeEvent(CheckControl control) {
  switch (control) {
    case CheckControl::cbcekani:
      return ControlEvent::cbcekaniClick;
    case CheckControl::cbdiagnostika:
      return ControlEvent::cbdiagnostikaClick;
    case CheckControl::chzvuk:
    case CheckControl::chbeep:
      break;
  }
  return std::nullopt;
}
[[nodiscard]] constexpr std::optional<ControlEvent> changeEvent(TextControl control) {
  switch (control) {
    case TextControl::eddig:
      return ControlEvent::eddigChange;
    case TextControl::edwav:
      return ControlEvent::edwavChange;
    case TextControl::edcall:
      break;
  }
  return std::nullopt;
}

}  // namespace spotsieve
