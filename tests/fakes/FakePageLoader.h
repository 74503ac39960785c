// SPDX-License-Identifier: GPL-3.0-or-later
// A page loader that puts a page the test chooses into the PageBuffer, the
// way a download would, and remembers the URLs it was asked for.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sources/PageBuffer.h"
#include "sources/PageLoader.h"

namespace spotsieve::test {

class FakePageLoader : public PageLoader {
 public:
  explicit FakePageLoader(PageBuffer& page) : m_page(page) {}

  // The page every following download delivers.
  void setPage(std::string bytes) { m_next = std::move(bytes); }

  void otevriclust(const std::string& url) override {
    urls.push_back(url);
    m_page.clear();
    m_page.append(m_next.data(), m_next.size());
  }

  [[nodiscard]] bool lastLoadOk() const override { return loadOk; }

  std::vector<std::string> urls;
  bool loadOk = true;

 private:
  PageBuffer& m_page;
  std::string m_next;
};

}  // namespace spotsieve::test
