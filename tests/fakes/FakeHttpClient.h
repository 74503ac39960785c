// SPDX-License-Identifier: GPL-3.0-or-later
// An HttpClient that plays a script: which step fails with which error code,
// the status, the chunks the reads deliver, the response information. It
// records every call, so tests can check the order handles are closed in.
#pragma once

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sources/HttpClient.h"

namespace spotsieve::test {

class FakeHttpClient : public HttpClient {
 public:
  enum class Step { AttemptConnect, Open, OpenUrl, StatusCode, ContentLength };

  // The step fails and leaves this error code pending (0 leaves none).
  void failAt(Step step, unsigned long code) { m_failures[step] = code; }
  // The next read delivers these bytes (split when longer than the caller's buffer).
  void chunk(std::string bytes) { m_reads.push_back({true, std::move(bytes), 0}); }
  // The next read fails and leaves this error code pending.
  void readFailure(unsigned long code) { m_reads.push_back({false, {}, code}); }

  long status = 200;
  long contentLength = 0;
  // What lastResponseInfo gives; nullopt makes it fail.
  std::optional<std::string> responseInfo = std::string("HTTP/1.1 200 OK");
  // What failureText gives: the client's words on a failed transfer.
  std::string failure;

  // The final response's headers, by name as the fetcher asks for them.
  std::map<std::string, std::string> responseHeaders;
  std::size_t transferred = 0;
  bool reused = false;

  std::vector<std::string> calls;
  // The header lines each openUrl was sent with, in order.
  std::vector<std::vector<std::string>> sentHeaders;
  std::string userAgent;
  std::string url;
  std::size_t largestReadCapacity = 0;

  bool attemptConnect() override { return step("attemptConnect", Step::AttemptConnect); }
  bool open(std::string_view agent) override {
    userAgent = agent;
    return step("open", Step::Open);
  }
  void setRequestHeaders(std::vector<std::string> lines) override { m_headers = std::move(lines); }
  bool openUrl(const std::string& target) override {
    url = target;
    sentHeaders.push_back(m_headers);
    return step("openUrl", Step::OpenUrl);
  }
  std::string responseHeader(std::string_view name) const override {
    const auto found = responseHeaders.find(std::string(name));
    return found != responseHeaders.end() ? found->second : std::string();
  }
  std::size_t bytesReceived() const override { return transferred; }
  bool connectionReused() const override { return reused; }
  bool queryStatusCode(long& value) override {
    if (!step("queryStatusCode", Step::StatusCode)) {
      return false;
    }
    value = status;
    return true;
  }
  bool queryContentLength(long& value) override {
    if (!step("queryContentLength", Step::ContentLength)) {
      return false;
    }
    value = contentLength;
    return true;
  }
  bool read(char* buffer, std::size_t capacity, std::size_t& received) override {
    calls.emplace_back("read");
    largestReadCapacity = std::max(largestReadCapacity, capacity);
    received = 0;
    if (m_reads.empty()) {
      return true;  // the end of the body
    }
    Read& next = m_reads.front();
    if (!next.ok) {
      m_lastError = next.code;
      m_reads.pop_front();
      return false;
    }
    received = std::min(capacity, next.bytes.size());
    std::memcpy(buffer, next.bytes.data(), received);
    next.bytes.erase(0, received);
    if (next.bytes.empty()) {
      m_reads.pop_front();
    }
    return true;
  }
  unsigned long lastError() const override { return m_lastError; }
  bool lastResponseInfo(std::string& text) override {
    calls.emplace_back("lastResponseInfo");
    if (!responseInfo) {
      return false;
    }
    text = *responseInfo;
    return true;
  }
  std::string failureText() const override { return failure; }
  void closeRequest() override { calls.emplace_back("closeRequest"); }
  void closeRoot() override { calls.emplace_back("closeRoot"); }

  // Reads the script still holds (a fetch that stopped early leaves some).
  [[nodiscard]] std::size_t readsLeft() const { return m_reads.size(); }

 private:
  struct Read {
    bool ok;
    std::string bytes;
    unsigned long code;
  };

  bool step(const char* name, Step which) {
    calls.emplace_back(name);
    const auto scripted = m_failures.find(which);
    if (scripted == m_failures.end()) {
      return true;
    }
    m_lastError = scripted->second;
    return false;
  }

  std::map<Step, unsigned long> m_failures;
  std::vector<std::string> m_headers;
  std::deque<Read> m_reads;
  unsigned long m_lastError = 0;
};

}  // namespace spotsieve::test
