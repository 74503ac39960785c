// SPDX-License-Identifier: GPL-3.0-or-later
// The INI rules, written once here:
// - Lines end at a line feed. A carriage return before it counts as a blank,
//   so files from Windows read the same. Lines are kept with their own line
//   ends, so a save changes no byte of the lines that are not ours; lines we
//   add end as the file's first line does (CR LF in a file from Windows, a
//   line feed alone in a new file, as on Linux).
// - Blanks are spaces, tabs and carriage returns. A line whose first
//   non-blank character is ";" or "#" is a comment. "[name]" (blanks allowed
//   around and inside the brackets, anything after "]" ignored) starts a
//   section. A line with "=" is a key line: the key is the text before the
//   first "=", the value the text after it, both without blanks around them;
//   a value wrapped in a pair of matching quotes (" or ') loses them, so that
//   a value can keep blanks at its ends. Everything else, including lines
//   before the first section, is kept as it is and ignored.
// - Names match without regard to ASCII case. When a section name appears
//   twice, only its first section is read and written; in it, the first line
//   of a key is the one read and rewritten, later ones stay as they are.
// - Writing a value quotes it when reading would otherwise change it (blanks
//   at its ends, or quotes at both ends).
#include "settings/IniFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "base/FileRead.h"
#include "base/ReplaceFile.h"

namespace spotsieve {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

char foldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldCase(a[i]) != foldCase(b[i])) {
      return false;
    }
  }
  return true;
}

bool isQuote(char c) {
  return c == '"' || c == '\'';
}

bool wrappedInQuotes(std::string_view text) {
  return text.size() >= 2 && isQuote(text.front()) && text.front() == text.back();
}

enum class LineKind { kOther, kComment, kSection, kKey };

struct LineParts {
  LineKind kind = LineKind::kOther;
  std::string_view name;   // section or key
  std::string_view value;  // key lines: blanks and quotes removed
};

LineParts classify(std::string_view line) {
  const std::string_view text = trim(line);
  if (text.empty()) {
    return {};
  }
  if (text.front() == ';' || text.front() == '#') {
    return {LineKind::kComment, {}, {}};
  }
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close != std::string_view::npos) {
      return {LineKind::kSection, trim(text.substr(1, close - 1)), {}};
    }
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    return {};
  }
  const std::string_view key = trim(text.substr(0, equals));
  if (key.empty()) {
    return {};
  }
  std::string_view value = trim(text.substr(equals + 1));
  if (wrappedInQuotes(value)) {
    value = value.substr(1, value.size() - 2);
  }
  return {LineKind::kKey, key, value};
}

bool hasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string encodeValue(std::string_view value) {
  const bool quote =
      !value.empty() && (isBlank(value.front()) || isBlank(value.back()) || wrappedInQuotes(value));
  if (!quote) {
    return std::string(value);
  }
  std::string quoted;
  quoted.reserve(value.size() + 2);
  quoted += '"';
  quoted += value;
  quoted += '"';
  return quoted;
}

bool storableSection(std::string_view section) {
  return !hasLineBreak(section) && section.find(']') == std::string_view::npos && trim(section) == section;
}

bool storableKey(std::string_view key) {
  return !key.empty() && !hasLineBreak(key) && key.find('=') == std::string_view::npos && trim(key) == key &&
         key.front() != ';' && key.front() != '#' && key.front() != '[';
}

// The first section called name: its header line and the lines [begin, end)
// up to the next header.
struct SectionRange {
  std::size_t header = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
};

std::optional<SectionRange> findSection(const std::vector<std::string>& lines, std::string_view name) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineParts parts = classify(lines[i]);
    if (parts.kind != LineKind::kSection || !sameName(parts.name, name)) {
      continue;
    }
    std::size_t end = i + 1;
    while (end < lines.size() && classify(lines[end]).kind != LineKind::kSection) {
      ++end;
    }
    return SectionRange{i, i + 1, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<std::string>& lines, const SectionRange& range,
                                   std::string_view key) {
  for (std::size_t i = range.begin; i < range.end; ++i) {
    const LineParts parts = classify(lines[i]);
    if (parts.kind == LineKind::kKey && sameName(parts.name, key)) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<int> parseWhole(std::string_view text, int base) {
  std::string_view digits = text;
  bool negative = false;
  if (base == 10 && !digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || digits.front() == '-' || digits.front() == '+') {
    return std::nullopt;
  }
  // Read as a wider magnitude first, so that -2147483648 fits.
  unsigned long long magnitude = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, magnitude, base);
  if (error != std::errc() || stop != end) {
    return std::nullopt;
  }
  const unsigned long long limit = negative
                                       ? static_cast<unsigned long long>(std::numeric_limits<int>::max()) + 1
                                       : static_cast<unsigned long long>(std::numeric_limits<int>::max());
  if (magnitude > limit) {
    return std::nullopt;
  }
  if (negative) {
    return static_cast<int>(-static_cast<long long>(magnitude));
  }
  return static_cast<int>(magnitude);
}

}  // namespace

