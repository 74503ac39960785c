// SPDX-License-Identifier: GPL-3.0-or-later
// The page fetcher: downloads one page into the PageBuffer through an
// HttpClient, reporting failures to the diagnostic log and, for a failed URL
// open, to the error line. A page longer than the PageBuffer is cut at its
// capacity and reading stops there: the rest could never be used. After the
// lines the fetch always writes, the client's own words on a failed transfer
// go to the log too, so that a refused connection, an unknown host and a
// time-out can be told apart.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sources/HttpClient.h"
#include "sources/PageBuffer.h"
#include "sources/PageLoader.h"

namespace spotsieve {

class DiagnosticLog;
class HttpClient;
class MessageTable;
struct PageMemory;

inline constexpr std::size_t kChunkBytes = 2560;
inline constexpr std::size_t kResponseInfoChars = 255;
inline constexpr const char* kUserAgent = "Internetov\xFD prohled\xE1va\xE8";  // Windows-1250

// A report's lines, trimmed, joined with "; ": a failure told in one line.
[[nodiscard]] std::string reportInOneLine(std::string_view text);

// What one fetch came to. A fetch touches nothing but its HttpClient, so it
// can run on any thread; whoever waited for it puts the result in place.
struct PageFetch {
  PageBuffer page;      // the page, or what could be had of it
  bool ok = false;      // status 200 and the body read to its end
  std::string problem;  // why not, in one line (Windows-1250)
  // Why not, in kinds: how the transfer failed, and the HTTP status when
  // one came (0 when none did).
  TransferFailure transfer = TransferFailure::kNone;
  long status = 0;
  // The diagnostic log's lines of the fetch, in order.
  std::vector<std::string> logLines;
  // After a failed URL open: the report, which the error line shows while
  // the countdown bar and its label are hidden.
  std::optional<std::string> openUrlFailure;
  // The server said the page kept in the fetch's PageMemory is still the
  // page (304): page is that one, and ok.
  bool unchanged = false;
  // What the request cost: bytes received, and whether it went over a
  // connection kept open from an earlier fetch.
  std::size_t bytesReceived = 0;
  bool connectionReused = false;
};

// otevriclust's steps: one page through http. The texts come from messages,
// which the caller does not change while the fetch runs (a copy will do).
// With a memory, the request asks whether the page kept there for url has
// changed, and a whole new page with validators is kept there for the next.
[[nodiscard]] PageFetch fetchPage(HttpClient& http, const MessageTable& messages, const std::string& url,
                                  PageMemory* memory = nullptr);

// Puts a fetch in place: its page into page, its lines into the log.
void applyFetch(PageFetch& fetch, PageBuffer& page, DiagnosticLog& log);

// otevriclust for callers that wait: fetches and puts the result in place at
// once. onOpenUrlFailed gets the report of a failed URL open.
class PageFetcher final : public PageLoader {
 public:
  PageFetcher(HttpClient& http, PageBuffer& page, DiagnosticLog& log, const MessageTable& messages,
              std::function<void(const std::string& report)> onOpenUrlFailed = {});

  void otevriclust(const std::string& url) override;
  [[nodiscard]] bool lastLoadOk() const override { return m_lastLoadOk; }
  [[nodiscard]] std::string lastProblem() const override { return m_lastProblem; }

 private:
  HttpClient& m_http;
  PageBuffer& m_page;
  DiagnosticLog& m_log;
  const MessageTable& m_messages;
  std::function<void(const std::string&)> m_onOpenUrlFailed;
  bool m_lastLoadOk = false;
  std::string m_lastProblem;
};

}  // namespace spotsieve
