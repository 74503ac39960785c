// The digest: a streaming RFC 4180 reader over the log of hits, the checks
// that tell a record of ours from damage, and the count per callsign.
//
// The reader holds one record at a time, never the file. A quoted field may
// span lines, as a row text with a line break in it does; but a quote that
// never closes would swallow the lines after it, so a damaged record that
// spanned lines is read again from its second line: the damage costs that
// one line and no more.
#include "app/Digest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/HitLog.h"

namespace spotsieve {

namespace {

constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;
constexpr std::size_t kFieldCount = 5;
constexpr std::size_t kCallsignWidth = 10;

enum class ReadResult { kRecord, kDamaged, kBlank, kEnd, kError };

// What the reading of one record has met so far.
struct RecordState {
  bool inQuotes = false;
  bool quoteClosed = false;  // the field's closing quote has passed
  bool malformed = false;
  // Where the line after the first begins, when a quoted field crossed it.
  std::size_t secondLine = 0;
};

class RecordReader {
 public:
  explicit RecordReader(int fd) : m_fd(fd) {}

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

bool RecordReader::fill() {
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

int RecordReader::get() {
  if (m_pos == m_buffer.size() && !fill()) {
    return -1;
  }
  return static_cast<unsigned char>(m_buffer[m_pos++]);
}

int RecordReader::peek() {
  if (m_pos == m_buffer.size() && !fill()) {
    return -1;
  }
  return static_cast<unsigned char>(m_buffer[m_pos]);
}

void RecordReader::skipLine() {
  // What is passed is dropped chunk by chunk, so a line of any length costs
  // no more memory than a chunk.
  for (;;) {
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
bool RecordReader::take(int c, std::vector<std::string>& fields, RecordState& state) {
  std::string& field = fields.back();
  if (state.inQuotes) {
    takeQuoted(c, field, state);
    return false;
  }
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

void RecordReader::takeQuoted(int c, std::string& field, RecordState& state) {
  if (c == '"' && peek() == '"') {
    get();
    field += '"';
  } else if (c == '"') {
    state.inQuotes = false;
    state.quoteClosed = true;
  } else {
    field += static_cast<char>(c);
    if (c == '\n' && state.secondLine == 0) {
      state.secondLine = m_pos;
    }
  }
}

ReadResult RecordReader::next(std::vector<std::string>& fields) {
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
    if (m_pos - m_start > kDigestRecordLimit) {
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
  return fields.size() == 1 && fields[0].empty() ? ReadResult::kBlank : ReadResult::kRecord;
}

bool isDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
  }
  return value;
}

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

bool isCallsign(std::string_view text) {
  return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == 0x7F;
  });
}

bool isHeader(const std::vector<std::string>& fields) {
  std::string joined;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    joined += (i == 0 ? "" : ",") + fields[i];
  }
  return joined == kHitsLogHeader;
}

bool isOurRecord(const std::vector<std::string>& fields) {
  return fields.size() == kFieldCount && isUtcTime(fields[0]) &&
         (fields[1] == kFirstSiteName || fields[1] == kSecondSiteName) && isCallsign(fields[2]);
}

struct Tally {
  unsigned long long count = 0;
  std::string last;  // the newest utc_time; the format sorts as text
};

void printDigest(const std::unordered_map<std::string, Tally>& tallies, unsigned long long damaged,
                 std::ostream& out) {
  std::vector<std::pair<std::string, Tally>> lines(tallies.begin(), tallies.end());
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
    return a.second.last != b.second.last ? a.second.last > b.second.last : a.first < b.first;
  });
  for (const auto& [callsign, tally] : lines) {
    std::string padded = callsign;
    if (padded.size() < kCallsignWidth) {
      padded.resize(kCallsignWidth, ' ');
    }
    char count[32];
    std::snprintf(count, sizeof count, " %5llu  ", tally.count);
    out << padded << count << tally.last << '\n';
  }
  if (damaged > 0) {
    out << damaged << (damaged == 1 ? " damaged line skipped\n" : " damaged lines skipped\n");
  }
}

}  // namespace

int runDigest(const std::string& path, const std::string& since, std::ostream& out, std::ostream& err) {
  if (!since.empty() && !isDate(since)) {
    err << "spotsieve: --since needs a date as YYYY-MM-DD, not " << since << '\n';
    return kDigestCannotRead;
  }
  if (path.empty()) {
    err << "spotsieve: no log of hits: neither XDG_DATA_HOME nor HOME names an absolute folder\n";
    return kDigestCannotRead;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    err << "spotsieve: cannot read the log of hits " << path << ": " << std::strerror(errno) << '\n';
    return kDigestCannotRead;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    err << "spotsieve: cannot read the log of hits " << path << ": not a regular file\n";
    return kDigestCannotRead;
  }

  RecordReader reader(fd);
  std::unordered_map<std::string, Tally> tallies;
  unsigned long long damaged = 0;
  std::vector<std::string> fields;
  for (ReadResult result = reader.next(fields); result != ReadResult::kEnd; result = reader.next(fields)) {
    if (result == ReadResult::kError) {
      ::close(fd);
      err << "spotsieve: cannot read the log of hits " << path << ": " << std::strerror(reader.error())
          << '\n';
      return kDigestCannotRead;
    }
    if (result == ReadResult::kBlank || (result == ReadResult::kRecord && isHeader(fields))) {
      continue;
    }
    if (result == ReadResult::kDamaged || !isOurRecord(fields)) {
      ++damaged;
      continue;
    }
    if (!since.empty() && std::string_view(fields[0]).substr(0, since.size()) < since) {
      continue;
    }
    Tally& tally = tallies[fields[2]];
    ++tally.count;
    tally.last = std::max(tally.last, fields[0]);
  }
  ::close(fd);
  printDigest(tallies, damaged, out);
  return kDigestOk;
}

}  // namespace spotsieve
