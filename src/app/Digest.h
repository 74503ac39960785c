// The digest of the log of hits (spotsieve --digest): each member spotted,
// with the count of hits and the last time, newest first.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace spotsieve {

// Exit statuses of the digest.
inline constexpr int kDigestOk = 0;
inline constexpr int kDigestCannotRead = 2;  // also a since that is no date

// Widest record the digest takes. A record of ours is far shorter (a row of
// at most 599 bytes is three times that in UTF-8 and twice again quoted);
// anything longer is damage, such as a quote that never closes.
inline constexpr std::size_t kDigestRecordLimit = 8192;

// Reads the log at path as a stream, never whole, and prints one line per
// callsign: the callsign padded to 10, the count right-aligned in 6, two
// blanks, the last UTC time; newest first, callsigns in order on a tie.
// since ("YYYY-MM-DD", or empty for all) keeps the hits of that UTC day and
// later. A damaged record (wrong field count, bad time, unknown site, no
// callsign, over kDigestRecordLimit) is skipped and counted, and a closing
// line "N damaged lines skipped" tells how many. Returns kDigestOk, or
// kDigestCannotRead with a message on err.
int runDigest(const std::string& path, const std::string& since, std::ostream& out, std::ostream& err);

}  // namespace spotsieve
