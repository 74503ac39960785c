// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own picture: the About page's image and the window icon.
#pragma once

#include <QImage>

namespace spotsieve {

// A square picture of the given side: a mast sending waves under a blue sky.
[[nodiscard]] QImage programPicture(int side);

}  // namespace spotsieve
