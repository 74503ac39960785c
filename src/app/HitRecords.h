// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the log of hits back (the digest, and the log itself when it
// looks back for the spots it has written): a streaming RFC 4180 reader,
// and the checks that tell a record of ours from damage. Records of both
// layouts are read: the first five fields alone, as older versions wrote
// them, and with the spot's fields after them.
#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sources/SpotFacts.h"

namespace spotsieve {

// Widest record taken. A record of ours is far shorter (a row of at most 599
// bytes is three times that in UTF-8 and twice again quoted, and the spot's
// fields repeat parts of it); anything longer is damage, such as a quote
// that never closes.
inline constexpr std::size_t kHitRecordLimit = 12288;

enum class ReadResult { kRecord, kDamaged, kBlank, kEnd, kError };

// What the reading of one record has met so far.
struct RecordState {
  bool inQuotes = false;
  bool quoteClosed = false;  // the field's closing quote has passed
  bool malformed = false;
  // Where the line after the first begins, when a quoted field crossed it.
  std::size_t secondLine = 0;
};

// Reads records from a descriptor as a stream, one at a time. A quoted field
// may span lines, as a row text with a line break in it does; but a quote
// that never closes would swallow the lines after it, so a damaged record
// that spanned lines is read again from its second line: the damage costs
// that one line and no more.
class HitRecordReader {
 public:
  explicit HitRecordReader(int fd) : m_fd(fd) {}

  ReadResult next(std::vector<std::string>& fields);
  [[nodiscard]] int error() const { return m_error; }

 private:
  // The next byte, or -1 at the end of the file or on an error.
  int get();
  int peek();
  bool fill();
  // Passes the rest of a line that is too long to be ours.
  void skipLine();
  bool take(int c, std::vector<std::string>& fields, RecordState& state);
  void takeQuoted(int c, std::string& field, RecordState& state);

  int m_fd;
  // What lies before m_start is done with; it is dropped once it is a chunk
  // long, so the buffer holds about one chunk and one record.
  std::string m_buffer;
  std::size_t m_start = 0;  // where the record being read begins
  std::size_t m_pos = 0;
  bool m_end = false;
  int m_error = 0;
};

// A record of ours, read back.
struct HitRecord {
  std::string logged;  // utc_time: when the cycle that found it began
  std::string site;    // "first" or "second"
  std::string call;
  std::string row;
  // The spot's fields; for an older record, read from its row.
  SpotFacts facts;
};

// Either layout's header line.
[[nodiscard]] bool isHitsLogHeader(const std::vector<std::string>& fields);
// The record the fields make, or nothing when they are damage: a wrong
// field count, a bad utc_time, an unknown site, no callsign.
[[nodiscard]] std::optional<HitRecord> readHitRecord(const std::vector<std::string>& fields);
// "YYYY-MM-DD" with a day that the month has.
[[nodiscard]] bool isUtcDateText(std::string_view text);
// The time of an utc_time text as the log writes it; 0 when it is none.
[[nodiscard]] std::time_t utcTimeValue(std::string_view text);

}  // namespace spotsieve
