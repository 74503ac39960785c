// The page fetcher: downloads one page into the PageBuffer through an
// HttpClient, reporting failures to the diagnostic log and, for a failed URL
// open, to the error line. A page longer than the PageBuffer is cut at its
// capacity and reading stops there: the rest could never be used. After the
// lines the fetch always writes, the client's own words on a failed transfer
// go to the log too, so that a refused connection, an unknown host and a
// time-out can be told apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sources/PageLoader.h"

namespace spotsieve {

class DiagnosticLog;
class HttpClient;
class MainView;
class MessageTable;
class PageBuffer;

inline constexpr std::size_t kChunkBytes = 2560;
inline constexpr std::size_t kResponseInfoChars = 255;
inline constexpr const char* kUserAgent = "Internetov\xFD prohled\xE1va\xE8";  // Windows-1250

// A report's lines, trimmed, joined with "; ": a failure told in one line.
[[nodiscard]] std::string reportInOneLine(std::string_view text);

class PageFetcher final : public PageLoader {
 public:
  PageFetcher(HttpClient& http, PageBuffer& page, DiagnosticLog& log, const MessageTable& messages,
              MainView& view);

  void otevriclust(const std::string& url) override;
  [[nodiscard]] bool lastLoadOk() const override { return m_lastLoadOk; }
  [[nodiscard]] std::string lastProblem() const override { return m_lastProblem; }

 private:
  HttpClient& m_http;
  PageBuffer& m_page;
  DiagnosticLog& m_log;
  const MessageTable& m_messages;
  MainView& m_view;
  bool m_lastLoadOk = false;
  std::string m_lastProblem;
};

}  // namespace spotsieve
