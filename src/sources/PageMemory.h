// SPDX-License-Identifier: GPL-3.0-or-later
// What the fetcher keeps of a site's last whole page: its URL, the server's
// validators for it (ETag, Last-Modified) and the page itself. The next
// fetch of the same URL asks the server whether the page changed; "304 Not
// Modified" then stands for this page, so the scan runs on exactly what a
// full download would have given. Another URL (a band or spot count chosen)
// starts afresh, without validators.
#pragma once

#include <string>
#include <vector>

#include "sources/PageBuffer.h"

namespace spotsieve {

struct PageMemory {
  std::string url;
  std::string etag;          // sent back as If-None-Match
  std::string lastModified;  // sent back as If-Modified-Since
  PageBuffer page;

  [[nodiscard]] bool hasValidators() const { return !etag.empty() || !lastModified.empty(); }

  // The conditional request's header lines for url; none when the page kept
  // is another URL's or came without validators.
  [[nodiscard]] std::vector<std::string> requestHeaders(const std::string& forUrl) const {
    std::vector<std::string> lines;
    if (forUrl != url) {
      return lines;
    }
    if (!etag.empty()) {
      lines.push_back("If-None-Match: " + etag);
    }
    if (!lastModified.empty()) {
      lines.push_back("If-Modified-Since: " + lastModified);
    }
    return lines;
  }

  void forget() {
    url.clear();
    etag.clear();
    lastModified.clear();
    page.clear();
  }
};

}  // namespace spotsieve
