// SPDX-License-Identifier: GPL-3.0-or-later
// An INI text file as a user edits it: [Section] headers, key=value lines,
// comments and anything else, kept line by line so that writing a few keys
// changes only those lines. Also the number rule of stored integers, and
// loading and saving such a file whole.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spotsieve {

// The settings file is a few hundred bytes; anything past this is not one,
// and reading it would only fill the memory.
inline constexpr std::size_t kSettingsFileLimit = std::size_t{1024} * 1024;

// The text of a failed save, with the file's path in place of %s.
inline constexpr std::string_view kUnableToWriteFormat = "Unable to write to %s";
[[nodiscard]] std::string unableToWriteMessage(const std::string& path);

// A stored integer: blanks around are ignored; a text longer than two
// characters that starts with 0x or 0X is hexadecimal; otherwise decimal
// with an optional sign. Anything that is not wholly such a number ("12abc",
// "", "0x") or does not fit an int gives fallback.
[[nodiscard]] int readInteger(std::string_view text, int fallback);

class IniFile {
 public:
  // Never fails: lines that are neither headers, comments nor key=value
  // lines are kept as they are and otherwise ignored. Lines end at a line
  // feed; a carriage return before it is read as a blank.
  [[nodiscard]] static IniFile parse(std::string_view bytes);

  // The value of key in section, blanks around it and one pair of matching
  // quotes removed; nothing when the section or key is missing. Names match
  // without regard to case; the first section of a name and the first
  // appearance of a key in it count.
  [[nodiscard]] std::optional<std::string> get(std::string_view section, std::string_view key) const;

  // Stores value under key: the key's first appearance is rewritten in place;
  // a new key goes after the last line of its section; a new section goes at
  // the end. Returns false and changes nothing when the text cannot be stored
  // as one line: a line break in any of them, a key with "=" or starting like
  // a comment or header, a section with "]", names with blanks around them.
  [[nodiscard]] bool set(std::string_view section, std::string_view key, std::string_view value);
  // Whether set() takes value: it holds no line break.
  [[nodiscard]] static bool canStore(std::string_view value);

  // The file's text: the lines read, byte for byte with their own line
  // ends, and the lines written, ended as the file's first line is (a line
  // feed in a new file).
  [[nodiscard]] std::string serialize() const;

  [[nodiscard]] std::string readString(std::string_view section, std::string_view key,
                                       std::string_view fallback) const;
  [[nodiscard]] int readInteger(std::string_view section, std::string_view key, int fallback) const;
  // An integer read with fallback 1 or 0; any value other than 0 is true.
  [[nodiscard]] bool readBool(std::string_view section, std::string_view key, bool fallback) const;

  [[nodiscard]] bool writeString(std::string_view section, std::string_view key, std::string_view value) {
    return set(section, key, value);
  }
  [[nodiscard]] bool writeInteger(std::string_view section, std::string_view key, int value);
  // "1" for true, "0" for false.
  [[nodiscard]] bool writeBool(std::string_view section, std::string_view key, bool value);

  // The lines without their line feeds (a carriage return before one stays).
  [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }

 private:
  std::vector<std::string> m_lines;
  bool m_endsWithLineFeed = true;  // whether the last line has one
  bool m_crLf = false;             // whether new lines end in CR LF
};

enum class IniLoadStatus {
  kLoaded,
  kNoFile,      // nothing at that name yet: a save may create it
  kUnreadable,  // something is there but could not be read whole
};

struct IniLoadResult {
  IniLoadStatus status = IniLoadStatus::kNoFile;
  IniFile ini;         // empty unless kLoaded
  std::string reason;  // why it could not be read, when kUnreadable (English)

  // Writing over a file that could not be read would lose whatever the user
  // keeps in it beside our keys.
  [[nodiscard]] bool mayOverwrite() const { return status != IniLoadStatus::kUnreadable; }
};

// Reads the file whole, at most limit bytes; a larger file, a directory, a
// device or a file without read rights comes back kUnreadable and empty.
[[nodiscard]] IniLoadResult loadIniFile(const std::string& path, std::size_t limit = kSettingsFileLimit);

struct IniSaveResult {
  bool ok = false;
  std::string message;  // unableToWriteMessage(path) when !ok
};

// Writes the whole file (its folders made when missing) through a temporary
// file, so the old file stays whole when anything fails. A temporary file
// that an earlier save left behind (the program ended in the middle) is
// removed first. A file without write rights for us is not replaced.
[[nodiscard]] IniSaveResult saveIniFile(const std::string& path, const IniFile& ini);

// A save that keeps everything else in the file: reads the file as it is
// now, lets change set its keys, and writes the result. Fails without
// writing when the file is there but unreadable, or when change returns
// false (a value that cannot be stored).
[[nodiscard]] IniSaveResult updateIniFile(const std::string& path,
                                          const std::function<bool(IniFile&)>& change,
                                          std::size_t limit = kSettingsFileLimit);

}  // namespace spotsieve
