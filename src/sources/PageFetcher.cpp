// SPDX-License-Identifier: GPL-3.0-or-later
// otevriclust: one page into the PageBuffer, step by step, with a report text
// that tells the log (and for a failed URL open the error line) where a fetch
// gave up.
#include "sources/PageFetcher.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/DiagnosticLog.h"
#include "sources/HttpClient.h"
#include "sources/PageBuffer.h"
#include "sources/PageMemory.h"
#include "texts/MessageTable.h"

namespace spotsieve {

namespace {

// Fixed texts, the same in every language (Windows-1250).
constexpr const char* kNoStatusText =
    "Neni mo\x9En\xE9 zjistit k\xF3"
    "d statusu";  // "Neni možné zjistit kód statusu"
constexpr const char* kStatusText =
    "Status odpov\xEC"
    "di: ";  // "Status odpovědi: "
constexpr const char* kTabRun = "\t\t\t";
constexpr const char* kLogStart = "otevri clust";
constexpr const char* kLogReadDone = "47";
constexpr const char* kLogClosing =
    "zav\xED"
    "r\xE1me spojen\xED";  // "zavíráme spojení"
constexpr const char* kLogClosed = "zavreno";
constexpr const char* kLogEnd = "konec otevriclust";
constexpr long kHttpOk = 200;
constexpr long kHttpNotModified = 304;

}  // namespace

namespace {

// One fetch's state: the page, the report text and the log lines.
class Fetch {
 public:
  Fetch(HttpClient& http, const MessageTable& messages, PageMemory* memory)
      : m_http(http), m_messages(messages), m_memory(memory) {}
  PageFetch run(const std::string& url);

 private:
  void log(const std::string& text) { m_result.logLines.push_back(text); }
  void line(const std::string& text) { m_report += text + "\n"; }
  void errorCodeLine() { line(m_messages.text(MessageRow::kErrorCode) + std::to_string(m_http.lastError())); }
  void closeBoth() {
    m_http.closeRequest();
    m_http.closeRoot();
  }
  // Every fetch ends here. The client's words on a failed transfer come
  // last, after every line the fetch has always written.
  void end() {
    log(kLogEnd);
    const std::string cause = m_http.failureText();
    if (!cause.empty()) {
      log(cause);
    }
    if (!m_result.ok) {
      m_result.problem = reportInOneLine(m_report + "\n" + cause);
    }
  }
  // A page read to its end, or the kept one, ends here.
  void closeAndEnd() {
    log(kLogClosing);
    closeBoth();
    log(kLogClosed);
    end();
  }
  // Every failure ends here: the report goes to the log as one entry.
  void giveUp() {
    log(m_report);
    end();
  }
  bool open(const std::string& url);
  bool send(const std::string& url);
  void readBody();
  void reuseRemembered();
  void remember(const std::string& url);

