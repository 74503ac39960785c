// SPDX-License-Identifier: GPL-3.0-or-later
// The Sites dialog's Test: one page of a site fetched now and read the way
// the polling cycle reads it, told in one line.
#pragma once

#include <string>

#include "sources/SiteHosts.h"

namespace spotsieve {

class Clock;
class HttpClient;
class MessageTable;

// Fetches url through http and tells (Windows-1250, in the language of
// messages) why it gave nothing, or how many spot lines (first site) or
// table rows (second site) the page holds. Touches nothing but its
// arguments, so it runs on any thread.
[[nodiscard]] std::string checkSitePage(HttpClient& http, const MessageTable& messages, const Clock& clock,
                                        SiteRole role, const std::string& url);

}  // namespace spotsieve
