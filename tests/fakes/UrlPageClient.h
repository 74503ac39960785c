// An HttpClient that serves pages by URL, the way a site would: a page set
// for a URL comes with its status, any other URL cannot be opened. A URL can
// also be made to throw, to stand for an unexpected failure mid-download.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "sources/HttpClient.h"

namespace spotsieve::test {

class UrlPageClient : public HttpClient {
 public:
  void serve(const std::string& url, std::string body, long status = 200) {
    m_pages[url] = {status, std::move(body)};
  }
  void throwOn(const std::string& url) { m_throwing.insert(url); }

  std::vector<std::string> fetched;  // every URL asked for, in order

  bool attemptConnect() override { return true; }
  bool open(std::string_view) override {
    m_error = 0;
    return true;
  }
  bool openUrl(const std::string& url) override {
    fetched.push_back(url);
    if (m_throwing.count(url) != 0) {
      throw std::bad_alloc();
    }
    const auto page = m_pages.find(url);
    if (page == m_pages.end()) {
      m_error = 12007;  // the name does not resolve
      return false;
    }
    m_current = &page->second;
    m_offset = 0;
    return true;
  }
  bool queryStatusCode(long& status) override {
    status = m_current->status;
    return true;
  }
  bool queryContentLength(long& length) override {
    length = static_cast<long>(m_current->body.size());
    return true;
  }
  bool read(char* buffer, std::size_t capacity, std::size_t& received) override {
    received = std::min(capacity, m_current->body.size() - m_offset);
    std::memcpy(buffer, m_current->body.data() + m_offset, received);
    m_offset += received;
    return true;
  }
  unsigned long lastError() const override { return m_error; }
  bool lastResponseInfo(std::string& text) override {
    text = "HTTP/1.1 " + std::to_string(m_current != nullptr ? m_current->status : 0);
    return true;
  }
  void closeRequest() override {}
  void closeRoot() override { m_current = nullptr; }

 private:
  struct Page {
    long status;
    std::string body;
  };
  std::map<std::string, Page> m_pages;
  std::set<std::string> m_throwing;
  const Page* m_current = nullptr;
  std::size_t m_offset = 0;
  unsigned long m_error = 0;
};

}  // namespace spotsieve::test
