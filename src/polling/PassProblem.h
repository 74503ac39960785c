// SPDX-License-Identifier: GPL-3.0-or-later
// Why a site gave nothing, in words the user can act on: the host is not
// set up, cannot be found or refuses, the server answered with an error,
// the page lacks what the scan reads. The polling cycle's passes and the
// Sites dialog's Test tell it the same way.
#pragma once

#include <string>

#include "polling/PollingCycle.h"
#include "sources/SpotList.h"

namespace spotsieve {

class MessageTable;

// The reason (Windows-1250, in the language of the moment) for a pass of
// the site's list, or an empty text when the pass worked or did not run.
// A pass whose URL names a built-in host gives the not-configured text,
// since such a host never resolves.
[[nodiscard]] std::string passProblemText(const PassReport& pass, SpotList list,
                                          const MessageTable& messages);

// A message row with "%s" replaced by value.
[[nodiscard]] std::string filledRow(const std::string& row, const std::string& value);

}  // namespace spotsieve
