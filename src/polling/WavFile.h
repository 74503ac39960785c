// The WAV file: the check that it can be opened and the copy held in memory.
#pragma once

#include <string>

#include "polling/AlertPlayer.h"

namespace spotsieve {

[[nodiscard]] bool CanOpenWavFile(const std::string& path);
// 0 on success, otherwise the message row of the failure.
[[nodiscard]] int LoadWavFile(const std::string& path, WavImage& image);

}  // namespace spotsieve
