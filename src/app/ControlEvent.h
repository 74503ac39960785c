// SPDX-License-Identifier: GPL-3.0-or-later
// The events of the main window's controls and timers that the program
// handles. Which control raises which is in the control table.
#pragma once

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

}  // namespace spotsieve
