// SPDX-License-Identifier: GPL-3.0-or-later
// Configuration files: ten settings the user saves to a file of their own
// choosing and loads back, one line each, the value followed by a Czech
// comment. Reading gives the values as stored; the controls clamp them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace spotsieve {

inline constexpr std::size_t kConfigLineCount = 10;

// Ten short lines; anything past this is not a configuration file.
inline constexpr std::size_t kConfigFileLimit = std::size_t{1024} * 1024;

// What follows the value on each line, in Windows-1250 bytes.
inline constexpr std::array<std::string_view, kConfigLineCount> kConfigComments = {
    " // ktery DX cluster",
    "  // ze souboru",
    "  // beep",
    " // opakovani zvuku",
    " //soubor dig",
    " //soubor wav",
    " //frekvence opakov\xE1n\xED",
    " // konfigurace KOLPA",
    " // konfigurace ham-radio",
    " // konfigurace kolik spotu ham-radio",
};
inline constexpr std::string_view kConfigLineEnd = "\r\n";

// The ten values; member initialisers are what a missing or empty line
// reads as (the track bar then raises 0 to its minimum).
struct ConfigValues {
  int kterycluster = 0;  // line 1, item index
  bool chzvuk = false;   // line 2, play the WAV file
  bool chbeep = false;   // line 3, sound beeps
  int panelopak = 0;     // line 4, item index
  std::string eddig;     // line 5, member file path
  std::string edwav;     // line 6, WAV file path
  int tb1 = 0;           // line 7, track bar position
  int rgkolpa = 0;       // line 8, item index
  int rgpasmo = 0;       // line 9, item index
  int rgkolikspotu = 0;  // line 10, item index

  bool operator==(const ConfigValues&) const = default;
};

// The value text of each line, before conversion.
using ConfigLines = std::array<std::string, kConfigLineCount>;

// A number as the C library's atol reads it: leading white space, an
// optional sign, digits up to the first other character; no digits give 0.
// Beyond the range of int the nearest end of that range.
[[nodiscard]] int readDecimal(std::string_view text);

// The file's ten lines, each ended by CR LF.
[[nodiscard]] std::string formatConfigFile(const ConfigValues& values);

// Whether the values come back unchanged from a file: a path holding a line
// break or a NUL cannot.
[[nodiscard]] bool configFileCanHold(const ConfigValues& values);

// Writes the file whole or not at all (through a temporary file); false when
// it could not be written or configFileCanHold is false. Nothing is shown to
// the user, so the caller may ignore the result.
bool WriteConfigFile(const std::string& path, const ConfigValues& values);

// The value texts of the first ten lines (LF or CR LF), missing lines empty.
// A value ends at the first space or NUL, except that a path line ending in
// its own comment gives all the text before that comment, blanks included.
[[nodiscard]] ConfigLines readConfigLines(std::string_view bytes);
[[nodiscard]] ConfigValues parseConfigFile(std::string_view bytes);

// Reads the file at path; a file that cannot be read, or is larger than
// limit, reads as no lines at all (every value empty).
[[nodiscard]] ConfigValues ReadConfigFile(const std::string& path, std::size_t limit = kConfigFileLimit);

struct ConfigFileRead {
  ConfigValues values;    // as ReadConfigFile gives them
  bool tooLarge = false;  // the file is over limit: no configuration at all
};
// ReadConfigFile that tells a file over limit apart, so that it can be
// refused instead of emptying every control.
[[nodiscard]] ConfigFileRead readConfigFile(const std::string& path, std::size_t limit = kConfigFileLimit);

// The values as the window would show them after its controls clamped them.
[[nodiscard]] ConfigValues appliedConfigValues(const ConfigValues& values);

}  // namespace spotsieve
