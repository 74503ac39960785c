// SPDX-License-Identifier: GPL-3.0-or-later
// The digest of the log of hits (spotsieve --digest): each member spotted,
// with the count of hits and the last time, newest first.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "app/HitRecords.h"

namespace spotsieve {

// Exit statuses of the digest.
inline constexpr int kDigestOk = 0;
inline constexpr int kDigestCannotRead = 2;  // also a since that is no date

// Widest record the digest takes (longer is damage).
inline constexpr std::size_t kDigestRecordLimit = kHitRecordLimit;

// Reads the log at path as a stream, never whole, and prints one line per
// callsign: the callsign padded to 10, the count of distinct spots
// right-aligned in 6, two blanks, the last UTC time, then, where the log
// tells them, two blanks, the newest spot's frequency in kHz and its mode;
// newest first, callsigns in order on a tie. A spot logged again (by the
// other site, or after a restart) counts once.
// since ("YYYY-MM-DD", or empty for all) keeps the hits of that UTC day and
// later. A damaged record (wrong field count, bad time, unknown site, no
// callsign, over kDigestRecordLimit) is skipped and counted, and a closing
// line "N damaged lines skipped" tells how many. Returns kDigestOk, or
// kDigestCannotRead with a message on err.
int runDigest(const std::string& path, const std::string& since, std::ostream& out, std::ostream& err);

}  // namespace spotsieve
