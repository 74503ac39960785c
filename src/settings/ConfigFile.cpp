// SPDX-License-Identifier: GPL-3.0-or-later
// Configuration files, read and written line by line.
//
// The value of a line ends at its first space, as the files have always been
// read. That alone would cut a path with a blank in it, and the rest would be
// lost on the next save; so a path line that ends with its own comment (as
// every line this program writes does) gives all the text before the
// comment. A path without blanks reads the same either way, so older files
// load as they always did, and a hand-written line without its comment is
// still cut at its first space.
//
// Lines end at a line feed; every carriage return in a line is dropped, not
// only one before the feed: a file with LF CR ends, or a binary one, must
// not put a line break into a path, which the settings file could then
// never store. Only the first ten lines count, and a line is read whole at
// any length.
#include "settings/ConfigFile.h"

#include <algorithm>
#include <limits>

#include "base/FileRead.h"
#include "base/ReplaceFile.h"
#include "settings/ControlRanges.h"

namespace spotsieve {
namespace {

constexpr std::size_t kEddigLine = 4;  // zero-based
constexpr std::size_t kEdwavLine = 5;
constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";

static_assert(kConfigComments[kEddigLine] == " //soubor dig" &&
              kConfigComments[kEdwavLine] == " //soubor wav");

bool isCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view valueOf(std::string_view line, std::size_t index) {
  line = line.substr(0, line.find('\0'));  // a line is a C text
  if (index == kEddigLine || index == kEdwavLine) {
    const std::string_view comment = kConfigComments[index];
    if (line.ends_with(comment)) {
      return line.substr(0, line.size() - comment.size());
    }
  }
  return line.substr(0, line.find(' '));
}

void appendLine(std::string& text, std::string_view value, std::size_t index) {
  text += value;
  text += kConfigComments[index];
  text += kConfigLineEnd;
}

bool holdsOneLine(const std::string& path) {
  return path.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

int readDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isCSpace(text[i])) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Counted towards the sign's side, so that the smallest int fits too.
  constexpr long long kMin = std::numeric_limits<int>::min();
  constexpr long long kMax = std::numeric_limits<int>::max();
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    value = negative ? std::max(kMin, value * 10 - digit) : std::min(kMax, value * 10 + digit);
  }
  return static_cast<int>(value);
}

std::string formatConfigFile(const ConfigValues& v) {
  std::string text;
  appendLine(text, std::to_string(v.kterycluster), 0);
  appendLine(text, v.chzvuk ? kTrue : kFalse, 1);
  appendLine(text, v.chbeep ? kTrue : kFalse, 2);
  appendLine(text, std::to_string(v.panelopak), 3);
  appendLine(text, v.eddig, kEddigLine);
  appendLine(text, v.edwav, kEdwavLine);
  appendLine(text, std::to_string(v.tb1), 6);
  appendLine(text, std::to_string(v.rgkolpa), 7);
  appendLine(text, std::to_string(v.rgpasmo), 8);
  appendLine(text, std::to_string(v.rgkolikspotu), 9);
  return text;
}

bool configFileCanHold(const ConfigValues& values) {
  return holdsOneLine(values.eddig) && holdsOneLine(values.edwav);
}

bool WriteConfigFile(const std::string& path, const ConfigValues& values) {
  return configFileCanHold(values) && replaceFile(path, formatConfigFile(values));
}

ConfigLines readConfigLines(std::string_view bytes) {
  ConfigLines lines;
  for (std::size_t index = 0; index < kConfigLineCount && !bytes.empty(); ++index) {
    const std::size_t feed = bytes.find('\n');
    std::string line(bytes.substr(0, feed));
    bytes.remove_prefix(feed == std::string_view::npos ? bytes.size() : feed + 1);
    std::erase(line, '\r');
    lines[index] = valueOf(line, index);
  }
  return lines;
}

ConfigValues parseConfigFile(std::string_view bytes) {
  const ConfigLines lines = readConfigLines(bytes);
  ConfigValues v;
  v.kterycluster = readDecimal(lines[0]);
  v.chzvuk = lines[1] == kTrue;
  v.chbeep = lines[2] == kTrue;
  v.panelopak = readDecimal(lines[3]);
  v.eddig = lines[kEddigLine];
  v.edwav = lines[kEdwavLine];
  v.tb1 = readDecimal(lines[6]);
  v.rgkolpa = readDecimal(lines[7]);
  v.rgpasmo = readDecimal(lines[8]);
  v.rgkolikspotu = readDecimal(lines[9]);
  return v;
}

ConfigValues ReadConfigFile(const std::string& path, std::size_t limit) {
  return readConfigFile(path, limit).values;
}

ConfigFileRead readConfigFile(const std::string& path, std::size_t limit) {
  const FileReadResult read = readWholeFile(path, limit);
  return {parseConfigFile(read.ok() ? std::string_view(read.bytes) : std::string_view()),
          read.status == FileReadStatus::kTooLarge};
}

ConfigValues appliedConfigValues(const ConfigValues& values) {
  return clampedCommonValues(values);
}

}  // namespace spotsieve
