// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the download path. The page fetcher runs over a client that
// plays a response the fuzzer wrote (its layout is at Script): which step
// fails and with what code, a head (status line and header lines), and a body
// delivered in chunks of sizes the fuzzer chose, perhaps broken off by a read
// error. Whatever comes,
// the page holds what arrived up to the capacity and knows whether it was
// cut, reading stops once it is, every handle opened is closed once and in
// order, and only a failed URL open touches the error line and the bar.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "app/ListKeepingView.h"
#include "app/MainView.h"
#include "base/Clock.h"
#include "base/DiagnosticLog.h"
#include "sources/HttpClient.h"
#include "sources/PageBuffer.h"
#include "sources/PageFetcher.h"
#include "texts/MessageTable.h"

namespace {

using namespace spotsieve;

using fuzz::check;

enum class Step { AttemptConnect, Open, OpenUrl, StatusCode, None };

// The value of a "Name: value" line of the head, case-insensitive name; the
// head ends at its first empty line.
std::string_view headerValue(std::string_view head, std::string_view name) {
  std::size_t start = head.find('\n');
  while (start != std::string_view::npos && start + 1 < head.size()) {
    const std::size_t lineStart = start + 1;
    const std::size_t lineEnd = std::min(head.find('\n', lineStart), head.size());
    std::string_view line = head.substr(lineStart, lineEnd - lineStart);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (line.empty()) {
      break;
    }
    const bool named =
        line.size() > name.size() && line[name.size()] == ':' &&
        std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    if (named) {
      return line.substr(name.size() + 1);
    }
    start = lineEnd;
  }
  return {};
}

// A decimal number with optional leading spaces, as a status or a length is
// written; false when there are no digits or too many.
bool parseNumber(std::string_view text, long& value) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return false;
  }
  value = 0;
  std::size_t digits = 0;
  for (std::size_t i = first; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    if (++digits > 9) {
      return false;
    }
    value = value * 10 + (text[i] - '0');
  }
  return digits > 0;
}

// The response a fuzz input plays, front to back:
//   byte 0     bit 0: the log is on; the rest: the step that fails (0 to 3),
//              none from 4 on
//   byte 1     the error code that failure (and a failed read) leaves
//   byte 2     the read that fails (0: the first), none at 255
//   byte 3     n, the number of chunk sizes that follow
//   2n bytes   chunk sizes (big-endian), used in turn; a size of 0 ends the
//              body early; with none, each read gets what it asks for
//   the head   a status line and header lines, up to and with its empty line
//   the body   the rest
struct Script {
  bool logged = false;
  Step failAt = Step::None;
  unsigned long failCode = 0;
  std::size_t breakAfter = 255;
  std::vector<std::size_t> chunkSizes;
  std::string_view head;
  std::string_view body;
};

Script readScript(std::string_view input) {
  Script script;
  const auto take = [&input](std::size_t count) {
    const std::string_view taken = input.substr(0, std::min(count, input.size()));
    input.remove_prefix(taken.size());
    return taken;
  };
  const std::string_view fixed = take(4);
  const auto at = [&fixed](std::size_t i) {
    return i < fixed.size() ? static_cast<unsigned char>(fixed[i]) : 0u;
  };
  script.logged = (at(0) & 1u) != 0;
  script.failAt = static_cast<Step>(std::min(at(0) >> 1, static_cast<unsigned>(Step::None)));
  script.failCode = at(1);
  script.breakAfter = fixed.size() > 2 ? at(2) : 255;
  const std::string_view sizes = take(2 * std::size_t{at(3)});
  for (std::size_t i = 0; i + 1 < sizes.size(); i += 2) {
    script.chunkSizes.push_back(static_cast<unsigned char>(sizes[i]) * 256u +
                                static_cast<unsigned char>(sizes[i + 1]));
  }
  const std::size_t headEnd = input.find("\r\n\r\n");
  script.head = take(headEnd == std::string_view::npos ? input.size() : headEnd + 4);
  script.body = input;
  return script;
}

class ScriptedClient final : public HttpClient {
 public:
  explicit ScriptedClient(const Script& script) : m_script(script), m_head(script.head) {}

