// SPDX-License-Identifier: GPL-3.0-or-later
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
  // The URL cannot be opened, and the client tells this kind of failure.
  void failWith(const std::string& url, TransferFailure failure) { m_failing[url] = failure; }
  // The page's body breaks off after it (a reset connection).
  void breakAfter(const std::string& url) { m_breaking.insert(url); }

  std::vector<std::string> fetched;  // every URL asked for, in order

  bool attemptConnect() override { return true; }
  bool open(std::string_view) override {
    m_error = 0;
    m_failure = TransferFailure::kNone;
    return true;
  }
  bool openUrl(const std::string& url) override {
    fetched.push_back(url);
    if (m_throwing.count(url) != 0) {
      throw std::bad_alloc();
    }
    if (const auto failing = m_failing.find(url); failing != m_failing.end()) {
      m_error = 12029;  // cannot connect
      m_failure = failing->second;
      return false;
    }
    const auto page = m_pages.find(url);
    if (page == m_pages.end()) {
      m_error = 12007;  // the name does not resolve
      m_failure = TransferFailure::kHostNotFound;
      return false;
    }
    m_breakAtEnd = m_breaking.count(url) != 0;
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
    if (m_breakAtEnd && m_offset == m_current->body.size()) {
      m_error = 12030;  // the connection was reset
      m_failure = TransferFailure::kBroken;
      received = 0;
      return false;
    }
    received = std::min(capacity, m_current->body.size() - m_offset);
    std::memcpy(buffer, m_current->body.data() + m_offset, received);
    m_offset += received;
    return true;
  }
  unsigned long lastError() const override { return m_error; }
  TransferFailure transferFailure() const override {
    return m_error != 0 ? m_failure : TransferFailure::kNone;
  }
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
  std::map<std::string, TransferFailure> m_failing;
  std::set<std::string> m_breaking;
  bool m_breakAtEnd = false;
  TransferFailure m_failure = TransferFailure::kNone;
  const Page* m_current = nullptr;
  std::size_t m_offset = 0;
  unsigned long m_error = 0;
};

}  // namespace spotsieve::test
