// SPDX-License-Identifier: GPL-3.0-or-later
// The language switch's step table: which caption or radio-group item takes
// which message row, in the order they are set.
#pragma once

#include <vector>

#include "texts/CaptionChange.h"

namespace spotsieve {

class MessageTable;

// The captions and items for the table's current language. The Start
// button is relabelled only once polling has started.
[[nodiscard]] std::vector<CaptionChange> languageCaptions(const MessageTable& messages, bool pollingStarted);

}  // namespace spotsieve
