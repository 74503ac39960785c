// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HitRecords.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "app/HitLog.h"

namespace spotsieve {

namespace {

// Bytes taken per read; next() also drops the consumed part of the buffer once the position passes
// this size, so read bytes do not pile up.
constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;
// Field counts under kOldHitsLogHeader and under kHitsLogHeader; readHitRecord accepts either.
constexpr std::size_t kOldFieldCount = 5;
constexpr std::size_t kFieldCount = 11;

bool isDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Callers pass only checked digits, at most four, so the value cannot overflow; an empty view
// gives 0.
int number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
  }
  return value;
}

// The month must lie in 1..12, which isDate checks first. By the Gregorian rule 2000 is a leap
// year and 1900 is not, so February gives 29 and 28.
int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// "YYYY-MM-DD" with a day that the month has.
bool isDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !isDigits(text.substr(0, 4)) ||
      !isDigits(text.substr(5, 2)) || !isDigits(text.substr(8, 2))) {
    return false;
  }
  const int year = number(text.substr(0, 4));
  const int month = number(text.substr(5, 2));
  const int day = number(text.substr(8, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

// "YYYY-MM-DDTHH:MM:SSZ", as utcTimeText writes it (a leap second allowed).
bool isUtcTime(std::string_view text) {
  if (text.size() != 20 || !isDate(text.substr(0, 10)) || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return false;
  }
  const std::string_view hour = text.substr(11, 2);
  const std::string_view minute = text.substr(14, 2);
  const std::string_view second = text.substr(17, 2);
  return isDigits(hour) && isDigits(minute) && isDigits(second) && number(hour) <= 23 &&
         number(minute) <= 59 && number(second) <= 60;
}

// Bytes of 0x80 and above pass, so a non-ASCII callsign is accepted; only empty text, control
// bytes, space and DEL are refused.
bool isCallsign(std::string_view text) {
  return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == 0x7F;
  });
}

std::string joined(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    line += (i == 0 ? "" : ",") + fields[i];
  }
  return line;
}

// The whole text must parse and be positive, else 0: "14025.0" gives 14025, while "14025 kHz" and
// "-1" give 0.
double frequencyField(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

// The spot's fields of a record that has them.
SpotFacts recordedFacts(const std::vector<std::string>& fields) {
  SpotFacts facts;
  facts.call = fields[2];
  facts.time = utcTimeValue(fields[5]);
  facts.frequencyKhz = frequencyField(fields[6]);
  facts.spotter = fields[7];
  facts.comment = fields[8];
  facts.band = fields[9];
  facts.mode = fields[10];
  return facts;
}

}  // namespace

// An interrupted read is retried; end of file or an error sets m_end, so later calls return false
// at once, and m_error keeps the errno.
bool HitRecordReader::fill() {
  if (m_end) {
    return false;
  }
  char chunk[kChunkBytes];
  for (;;) {
    const ssize_t got = ::read(m_fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      m_end = true;
      m_error = got < 0 ? errno : 0;
      return false;
    }
    m_buffer.append(chunk, static_cast<std::size_t>(got));
    return true;
  }
}

int HitRecordReader::get() {
  if (m_pos == m_buffer.size() && !fill()) {
    return -1;
  }
  return static_cast<unsigned char>(m_buffer[m_pos++]);
}

int HitRecordReader::peek() {
  if (m_pos == m_buffer.size() && !fill()) {
    return -1;
  }
  return static_cast<unsigned char>(m_buffer[m_pos]);
}

void HitRecordReader::skipLine() {
  // What is passed is dropped chunk by chunk, so a line of any length costs
  // no more memory than a chunk.
  for (;;) {
    // Only the unread part is searched; a buffer without a line feed is dropped whole and the next
    // chunk read.
    const std::size_t feed = m_buffer.find('\n', m_pos);
    if (feed != std::string::npos) {
      m_pos = feed + 1;
      return;
    }
    m_buffer.clear();
    m_start = 0;
    m_pos = 0;
    if (!fill()) {
      return;
    }
  }
}