  bool attemptConnect() override { return step(Step::AttemptConnect); }
  bool open(std::string_view) override {
    check(!m_rootOpen);
    m_rootOpen = step(Step::Open);
    return m_rootOpen;
  }
  bool openUrl(const std::string&) override {
    check(m_rootOpen && !m_requestOpen);
    // No head at all is a server that never answered.
    m_requestOpen = step(Step::OpenUrl) && !m_head.empty();
    m_requestEverOpen = m_requestOpen;
    if (!m_requestOpen) {
      m_urlOpenFailed = true;
    }
    return m_requestOpen;
  }
  bool queryStatusCode(long& status) override {
    check(m_requestOpen);
    if (!step(Step::StatusCode)) {
      return false;
    }
    const std::size_t space = m_head.find(' ');
    return m_head.starts_with("HTTP/") && space != std::string::npos &&
           parseNumber(std::string_view(m_head).substr(space + 1, 3), status);
  }
  bool queryContentLength(long& length) override {
    check(m_requestOpen);
    return parseNumber(headerValue(m_head, "Content-Length"), length);
  }
  bool read(char* buffer, std::size_t capacity, std::size_t& received) override {
    check(m_requestOpen && capacity <= kChunkBytes);
    received = 0;
    if (m_reads == m_script.breakAfter) {
      m_lastError = m_script.failCode;
      return false;
    }
    const std::vector<std::size_t>& sizes = m_script.chunkSizes;
    const std::size_t wanted = sizes.empty() ? capacity : sizes[m_reads % sizes.size()];
    ++m_reads;
    received = std::min({wanted, capacity, m_script.body.size() - m_bodyOffset});
    std::copy_n(m_script.body.data() + m_bodyOffset, received, buffer);
    delivered.append(m_script.body.substr(m_bodyOffset, received));
    m_bodyOffset += received;
    return true;
  }
  [[nodiscard]] unsigned long lastError() const override { return m_lastError; }
  bool lastResponseInfo(std::string& text) override {
    text = m_head.substr(0, m_head.find('\n'));
    return !text.empty();
  }
  [[nodiscard]] std::string failureText() const override {
    return m_lastError == 0 ? std::string() : "scripted error " + std::to_string(m_lastError);
  }
  void closeRequest() override {
    check(m_requestOpen && m_rootOpen);
    m_requestOpen = false;
  }
  void closeRoot() override {
    check(m_rootOpen && !m_requestOpen);
    m_rootOpen = false;
  }

  // After the fetch: was everything that was opened closed again?
  [[nodiscard]] bool allClosed() const { return !m_rootOpen && !m_requestOpen; }
  [[nodiscard]] bool urlOpenFailed() const { return m_urlOpenFailed; }
  [[nodiscard]] bool requestEverOpen() const { return m_requestEverOpen; }

  std::string delivered;  // every body byte the reads gave

 private:
  bool step(Step which) {
    if (which != m_script.failAt) {
      return true;
    }
    m_lastError = m_script.failCode;
    return false;
  }

  const Script& m_script;
  std::string m_head;
  std::size_t m_reads = 0;
  std::size_t m_bodyOffset = 0;
  unsigned long m_lastError = 0;
  bool m_rootOpen = false;
  bool m_requestOpen = false;
  bool m_requestEverOpen = false;
  bool m_urlOpenFailed = false;
};

// Remembers what the fetch did to the error line and the countdown bar.
class ControlsView final : public ListKeepingView {
 public:
  void setErrorText(const std::string& text) override {
    errorSet = true;
    errorText = text;
  }
  void setCountdownVisible(bool visible) override { countdownVisible = visible; }

  bool errorSet = false;
  std::string errorText;
  bool countdownVisible = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Script script = readScript(std::string_view(reinterpret_cast<const char*>(data), size));
  ScriptedClient http(script);
  ControlsView view;
  const SystemClock clock;
  DiagnosticLog log(clock, view, "/dev/null");
  // Each log line costs a file open: only some inputs take that path.
  log.setEnabled(script.logged);
  const MessageTable messages;
  PageBuffer page;
  page.append("old page", 8);
  PageFetcher fetcher(http, page, log, messages, [&view](const std::string& report) {
    view.setCountdownVisible(false);
    view.setErrorText(report);
  });

  fetcher.otevriclust("http://dxcluster.example/html/last.html");

  check(http.allClosed());
  const std::string& body = http.delivered;
  check(page.size() == std::min(body.size(), kPageTextCapacity));
  check(page.cut() == (body.size() > kPageTextCapacity));
  check(body.size() <= kPageTextCapacity + kChunkBytes);  // no read after the cut
  check(page.text().size() <= page.size());
  check(std::string_view(body).substr(0, page.text().size()) == page.text());
  check(http.requestEverOpen() || page.size() == 0);
  // Only a failed URL open reaches the window, and then with its report.
  check(view.errorSet == http.urlOpenFailed());
  check(view.countdownVisible == !http.urlOpenFailed());
  check(!view.errorSet || view.errorText == messages.text(MessageRow::kCannotOpenUrl) + "\n");
  return 0;
}
