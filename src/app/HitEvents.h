// SPDX-License-Identifier: GPL-3.0-or-later
// What the user asks of a hit in one of the lists, as an event for
// Program::handle: it carries the row, which a ControlEvent cannot.
#pragma once

#include <string>

#include "sources/SpotList.h"

namespace spotsieve {

// Double-click, Enter or the hit's menu: the radio goes to the spot.
struct TuneAsked {
  SpotList list = SpotList::First;
  std::string row;  // the list's row as the program filled it (Windows-1250)
};

}  // namespace spotsieve