  HttpClient& m_http;
  const MessageTable& m_messages;
  PageMemory* m_memory;
  bool m_conditional = false;  // the request carried the kept page's validators
  std::string m_etag;
  std::string m_lastModified;
  std::string m_report;
  PageFetch m_result;
};

// The steps up to the status: false when the fetch gave up.
bool Fetch::open(const std::string& url) {
  if (!m_http.attemptConnect()) {
    line(m_messages.text(MessageRow::kCannotAttempt));
    errorCodeLine();
    log(m_messages.text(MessageRow::kCannotAttempt));
    log(m_messages.text(MessageRow::kErrorCode));
    giveUp();
    return false;
  }
  if (!m_http.open(kUserAgent)) {
    line(m_messages.text(MessageRow::kCannotOpen));
    errorCodeLine();
    giveUp();
    return false;
  }
  if (!send(url)) {
    m_result.transfer = m_http.transferFailure();
    line(m_messages.text(MessageRow::kCannotOpenUrl));
    m_result.openUrlFailure = m_report;
    m_http.closeRoot();
    log(m_report);
    giveUp();
    return false;
  }
  long status = 0;
  if (!m_http.queryStatusCode(status)) {
    line(kNoStatusText);
    errorCodeLine();
    closeBoth();
    log(m_messages.text(MessageRow::kErrorCode));
    giveUp();
    return false;
  }
  m_result.status = status;
  line(kStatusText + std::to_string(status));
  // Not modified since the page kept: that page is the answer. Without
  // validators sent, a 304 answers nothing that was asked, and fails below.
  if (status == kHttpNotModified && m_conditional) {
    m_result.unchanged = true;
    return true;
  }
  if (status == kHttpOk) {
    m_etag = m_http.responseHeader("ETag");
    m_lastModified = m_http.responseHeader("Last-Modified");
  }
  if (status != kHttpOk) {
    line(m_messages.text(MessageRow::kStatusNotOk));
    closeBoth();
    giveUp();
    return false;
  }
  return true;
}

// The request, conditional when a page of this URL is kept.
bool Fetch::send(const std::string& url) {
  std::vector<std::string> conditions;
  if (m_memory != nullptr) {
    if (m_memory->url != url) {
      m_memory->forget();
    }
    conditions = m_memory->requestHeaders(url);
  }
  m_conditional = !conditions.empty();
  m_http.setRequestHeaders(std::move(conditions));
  const bool answered = m_http.openUrl(url);
  m_result.bytesReceived = m_http.bytesReceived();
  m_result.connectionReused = m_http.connectionReused();
  return answered;
}

PageFetch Fetch::run(const std::string& url) {
  log(kLogStart);
  log(url);
  if (open(url)) {
    if (m_result.unchanged) {
      reuseRemembered();
    } else {
      readBody();
    }
  }
  remember(url);
  return std::move(m_result);
}

// The kept page as if it had just been read whole: the same page, the same
// log lines.
void Fetch::reuseRemembered() {
  m_result.page = m_memory->page;
  m_result.ok = true;
  log(m_messages.text(MessageRow::kDownloading));
  log(kLogReadDone);
  log(m_messages.text(MessageRow::kDownloaded));
  closeAndEnd();
}

// A whole new page is kept with its validators (one without them is not
// kept: it could never be asked about). A failure keeps what was kept: the
// page it stands for has not been seen to change.
void Fetch::remember(const std::string& url) {
  if (m_memory == nullptr || m_result.unchanged || !m_result.ok) {
    return;
  }
  m_memory->forget();
  if (m_etag.empty() && m_lastModified.empty()) {
    return;
  }
  m_memory->url = url;
  m_memory->etag = m_etag;
  m_memory->lastModified = m_lastModified;
  m_memory->page = m_result.page;
}

void Fetch::readBody() {
  // Only whether the length is known goes into the report; the page is read
  // to its end either way.
  long length = 0;
  if (!m_http.queryContentLength(length)) {
    line(m_messages.text(MessageRow::kNoFileSize));
  }

  std::array<char, kChunkBytes> chunk{};
  m_report += m_messages.text(MessageRow::kDownloading) + kTabRun;
  log(m_messages.text(MessageRow::kDownloading));

  // Reading goes on until the page is cut: a page of exactly the capacity is
  // whole, and only a byte beyond it tells the scanners that the end is lost.
  PageBuffer& page = m_result.page;
  std::size_t received = 0;
  while (!page.cut() && m_http.read(chunk.data(), chunk.size(), received) && received > 0) {
    page.append(chunk.data(), std::min(received, chunk.size()));
  }
  m_report += "\n\n";

  // The error code, not the way the loop ended, decides: a code left over
  // from an earlier step also ends on this path, with the page kept.
  if (m_http.lastError() != 0) {
    m_result.transfer = m_http.transferFailure();
    line(m_messages.text(MessageRow::kReadError));
    std::string info;
    if (m_http.lastResponseInfo(info)) {
      if (info.size() > kResponseInfoChars) {
        info.resize(kResponseInfoChars);
      }
      log(m_messages.text(MessageRow::kReadError));
      log(info);
      closeBoth();
      giveUp();
      return;
    }
  } else {
    m_result.ok = true;
    line(m_messages.text(MessageRow::kDownloaded));
    log(kLogReadDone);
    log(m_messages.text(MessageRow::kDownloaded));
  }

  closeAndEnd();
}

}  // namespace

PageFetch fetchPage(HttpClient& http, const MessageTable& messages, const std::string& url,
                    PageMemory* memory) {
  return Fetch(http, messages, memory).run(url);
}

void applyFetch(PageFetch& fetch, PageBuffer& page, DiagnosticLog& log) {
  std::swap(page, fetch.page);
  for (const std::string& text : fetch.logLines) {
    log.WriteDiagnosticLine(text);
  }
}

PageFetcher::PageFetcher(HttpClient& http, PageBuffer& page, DiagnosticLog& log, const MessageTable& messages,
                         std::function<void(const std::string&)> onOpenUrlFailed)
    : m_http(http),
      m_page(page),
      m_log(log),
      m_messages(messages),
      m_onOpenUrlFailed(std::move(onOpenUrlFailed)) {}

void PageFetcher::otevriclust(const std::string& url) {
  m_page.clear();
  PageFetch fetch = fetchPage(m_http, m_messages, url);
  m_lastLoadOk = fetch.ok;
  m_lastProblem = fetch.problem;
  applyFetch(fetch, m_page, m_log);
  if (fetch.openUrlFailure && m_onOpenUrlFailed) {
    m_onOpenUrlFailed(*fetch.openUrlFailure);
  }
}

std::string reportInOneLine(std::string_view text) {
  std::string out;
  std::string piece;
  const auto flush = [&] {
    const std::size_t first = piece.find_first_not_of(" \t");
    if (first != std::string::npos) {
      const std::size_t last = piece.find_last_not_of(" \t");
      out += (out.empty() ? "" : "; ") + piece.substr(first, last - first + 1);
    }
    piece.clear();
  };
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      flush();
    } else {
      piece += c == '\t' ? ' ' : c;
    }
  }
  flush();
  return out;
}

}  // namespace spotsieve
