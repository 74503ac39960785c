// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV file chosen for the alerts: the check that it can be opened and the
// copy of the whole file that the alerts play from memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "texts/MessageTable.h"

namespace spotsieve {

// The bytes of the WAV file, unchecked; empty when no file is loaded.
using WavImage = std::vector<std::uint8_t>;

// A sound file bigger than this is taken for a mistake (a film, a disk
// image) rather than copied into memory. Generous: a minute, all an alert
// plays, of 32-bit 384 kHz 8-channel sound is 737 MiB, but of the 16-bit
// 48 kHz stereo sound editors write by default 11 MiB.
inline constexpr std::size_t kWavFileMaxBytes = std::size_t{256} * 1024 * 1024;

// What LoadWavFile returns: nothing, or the message row to show.
using WavLoadResult = std::optional<MessageRow>;
inline constexpr WavLoadResult kWavLoaded = std::nullopt;
inline constexpr MessageRow kWavNoMemoryRow = MessageRow::kNoMemoryForSound;
inline constexpr MessageRow kWavNotReadRow = MessageRow::kNotASoundFile;
inline constexpr MessageRow kWavTooLargeRow = MessageRow::kSoundTooLarge;

// The longest an alert's sound plays; a longer one (a sample rate of a few
// hertz is enough for hours) is cut here, so that it cannot stop the polling.
inline constexpr int kLongestSoundSeconds = 60;

// The length of the sound in a WAV image as its header states it (the data
// chunk's size over the bytes per second), or nothing when the header cannot
// be read. Only the header is looked at; whether the sound decodes is the
// sound output's business.
[[nodiscard]] std::optional<double> wavSeconds(std::span<const std::uint8_t> image);

// Whether path names a regular file that can be opened for reading. Nothing
// is read, and the check never waits: a named pipe, a device or a directory
// is not a file to play from.
[[nodiscard]] bool CanOpenWavFile(const std::string& path);

// Reads the whole file at path into image, replacing what it held. Returns
// kWavLoaded, kWavTooLargeRow for a file over limit,
// kWavNoMemoryRow when the memory for the copy runs out, or
// kWavNotReadRow for a file that cannot be read whole (gone since the check,
// no longer a regular file, a read error). On a failure image is left empty,
// so no stale or partial image is ever played.
[[nodiscard]] WavLoadResult LoadWavFile(const std::string& path, WavImage& image,
                                        std::size_t limit = kWavFileMaxBytes);

}  // namespace spotsieve
