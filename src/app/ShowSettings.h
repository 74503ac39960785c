// SPDX-License-Identifier: GPL-3.0-or-later
// The settings report: what the program would apply from the settings
// file, one name=value line each. It opens no dialog, loads nothing and
// changes nothing.
#pragma once

#include <iosfwd>
#include <string>

namespace spotsieve {

// Prints the report for the settings file at path.
void showSettings(const std::string& path, std::ostream& out);

}  // namespace spotsieve
