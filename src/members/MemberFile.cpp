// Loading the member file: text lines of ";"-separated fields whose second
// field is a member's callsign.
//
// Lines end at a line feed; a carriage return directly before it is dropped,
// a byte 26 (Ctrl-Z) ends the file, and a line's text ends at a NUL byte as
// any text of the program does. The file is read twice: the first pass counts
// the lines (the empty read after a final line feed included), the second
// reads at most that many and stops at the end of the list.
//
// The second field and the end of the list:
// - The field starts after the first ";" and ends before the next ";".
// - When no ";" follows, the field runs to the end of the line, last
//   character included: 7;OK2XYZ stores OK2XYZ, as 7;OK2XYZ; does. (Cutting
//   that character off would store OK2XY, a different station.)
// - The list ends at the first line whose field comes out empty: an empty
//   line, a line without ";", a line whose first ";" is its last character or
//   is followed directly by another ";", and a field of a single character
//   with no ";" after it (8;X). That line and every line after it are ignored.
//   Apart from the last-character mend above, these are the rules the lists
//   have always been written for, so they stay as they were.
// - No line is a header, nothing is trimmed, duplicates stay, file order
//   stays.
//
// Lines that cannot give a trustworthy callsign are skipped; they do not end
// the list, and nothing of them is cut into a shorter callsign that could be
// somebody else's:
// - a line over kMemberLineChars characters whose field is not closed by ";"
//   within that limit (the rest of such a line is never taken as a new line);
// - a field over kCallsignFieldChars characters;
// - a field whose base form is empty ("/") or wider than a member slot.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "members/BaseCallsign.h"
#include "members/MemberTable.h"

namespace spotsieve {
namespace {

constexpr int kCtrlZ = 26;
constexpr std::size_t kReadChunk = 64 * 1024;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openForReading(const std::string& path) {
  if (path.find('\0') != std::string::npos) {
    return nullptr;  // the name the system would see is not the name given
  }
  return File(std::fopen(path.c_str(), "rb"));
}

struct MemberLine {
  std::string text;
  bool cut = false;  // longer than kMemberLineChars; text holds the start
};

class LineReader {
 public:
  explicit LineReader(std::FILE* file) : m_file(file), m_buffer(kReadChunk) {}

  // The next line, or nothing after the last one. The read that meets the end
  // of the file always gives a line, an empty one after a final line feed.
  std::optional<MemberLine> next() {
    if (m_atEnd) {
      return std::nullopt;
    }
    MemberLine line;
    // One character beyond the limit is kept, so that a carriage return
    // before the line feed of a line of exactly the limit can be dropped.
    const std::size_t keep = kMemberLineChars + 1;
    for (;;) {
      const int c = get();
      if (c == EOF) {
        m_atEnd = true;
        break;
      }
      if (c == '\n') {
        if (!line.cut && !line.text.empty() && line.text.back() == '\r') {
          line.text.pop_back();
        }
        break;
      }
      if (line.text.size() < keep) {
        line.text += static_cast<char>(c);
      } else {
        line.cut = true;
      }
    }
    if (line.text.size() > kMemberLineChars) {
      line.text.resize(kMemberLineChars);
      line.cut = true;
    }
    const std::size_t nul = line.text.find('\0');
    if (nul != std::string::npos) {
      line.text.resize(nul);
      line.cut = false;  // what follows the NUL is not part of the text
    }
    return line;
  }

  // A read error (a directory opens on some systems but cannot be read).
  [[nodiscard]] bool failed() const { return m_failed; }

 private:
  int get() {
    if (m_pos == m_end) {
      if (m_ended) {
        return EOF;
      }
      m_end = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
      m_pos = 0;
      if (m_end == 0) {
        m_ended = true;
        m_failed = std::ferror(m_file) != 0;
        return EOF;
      }
    }
    const auto c = static_cast<unsigned char>(m_buffer[m_pos++]);
    if (c == kCtrlZ) {
      m_ended = true;
      m_pos = m_end;
      return EOF;
    }
    return c;
  }

  std::FILE* m_file;
  std::vector<char> m_buffer;
  std::size_t m_pos = 0;
  std::size_t m_end = 0;
  bool m_ended = false;  // no more bytes will come
  bool m_atEnd = false;  // the last line has been given
  bool m_failed = false;
};

enum class LineKind { kMember, kSkipped, kEndOfList };

struct ParsedLine {
  LineKind kind;
  std::string base;
};

ParsedLine parseMemberLine(const MemberLine& line) {
  const std::string_view text = line.text;
  const int p = SemicolonIndex(text);
  const std::string_view rest = p < 0 ? text : text.substr(static_cast<std::size_t>(p) + 1);
  const int n = SemicolonIndex(rest);
  const bool closed = n >= 0 && rest[static_cast<std::size_t>(n)] == ';';
  if (line.cut && !closed) {
    return {LineKind::kSkipped, {}};  // the field may run on past the limit
  }
  if (n <= 0) {
    return {LineKind::kEndOfList, {}};
  }
  const std::string_view field = closed ? rest.substr(0, static_cast<std::size_t>(n)) : rest;
  if (field.size() > kCallsignFieldChars) {
    return {LineKind::kSkipped, {}};
  }
  std::string base = BaseCallsign(field);
  if (base.empty() || base.size() > kMemberSlotChars) {
    return {LineKind::kSkipped, {}};
  }
  return {LineKind::kMember, std::move(base)};
}

}  // namespace

int SemicolonIndex(std::string_view text) {
  if (text.empty()) {
    return -1;
  }
  const std::size_t index = std::min(text.find(';'), text.size() - 1);
  return static_cast<int>(std::min<std::size_t>(index, std::numeric_limits<int>::max()));
}

int LoadMemberFile(const std::string& path, MemberTable& table) {
  std::size_t lineCount = 0;
  {
    const File file = openForReading(path);
    if (!file) {
      return 0;
    }
    LineReader reader(file.get());
    while (reader.next()) {
      ++lineCount;
    }
    if (reader.failed()) {
      return 0;
    }
  }

  const File file = openForReading(path);
  if (!file) {
    return 0;
  }
  LineReader reader(file.get());
  std::vector<std::string> members;
  for (std::size_t read = 0; read < lineCount && members.size() < kMaxMembers; ++read) {
    const std::optional<MemberLine> line = reader.next();
    if (!line) {
      break;
    }
    ParsedLine parsed = parseMemberLine(*line);
    if (parsed.kind == LineKind::kEndOfList) {
      break;
    }
    if (parsed.kind == LineKind::kMember) {
      members.push_back(std::move(parsed.base));
    }
  }
  if (reader.failed()) {
    return 0;
  }
  const int stored = static_cast<int>(members.size());
  table.replace(std::move(members));
  return stored + 1;
}

}  // namespace spotsieve