std::string unableToWriteMessage(const std::string& path) {
  std::string message(kUnableToWriteFormat);
  message.replace(message.find("%s"), 2, path);
  return message;
}

int readInteger(std::string_view text, int fallback) {
  const std::string_view value = trim(text);
  const bool hex = value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X');
  const std::optional<int> number = hex ? parseWhole(value.substr(2), 16) : parseWhole(value, 10);
  return number.value_or(fallback);
}

IniFile IniFile::parse(std::string_view bytes) {
  IniFile ini;
  while (!bytes.empty()) {
    const std::size_t feed = bytes.find('\n');
    ini.m_lines.emplace_back(bytes.substr(0, feed));
    ini.m_endsWithLineFeed = feed != std::string_view::npos;
    bytes.remove_prefix(ini.m_endsWithLineFeed ? feed + 1 : bytes.size());
  }
  ini.m_crLf = !ini.m_lines.empty() && ini.m_lines.front().ends_with('\r') &&
               (ini.m_lines.size() > 1 || ini.m_endsWithLineFeed);
  return ini;
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
  const std::optional<SectionRange> range = findSection(m_lines, section);
  if (!range) {
    return std::nullopt;
  }
  const std::optional<std::size_t> line = findKey(m_lines, *range, key);
  if (!line) {
    return std::nullopt;
  }
  return std::string(classify(m_lines[*line]).value);
}

bool IniFile::canStore(std::string_view value) {
  return !hasLineBreak(value);
}

bool IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
  if (!storableSection(section) || !storableKey(key) || hasLineBreak(value)) {
    return false;
  }
  std::string line(key);
  line += '=';
  line += encodeValue(value);

  const std::optional<SectionRange> range = findSection(m_lines, section);
  if (const std::optional<std::size_t> existing = range ? findKey(m_lines, *range, key) : std::nullopt) {
    if (m_lines[*existing].ends_with('\r')) {
      line += '\r';
    }
    m_lines[*existing] = std::move(line);
    return true;
  }
  const std::string_view end = m_crLf ? "\r" : "";
  line += end;
  if (!range) {
    if (!m_lines.empty() && !trim(m_lines.back()).empty()) {
      m_lines.emplace_back(end);  // a blank line between sections, as people write them
    }
    m_lines.push_back("[" + std::string(section) + "]" + std::string(end));
    m_lines.push_back(std::move(line));
    m_endsWithLineFeed = true;
    return true;
  }
  // After the section's last non-blank line, so the blank line that usually
  // separates it from the next section stays where it is.
  std::size_t insert = range->end;
  while (insert > range->begin && trim(m_lines[insert - 1]).empty()) {
    --insert;
  }
  if (insert == m_lines.size()) {
    m_endsWithLineFeed = true;
  }
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insert), std::move(line));
  return true;
}

std::string IniFile::serialize() const {
  std::size_t size = 0;
  for (const std::string& line : m_lines) {
    size += line.size() + 1;
  }
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    text += m_lines[i];
    if (i + 1 < m_lines.size() || m_endsWithLineFeed) {
      text += '\n';
    }
  }
  return text;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  std::optional<std::string> value = get(section, key);
  return value ? std::move(*value) : std::string(fallback);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const {
  const std::optional<std::string> value = get(section, key);
  return value ? spotsieve::readInteger(*value, fallback) : fallback;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
  return readInteger(section, key, fallback ? 1 : 0) != 0;
}

bool IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
  return set(section, key, std::to_string(value));
}

bool IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
  return set(section, key, value ? "1" : "0");
}

IniLoadResult loadIniFile(const std::string& path, std::size_t limit) {
  IniLoadResult result;
  FileReadResult read = readWholeFile(path, limit);
  const int openError = errno;
  if (read.ok()) {
    result.status = IniLoadStatus::kLoaded;
    result.ini = IniFile::parse(read.bytes);
    return result;
  }
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  const bool nothingThere = read.status == FileReadStatus::kCannotOpen &&
                            (status.type() == std::filesystem::file_type::not_found || path.empty());
  result.status = nothingThere ? IniLoadStatus::kNoFile : IniLoadStatus::kUnreadable;
  if (!nothingThere) {
    result.reason = read.status == FileReadStatus::kCannotOpen && openError != 0 ? std::strerror(openError)
                                                                                 : describe(read.status);
  }
  return result;
}

IniSaveResult saveIniFile(const std::string& path, const IniFile& ini) {
  removeStaleTemporaryFiles(path);
  if (replaceFile(path, ini.serialize(), MissingFolder::kCreate)) {
    return {true, {}};
  }
  return {false, unableToWriteMessage(path)};
}

IniSaveResult updateIniFile(const std::string& path, const std::function<bool(IniFile&)>& change,
                            std::size_t limit) {
  IniLoadResult loaded = loadIniFile(path, limit);
  if (!loaded.mayOverwrite() || !change(loaded.ini)) {
    return {false, unableToWriteMessage(path)};
  }
  return saveIniFile(path, loaded.ini);
}

}  // namespace spotsieve
