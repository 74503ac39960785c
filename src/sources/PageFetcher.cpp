// otevriclust: one page into the PageBuffer, step by step, with a report text
// that tells the log (and for a failed URL open the error line) where a fetch
// gave up.
#include "sources/PageFetcher.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/DiagnosticLog.h"
#include "base/MainView.h"
#include "sources/HttpClient.h"
#include "sources/PageBuffer.h"
#include "texts/MessageTable.h"

namespace spotsieve {

namespace {

// Message rows.
constexpr int kStatusNotOk = 34;
constexpr int kNoFileSize = 35;
constexpr int kDownloading = 36;
constexpr int kCannotOpen = 37;
constexpr int kCannotAttempt = 38;
constexpr int kErrorCode = 45;
constexpr int kCannotOpenUrl = 46;
constexpr int kReadError = 47;
constexpr int kDownloaded = 48;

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

}  // namespace

PageFetcher::PageFetcher(HttpClient& http, PageBuffer& page, DiagnosticLog& log, const MessageTable& messages,
                         MainView& view)
    : m_http(http), m_page(page), m_log(log), m_messages(messages), m_view(view) {}

void PageFetcher::otevriclust(const std::string& url) {
  m_page.clear();
  m_lastLoadOk = false;
  m_lastProblem.clear();
  std::string report;
  const auto line = [&](const std::string& text) { report += text + "\n"; };
  const auto errorCodeLine = [&] { line(m_messages.text(kErrorCode) + std::to_string(m_http.lastError())); };
  const auto closeBoth = [&] {
    m_http.closeRequest();
    m_http.closeRoot();
  };
  // Every fetch ends here. The client's words on a failed transfer come
  // last, after every line the fetch has always written.
  const auto end = [&] {
    m_log.WriteDiagnosticLine(kLogEnd);
    const std::string cause = m_http.failureText();
    if (!cause.empty()) {
      m_log.WriteDiagnosticLine(cause);
    }
    if (!m_lastLoadOk) {
      m_lastProblem = reportInOneLine(report + "\n" + cause);
    }
  };
  // Every failure ends here: the report goes to the log as one entry.
  const auto giveUp = [&] {
    m_log.WriteDiagnosticLine(report);
    end();
  };

  m_log.WriteDiagnosticLine(kLogStart);
  m_log.WriteDiagnosticLine(url);

  if (!m_http.attemptConnect()) {
    line(m_messages.text(kCannotAttempt));
    errorCodeLine();
    m_log.WriteDiagnosticLine(m_messages.text(kCannotAttempt));
    m_log.WriteDiagnosticLine(m_messages.text(kErrorCode));
    giveUp();
    return;
  }

  if (!m_http.open(kUserAgent)) {
    line(m_messages.text(kCannotOpen));
    errorCodeLine();
    giveUp();
    return;
  }

  if (!m_http.openUrl(url)) {
    line(m_messages.text(kCannotOpenUrl));
    m_view.setCountdownVisible(false);
    m_view.setErrorText(report);
    m_http.closeRoot();
    m_log.WriteDiagnosticLine(report);
    giveUp();
    return;
  }

  long status = 0;
  if (!m_http.queryStatusCode(status)) {
    line(kNoStatusText);
    errorCodeLine();
    closeBoth();
    m_log.WriteDiagnosticLine(m_messages.text(kErrorCode));
    giveUp();
    return;
  }
  line(kStatusText + std::to_string(status));
  if (status != 200) {
    line(m_messages.text(kStatusNotOk));
    closeBoth();
    giveUp();
    return;
  }

  // Only whether the length is known goes into the report; the page is read
  // to its end either way.
  long length = 0;
  if (!m_http.queryContentLength(length)) {
    line(m_messages.text(kNoFileSize));
  }

  std::array<char, kChunkBytes> chunk{};
  report += m_messages.text(kDownloading) + kTabRun;
  m_log.WriteDiagnosticLine(m_messages.text(kDownloading));

  // Reading goes on until the page is cut: a page of exactly the capacity is
  // whole, and only a byte beyond it tells the scanners that the end is lost.
  std::size_t received = 0;
  while (!m_page.cut() && m_http.read(chunk.data(), chunk.size(), received) && received > 0) {
    m_page.append(chunk.data(), std::min(received, chunk.size()));
  }
  report += "\n\n";

  // The error code, not the way the loop ended, decides: a code left over
  // from an earlier step also ends on this path, with the page kept.
  if (m_http.lastError() != 0) {
    line(m_messages.text(kReadError));
    std::string info;
    if (m_http.lastResponseInfo(info)) {
      if (info.size() > kResponseInfoChars) {
        info.resize(kResponseInfoChars);
      }
      m_log.WriteDiagnosticLine(m_messages.text(kReadError));
      m_log.WriteDiagnosticLine(info);
      closeBoth();
      giveUp();
      return;
    }
  } else {
    m_lastLoadOk = true;
    line(m_messages.text(kDownloaded));
    m_log.WriteDiagnosticLine(kLogReadDone);
    m_log.WriteDiagnosticLine(m_messages.text(kDownloaded));
  }

  m_log.WriteDiagnosticLine(kLogClosing);
  closeBoth();
  m_log.WriteDiagnosticLine(kLogClosed);
  end();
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