// One character of a record outside quotes; true at the record's end.
bool HitRecordReader::take(int c, std::vector<std::string>& fields, RecordState& state) {
  std::string& field = fields.back();
  if (state.inQuotes) {
    takeQuoted(c, field, state);
    return false;
  }
  // Outside quotes a line feed ends the record, as does a carriage return followed by one, which
  // is consumed too.
  if (c == '\n') {
    return true;
  }
  if (c == '\r' && peek() == '\n') {
    get();
    return true;
  }
  if (c == ',') {
    fields.emplace_back();
    state.quoteClosed = false;
  } else if (c == '"' && field.empty() && !state.quoteClosed) {
    state.inQuotes = true;
  } else {
    // A stray quote, a bare carriage return or text after a closing quote:
    // not what our writer makes.
    state.malformed = state.malformed || c == '"' || c == '\r' || state.quoteClosed;
    field += static_cast<char>(c);
  }
  return false;
}

void HitRecordReader::takeQuoted(int c, std::string& field, RecordState& state) {
  if (c == '"' && peek() == '"') {
    get();
    field += '"';
  } else if (c == '"') {
    state.inQuotes = false;
    state.quoteClosed = true;
  } else {
    field += static_cast<char>(c);
    // The position just past the first line feed inside quotes: a damaged record resumes there, so
    // an unclosed quote swallows at most one line of what follows.
    if (c == '\n' && state.secondLine == 0) {
      state.secondLine = m_pos;
    }
  }
}

ReadResult HitRecordReader::next(std::vector<std::string>& fields) {
  if (m_pos > kChunkBytes) {
    m_buffer.erase(0, m_pos);
    m_pos = 0;
  }
  m_start = m_pos;
  fields.assign(1, std::string());
  RecordState state;
  int c = get();
  if (c == -1) {
    return m_error != 0 ? ReadResult::kError : ReadResult::kEnd;
  }
  for (; c != -1; c = get()) {
    // Past kHitRecordLimit the record is damaged; with no line feed seen inside quotes the rest of
    // its line is skipped, otherwise reading resumes at secondLine below.
    if (m_pos - m_start > kHitRecordLimit) {
      state.malformed = true;
      if (state.secondLine == 0) {
        skipLine();
      }
      break;
    }
    if (take(c, fields, state)) {
      break;
    }
  }
  if (m_error != 0) {
    return ReadResult::kError;
  }
  state.malformed = state.malformed || state.inQuotes;
  if (state.malformed && state.secondLine != 0) {
    m_pos = state.secondLine;
  }
  if (state.malformed) {
    return ReadResult::kDamaged;
  }
  // An empty line yields one empty field and is reported as blank, not as a record.
  return fields.size() == 1 && fields[0].empty() ? ReadResult::kBlank : ReadResult::kRecord;
}

bool isUtcDateText(std::string_view text) {
  return isDate(text);
}

// Text that fails isUtcTime, or a time before the epoch, gives 0, which lookBack in HitLog treats
// as too old to remember.
std::time_t utcTimeValue(std::string_view text) {
  if (!isUtcTime(text)) {
    return 0;
  }
  std::tm parts{};
  parts.tm_year = number(text.substr(0, 4)) - 1900;
  parts.tm_mon = number(text.substr(5, 2)) - 1;
  parts.tm_mday = number(text.substr(8, 2));
  parts.tm_hour = number(text.substr(11, 2));
  parts.tm_min = number(text.substr(14, 2));
  parts.tm_sec = number(text.substr(17, 2));
  const std::time_t time = ::timegm(&parts);
  return time < 0 ? 0 : time;
}

bool isHitsLogHeader(const std::vector<std::string>& fields) {
  // The fields are joined without quoting, which matches because neither header holds a comma or a
  // quote.
  const std::string line = joined(fields);
  return line == kHitsLogHeader || line == kOldHitsLogHeader;
}

std::optional<HitRecord> readHitRecord(const std::vector<std::string>& fields) {
  // A record needs one of the two field counts, a valid UTC time, a known site name and a
  // callsign; a header line fails on its time.
  if ((fields.size() != kFieldCount && fields.size() != kOldFieldCount) || !isUtcTime(fields[0]) ||
      (fields[1] != kFirstSiteName && fields[1] != kSecondSiteName) || !isCallsign(fields[2])) {
    return std::nullopt;
  }
  HitRecord record{.logged = fields[0], .site = fields[1], .call = fields[2], .row = fields[4], .facts = {}};
  if (fields.size() == kFieldCount) {
    record.facts = recordedFacts(fields);
  } else {
    // An old record has no spot fields: they are read back out of its row at the logged time, and
    // its own callsign is set over them.
    const SpotList list = record.site == kFirstSiteName ? SpotList::First : SpotList::Second;
    record.facts = readSpotFacts(list, record.row, utcTimeValue(record.logged));
    record.facts.call = record.call;
  }
  return record;
}

}  // namespace spotsieve
