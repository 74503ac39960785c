// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the member file: text lines of ";"-separated fields whose second
// field is a member's callsign.
//
// Lines end at a line feed; a carriage return directly before it is dropped,
// a byte 26 (Ctrl-Z) ends the file, and a line's text ends at a NUL byte as
// any text of the program does. The file is read once, whole and within
// kMemberFileMaxBytes, so a pipe (read twice it would be empty the second
// time) loads like a file and an endless one cannot hang the program. Two
// passes run over that copy: the first counts the lines (the empty read after
// a final line feed included), the second reads at most that many and stops
// at the end of the list.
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
//
// A file without a single ";" (before a Ctrl-Z) is a plain list, the form
// most clubs hand out: one callsign per line. Read by the old rules it would
// end at its first line and give no member at all, which no one who wrote
// such a file means. Each line gives its first word (blanks are spaces and
// tabs); blank lines and lines whose first word starts with "#" are skipped
// and do not end the list. The word goes through the same checks as a
// second field: at most kCallsignFieldChars characters, a base form that is
// not empty and fits a slot, the word of an over-long line taken only when
// it ends within the line limit.
#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/FileRead.h"
#include "members/BaseCallsign.h"
#include "members/MemberTable.h"

namespace spotsieve {
namespace {

constexpr char kCtrlZ = 26;

struct MemberLine {
  std::string text;
  bool cut = false;  // longer than kMemberLineChars; text holds the start
};

// The lines of the file's bytes, read as the list was always read from disk.
class LineReader {
 public:
  // Nothing after a Ctrl-Z is part of the file.
  explicit LineReader(std::string_view bytes) : m_bytes(bytes.substr(0, bytes.find(kCtrlZ))) {}

  // The next line, or nothing after the last one. The read that meets the end
  // of the file always gives a line, an empty one after a final line feed.
  std::optional<MemberLine> next() {
    if (m_atEnd) {
      return std::nullopt;
    }
    const std::size_t lineFeed = m_bytes.find('\n', m_pos);
    const bool ended = lineFeed != std::string_view::npos;
    const std::string_view raw = m_bytes.substr(m_pos, ended ? lineFeed - m_pos : std::string_view::npos);
    m_pos = ended ? lineFeed + 1 : m_bytes.size();
    m_atEnd = !ended;

    MemberLine line;
    // One character beyond the limit is kept, so that a carriage return
    // before the line feed of a line of exactly the limit can be dropped.
    const std::size_t keep = kMemberLineChars + 1;
    line.text = raw.substr(0, keep);
    line.cut = raw.size() > keep;
    if (ended && !line.cut && !line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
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

 private:
  std::string_view m_bytes;
  std::size_t m_pos = 0;
  bool m_atEnd = false;  // the last line has been given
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

ParsedLine parsePlainLine(const MemberLine& line) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::string_view text = line.text;
  const std::size_t start = std::min(text.find_first_not_of(kBlanks), text.size());
  const std::size_t stop = std::min(text.find_first_of(kBlanks, start), text.size());
  const std::string_view word = text.substr(start, stop - start);
  if (word.empty() || word.front() == '#') {
    return {LineKind::kSkipped, {}};
  }
  if ((line.cut && stop == text.size()) || word.size() > kCallsignFieldChars) {
    return {LineKind::kSkipped, {}};  // the word may run on past the limit
  }
  std::string base = BaseCallsign(word);
  if (base.empty() || base.size() > kMemberSlotChars) {
    return {LineKind::kSkipped, {}};
  }
  return {LineKind::kMember, std::move(base)};
}

bool isPlainList(std::string_view bytes) {
  return bytes.substr(0, bytes.find(kCtrlZ)).find(';') == std::string_view::npos;
}

}  // namespace

int SemicolonIndex(std::string_view text) {
  if (text.empty()) {
    return -1;
  }
  const std::size_t index = std::min(text.find(';'), text.size() - 1);
  return static_cast<int>(std::min<std::size_t>(index, std::numeric_limits<int>::max()));
}

int loadMemberBytes(std::string_view bytes, MemberTable& table) {
  std::size_t lineCount = 0;
  for (LineReader counter(bytes); counter.next();) {
    ++lineCount;
  }

  const auto parse = isPlainList(bytes) ? parsePlainLine : parseMemberLine;
  LineReader reader(bytes);
  std::vector<std::string> members;
  for (std::size_t read = 0; read < lineCount && members.size() < kMaxMembers; ++read) {
    const std::optional<MemberLine> line = reader.next();
    if (!line) {
      break;
    }
    ParsedLine parsed = parse(*line);
    if (parsed.kind == LineKind::kEndOfList) {
      break;
    }
    if (parsed.kind == LineKind::kMember) {
      members.push_back(std::move(parsed.base));
    }
  }
  const int stored = static_cast<int>(members.size());
  table.replace(std::move(members));
  return stored + 1;
}

MemberFileLoad LoadMemberFile(const std::string& path, MemberTable& table, FileKinds kinds) {
  const FileReadResult file = readWholeFile(path, kMemberFileMaxBytes, kinds);
  switch (file.status) {
    case FileReadStatus::kOk:
      break;
    case FileReadStatus::kTooLarge:
      return {0, "is larger than " + std::to_string(kMemberFileMaxBytes) + " bytes"};
    default:
      return {0, describe(file.status)};
  }
  // A pipe that gave nothing is a writer that failed (<(cat missing.dip)) or
  // a named pipe nobody writes to, not a club without members.
  struct stat info {};
  if (file.bytes.empty() && ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
    return {0, "is a pipe that gave no data"};
  }
  return {loadMemberBytes(file.bytes, table), {}};
}

int LoadMemberFile(const std::string& path, MemberTable& table) {
  return LoadMemberFile(path, table, FileKinds::kRegularOnly).result;
}

}  // namespace spotsieve
