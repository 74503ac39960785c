// SPDX-License-Identifier: GPL-3.0-or-later
// Appending to the program's own files (the log of hits, the state log):
// their folders made private to the user, opened so that a named pipe or a
// device put in a file's place can never hang the program.
#pragma once

#include <string>

namespace spotsieve {

// Makes every missing folder of folder, each readable by the user alone.
// Returns 0 or the errno of the step that failed.
[[nodiscard]] int makePrivateFolders(const std::string& folder);

// Opens path for appending, creating it readable by the user alone; read
// access too where the file allows it. Non-blocking. Returns the descriptor
// or -1 with errno set.
[[nodiscard]] int openForAppend(const std::string& path);

// The system's words for an errno.
[[nodiscard]] std::string systemError(int error);

}  // namespace spotsieve
