// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole file into memory, once and within a size limit. Opening
// never blocks (a named pipe with no writer, a device), and only the kinds of
// file the caller allows are read, so an endless device cannot hang the
// program and a pipe is not read twice.
#pragma once

#include <cstddef>
#include <string>

namespace spotsieve {

enum class FileReadStatus {
  kOk,
  kCannotOpen,  // missing, no rights, or a name the system cannot take
  kWrongKind,   // a directory, a device, or a pipe where none is allowed
  kTooLarge,    // more bytes than the limit
  kReadError,   // the read failed part way
};

enum class FileKinds {
  kRegularOnly,    // what the window loads
  kRegularOrPipe,  // also a pipe, as a shell's <(...) gives it
};

struct FileReadResult {
  FileReadStatus status = FileReadStatus::kCannotOpen;
  std::string bytes;  // the whole file when status is kOk, otherwise empty

  [[nodiscard]] bool ok() const { return status == FileReadStatus::kOk; }
};

// Reads the file at path whole, at most limit bytes. A file that holds more
// than limit bytes is refused as kTooLarge; nothing partial is returned.
[[nodiscard]] FileReadResult readWholeFile(const std::string& path, std::size_t limit,
                                           FileKinds kinds = FileKinds::kRegularOnly);

// A short English text for a failure, for command-line messages.
[[nodiscard]] const char* describe(FileReadStatus status);

}  // namespace spotsieve
