// SPDX-License-Identifier: GPL-3.0-or-later
// otevriclust on a scripted HTTP client: what the page store holds, the log
// lines, the error line and the countdown bar, and the order the handles are
// closed in, for every way a fetch can end.
#include "sources/PageFetcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "base/DiagnosticLog.h"
#include "fakes/FakeHttpClient.h"
#include "fakes/FakeMainView.h"
#include "fakes/FixedClock.h"
#include "fakes/TempDir.h"
#include "sources/PageBuffer.h"
#include "sources/PageMemory.h"
#include "texts/Cp1250.h"
#include "texts/MessageTable.h"

namespace spotsieve {
namespace {

using test::FakeHttpClient;
using test::FakeMainView;
using test::FixedClock;
using test::TempDir;
using Step = FakeHttpClient::Step;
using Calls = std::vector<std::string>;

// Every fetch in this file goes to this URL, and a fetch writes it as its second log entry. In the
// conditional cases it is also the default Answer URL, and adding "?band=40" makes it a different
// URL.
const std::string kUrl = "http://dxcluster.kolpa.example/html/last.html";
// This is the prefix expected on each log entry. It matches the fixed clock time 07:08:09 that the
// fixture sets.
const std::string kStamp = "07 08 09: ";

// Texts as the log file holds them (Windows-1250), written here in UTF-8.
std::string cp(std::string_view utf8) {
  // Expected texts are written here in UTF-8 and converted, so they can be compared byte for byte
  // with the log file and the error line, which hold Windows-1250.
  return utf8ToCp1250(utf8);
}

class PageFetcherTest : public ::testing::Test {
 protected:
  // The page starts as the 8-byte "old page". The tests can then see that a fetch replaces it,
  // since every failing stage expects an empty page rather than the old text.
  PageFetcherTest() {
    log.setEnabled(true);
    page.append("old page", 8);
  }

  // The log file as the given entries would write it, one stamp per entry.
  static std::string logOf(const std::vector<std::string>& entries) {
    // Each entry gets one stamp, and a multi-line report keeps its inner newlines unstamped. For
    // example, {"a", "b"} gives "07 08 09: a\n07 08 09: b\n".
    std::string text;
    for (const auto& entry : entries) {
      text += kStamp + entry + "\n";
    }
    return text;
  }
  // This reads the shared fixture log. Cases that reuse the fixture remove the file between runs,
  // so only their own lines are compared.
  [[nodiscard]] std::string logFile() const { return TempDir::read(log.path()); }

  // Members are built in declaration order. The log needs dir, clock and view first, and the
  // fetcher, declared last, takes references to the client, page, log, messages and view.
  TempDir dir;
  FixedClock clock{FixedClock::local(2024, 3, 5, 7, 8, 9)};
  FakeMainView view;
  DiagnosticLog log{clock, view, dir.file("diagnostika.txt")};
  MessageTable messages;
  PageBuffer page;
  FakeHttpClient http;
  PageFetcher fetcher{http, page, log, messages, view.failedOpenShown()};
};

// Every fetch that gets as far as the status query makes these four calls first. For example,
// through({"closeRequest", "closeRoot"}) yields six calls: the status query, then closing the
// request handle before the root handle.
const Calls kThroughStatus = {"attemptConnect", "open", "openUrl", "queryStatusCode"};
Calls through(Calls more) {
  Calls calls = kThroughStatus;
  calls.insert(calls.end(), more.begin(), more.end());
  return calls;
}

// One scripted way a fetch can end. An empty errorLine means nothing was shown, and the countdown
// stays visible unless the stage hides it.
struct StageCase {
  const char* name;
  std::function<void(FakeHttpClient&)> script;
  std::vector<std::string> log;  // UTF-8; the report text is one entry
  Calls calls;
  std::string page;
  std::string errorLine;  // UTF-8
  bool countdownVisible = true;
  Language language = kCzech;
};

// This is the single multi-line report entry logged when reading fails after status 200. Its one
// stamp covers all of its lines.
const std::string kReadFailedReport = "Status odpovědi: 200\nStahujeme\t\t\t\n\nPři čtení vznikla chyba\n";

// The call lists show the close order. When the connect attempt or opening the root fails, nothing
// is closed. When opening the URL fails, only the root is closed. From the status query on, the
// request is closed and then the root.
const StageCase kStages[] = {
    {"attempt connect fails",
     [](FakeHttpClient& h) { h.failAt(Step::AttemptConnect, 12029); },
     {"otevri clust", kUrl, "Nebylo možné se pokusit o spojeni",
      "Kód chyby:", "Nebylo možné se pokusit o spojeni\nKód chyby:12029\n", "konec otevriclust"},
     {"attemptConnect"},
     "",
     ""},
    {"open root fails",
     [](FakeHttpClient& h) { h.failAt(Step::Open, 8); },
     {"otevri clust", kUrl, "Není možné inicializovat WinInet\nKód chyby:8\n", "konec otevriclust"},
     {"attemptConnect", "open"},
     "",
     ""},
    {"open URL fails",
     [](FakeHttpClient& h) { h.failAt(Step::OpenUrl, 12007); },
     {"otevri clust", kUrl, "Neni možné vytvorit spojení se souborem, asi nejde internet\n",
      "Neni možné vytvorit spojení se souborem, asi nejde internet\n", "konec otevriclust"},
     {"attemptConnect", "open", "openUrl", "closeRoot"},
     "",
     "Neni možné vytvorit spojení se souborem, asi nejde internet\n",
     false},
    {"open URL fails with the client's cause, which only the log gets",
     [](FakeHttpClient& h) {
       // The client's own failure text goes only to the log, as the entry after "konec
       // otevriclust". The error line shows just the translated message.
       h.failAt(Step::OpenUrl, 6);
       h.failure = "libcurl error 6 (Couldn't resolve host name): Could not resolve host: nowhere.example";
     },
     {"otevri clust", kUrl, "Neni možné vytvorit spojení se souborem, asi nejde internet\n",
      "Neni možné vytvorit spojení se souborem, asi nejde internet\n", "konec otevriclust",
      "libcurl error 6 (Couldn't resolve host name): Could not resolve host: nowhere.example"},
     {"attemptConnect", "open", "openUrl", "closeRoot"},
     "",
     "Neni možné vytvorit spojení se souborem, asi nejde internet\n",
     false},
    {"open URL fails in English",
     [](FakeHttpClient& h) { h.failAt(Step::OpenUrl, 12007); },
     {"otevri clust", kUrl,
      "It is not possible to create a connection with the file, it is not about internet\n",
      "It is not possible to create a connection with the file, it is not about internet\n",
      "konec otevriclust"},
     {"attemptConnect", "open", "openUrl", "closeRoot"},
     "",
     "It is not possible to create a connection with the file, it is not about internet\n",
     false,
     kEnglish},
    {"status query fails",
     [](FakeHttpClient& h) { h.failAt(Step::StatusCode, 12150); },
     {"otevri clust", kUrl, "Kód chyby:", "Neni možné zjistit kód statusu\nKód chyby:12150\n",
      "konec otevriclust"},
     through({"closeRequest", "closeRoot"}),
     "",
     ""},
    {"status 404",
     [](FakeHttpClient& h) { h.status = 404; },
     {"otevri clust", kUrl, "Status odpovědi: 404\nStatus spojeni NENI OK\n", "konec otevriclust"},
     through({"closeRequest", "closeRoot"}),
     "",
     ""},
    {"redirect whose target failed",
     [](FakeHttpClient& h) {
       // A 302 is a failure like any other status but 200, and the client's failure text for the
       // redirect target is logged after the final entry.
       h.status = 302;
       h.failure =
           "libcurl error 7 (Couldn't connect to server): refused (redirected to http://127.0.0.1:9/)";
     },
     {"otevri clust", kUrl, "Status odpovědi: 302\nStatus spojeni NENI OK\n", "konec otevriclust",
      "libcurl error 7 (Couldn't connect to server): refused (redirected to http://127.0.0.1:9/)"},
     through({"closeRequest", "closeRoot"}),
     "",
     ""},
    {"status 204 is no success either",
     [](FakeHttpClient& h) { h.status = 204; },
     {"otevri clust", kUrl, "Status odpovědi: 204\nStatus spojeni NENI OK\n", "konec otevriclust"},
     through({"closeRequest", "closeRoot"}),
     "",
     ""},
    {"read error with response information",
     [](FakeHttpClient& h) {
       // One chunk arrives and the second read fails, hence two reads. The response information is
       // then queried and logged before the report.
       h.chunk("<html>");
       h.readFailure(28);
       h.responseInfo = "Operation timed out";
       h.failure = "libcurl error 28 (Timeout was reached): Operation timed out";
     },
     {"otevri clust", kUrl, "Stahujeme", "Při čtení vznikla chyba", "Operation timed out", kReadFailedReport,
      "konec otevriclust", "libcurl error 28 (Timeout was reached): Operation timed out"},
     through({"queryContentLength", "read", "read", "lastResponseInfo", "closeRequest", "closeRoot"}),
     "<html>",
     ""},
    {"read error without response information",
     [](FakeHttpClient& h) {
       // Without response information the log looks like a success, with closing entries and no
       // report. Only the calls show that lastResponseInfo was asked for.
       h.chunk("<html>");
       h.readFailure(12002);
       h.responseInfo = std::nullopt;
     },
     {"otevri clust", kUrl, "Stahujeme", "zavíráme spojení", "zavreno", "konec otevriclust"},
     through({"queryContentLength", "read", "read", "lastResponseInfo", "closeRequest", "closeRoot"}),
     "<html>",
     ""},
    {"response information longer than 255 characters is cut",
     [](FakeHttpClient& h) {
       // The 300-character response information is logged cut to 255 characters, as the expected
       // entry shows.
       h.readFailure(56);
       h.responseInfo = std::string(300, 'r');
     },
     {"otevri clust", kUrl, "Stahujeme", "Při čtení vznikla chyba", std::string(255, 'r'), kReadFailedReport,
      "konec otevriclust"},
     through({"queryContentLength", "read", "lastResponseInfo", "closeRequest", "closeRoot"}),
     "",
     ""},
    {"unknown length is no failure",
     [](FakeHttpClient& h) {
       // When the content length is unknown and the error code is 0, the read goes on as normal,
       // and "47" is still logged as on a whole page.
       h.failAt(Step::ContentLength, 0);
       h.chunk("<html>");
     },
     {"otevri clust", kUrl, "Stahujeme", "47", "Staženo", "zavíráme spojení", "zavreno", "konec otevriclust"},
     through({"queryContentLength", "read", "read", "closeRequest", "closeRoot"}),
     "<html>",
     ""},
    {"error code left over after a complete read",
     [](FakeHttpClient& h) {
       // A nonzero code left from the content-length query turns a complete read into a reported
       // failure. The report then includes the size line, and the response information is fetched
       // and logged.
       h.failAt(Step::ContentLength, 12150);
       h.chunk("<html>");
     },
     {"otevri clust", kUrl, "Stahujeme", "Při čtení vznikla chyba", "HTTP/1.1 200 OK",
      "Status odpovědi: 200\nVelikost souboru se nedá zjistit\nStahujeme\t\t\t\n\nPři čtení vznikla chyba\n",
      "konec otevriclust"},
     through({"queryContentLength", "read", "read", "lastResponseInfo", "closeRequest", "closeRoot"}),
     "<html>",
     ""},
    {"whole page",
     [](FakeHttpClient& h) { h.chunk("<html>"); },
     {"otevri clust", kUrl, "Stahujeme", "47", "Staženo", "zavíráme spojení", "zavreno", "konec otevriclust"},
     through({"queryContentLength", "read", "read", "closeRequest", "closeRoot"}),
     "<html>",
     ""},
    {"empty body is a success",
     [](FakeHttpClient&) {},
     {"otevri clust", kUrl, "Stahujeme", "47", "Staženo", "zavíráme spojení", "zavreno", "konec otevriclust"},
     through({"queryContentLength", "read", "closeRequest", "closeRoot"}),
     "",
     ""},
};

// Each stage builds its own client, view, log file, page and fetcher, so stages share nothing but
// the message table. The stage then sets that table's language itself.
TEST_F(PageFetcherTest, EveryWayAFetchEnds) {
  for (const StageCase& c : kStages) {
    SCOPED_TRACE(c.name);
    FakeHttpClient client;
    c.script(client);
    FakeMainView shown;
    // Naming the log after the case keeps each stage's file apart in the shared temp dir.
    DiagnosticLog stageLog{clock, shown, dir.file(std::string(c.name) + ".txt")};
    stageLog.setEnabled(true);
    messages.setLanguageIndex(c.language);
    PageBuffer stagePage;
    stagePage.append("old page", 8);
    PageFetcher stageFetcher{client, stagePage, stageLog, messages, shown.failedOpenShown()};

    stageFetcher.otevriclust(kUrl);

    std::vector<std::string> entries;
    for (const auto& entry : c.log) {
      entries.push_back(cp(entry));
    }
    EXPECT_EQ(TempDir::read(stageLog.path()), logOf(entries));
    EXPECT_EQ(client.calls, c.calls);
    EXPECT_EQ(stagePage.text(), c.page);
    // Size is checked apart from text, because the page can report more bytes than its text holds
    // when a zero byte ends the text early.
    EXPECT_EQ(stagePage.size(), c.page.size());
    EXPECT_EQ(shown.error, cp(c.errorLine));
    EXPECT_EQ(shown.countdownVisible, c.countdownVisible);
  }
}

// The three chunks add up to 2560 + 2560 + 100 = 5220 bytes, appended in order at the running
// offset.
TEST_F(PageFetcherTest, ChunksAppendAtTheRunningOffset) {
  const std::string a(2560, 'a');
  const std::string b(2560, 'b');
  const std::string c(100, 'c');
  http.chunk(a);
  http.chunk(b);
  http.chunk(c);

  fetcher.otevriclust(kUrl);

  EXPECT_EQ(page.size(), 5220u);
  EXPECT_EQ(page.text(), a + b + c);
  // No read asks for more than one chunk's worth of bytes.
  EXPECT_EQ(http.largestReadCapacity, kChunkBytes);
  EXPECT_EQ(http.url, kUrl);
  // The user agent is sent in Windows-1250, like the log texts.
  EXPECT_EQ(http.userAgent, cp("Internetový prohledávač"));
}

// Reading stops once a byte beyond the capacity has come: the page is then
// cut, and the scanners know its end is lost. A page of exactly the capacity
// is whole. Either way what fitted counts as a complete download.
TEST_F(PageFetcherTest, PageOverTheCapacityIsCutAndReadingStops) {
  struct Case {
    const char* name;
    std::size_t bodyBytes;
    bool cut;
  };
  const Case cases[] = {
      {"exactly the capacity", kPageTextCapacity, false},
      {"one byte more", kPageTextCapacity + 1, true},
      {"many chunks more", kPageTextCapacity + 3 * kChunkBytes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture log is shared by all cases, so it is removed first; logFile then holds only this
    // case's entries.
    std::filesystem::remove(log.path());
    FakeHttpClient client;
    std::string body;
    // Chunks are at most kChunkBytes long, the last one holds the remainder, and each chunk's
    // letter cycles A to Z. A byte out of place therefore shows in the text comparison.
    for (int i = 0; body.size() < c.bodyBytes; ++i) {
      const std::string chunk(std::min(kChunkBytes, c.bodyBytes - body.size()),
                              static_cast<char>('A' + i % 26));
      client.chunk(chunk);
      body += chunk;
    }
    // The fixture page is reused, so every case overwrites what the previous one left.
    PageFetcher cutFetcher{client, page, log, messages, view.failedOpenShown()};

    cutFetcher.otevriclust(kUrl);

    EXPECT_EQ(page.size(), kPageTextCapacity);
    EXPECT_EQ(page.text(), std::string_view(body).substr(0, kPageTextCapacity));
    EXPECT_EQ(page.cut(), c.cut);
    // Reading stops after the read that crosses the capacity. Reads are left only when the body
    // runs more than a chunk past the capacity: at capacity+1 the last chunk is consumed, while at
    // capacity+3 chunks some remain unread.
    EXPECT_EQ(client.readsLeft() > 0, c.bodyBytes > kPageTextCapacity + kChunkBytes);
    EXPECT_EQ(logFile(), logOf({"otevri clust", kUrl, "Stahujeme", "47", cp("Staženo"),
                                cp("zavíráme spojení"), "zavreno", "konec otevriclust"}));
  }
}

TEST_F(PageFetcherTest, TextEndsAtAZeroByteInsideAChunk) {
  // This is an 11-byte chunk with a zero byte at index 5, followed by 5 more bytes. Size counts
  // all 16 bytes, but the text stops at "<tr>1".
  http.chunk(std::string("<tr>1\0<tr>2", 11));
  http.chunk("<tr>3");

  fetcher.otevriclust(kUrl);

  EXPECT_EQ(page.text(), "<tr>1");
  EXPECT_EQ(page.size(), 16u);
}

TEST_F(PageFetcherTest, DiagnosticsOffLeavesOnlyThePageAndTheControls) {
  // With diagnostics off, no log file is created at all, yet the page, the error line and the
  // countdown bar change as usual.
  log.setEnabled(false);
  http.failAt(Step::OpenUrl, 12007);

  fetcher.otevriclust(kUrl);

  EXPECT_FALSE(std::filesystem::exists(log.path()));
  // The page is emptied even though opening the URL failed.
  EXPECT_EQ(page.size(), 0u);
  EXPECT_EQ(view.error, cp("Neni možné vytvorit spojení se souborem, asi nejde internet\n"));
  EXPECT_FALSE(view.countdownVisible);
}

// ------------------------------------------------- conditional requests

// One answer the scripted client gives to one fetch.
struct Answer {
  // By default an answer is a 200 with a small body from kUrl and no validators; each case
  // overrides only what it needs.
  std::string url = kUrl;
  long status = 200;
  std::string body = "<pre>page</pre>";
  std::string etag;
  std::string lastModified;
  bool noAnswer = false;  // the URL cannot be opened at all
};

struct ConditionCase {
  const char* name;
  std::vector<Answer> answers;
  // The header lines each fetch sent, in order.
  std::vector<std::vector<std::string>> sent;
  // How the last fetch ended, and the page it left.
  bool ok;
  // True when the last fetch got a 304 and the page came from memory instead of a download.
  bool unchanged;
  std::string page;
};

// In each case, sent[i] lists the conditional header lines of fetch i. An empty list means that
// fetch asked without validators.
const ConditionCase kConditions[] = {
    {"the ETag goes back, and 304 stands for the page kept",
     {{.body = "<pre>one</pre>", .etag = "\"a1\""}, {.status = 304, .body = ""}},
     {{}, {"If-None-Match: \"a1\""}},
     true,
     true,
     "<pre>one</pre>"},
    {"both validators go back",
     {{.etag = "\"a1\"", .lastModified = "Sat, 12 Dec 2025 09:00:01 GMT"}, {.status = 304, .body = ""}},
     {{}, {"If-None-Match: \"a1\"", "If-Modified-Since: Sat, 12 Dec 2025 09:00:01 GMT"}},
     true,
     true,
     "<pre>page</pre>"},
    {"a changed page replaces the one kept, with its own validators",
     {{.body = "<pre>one</pre>", .etag = "\"a1\""},
      {.body = "<pre>two</pre>", .etag = "\"b2\""},
      {.status = 304, .body = ""}},
     {{}, {"If-None-Match: \"a1\""}, {"If-None-Match: \"b2\""}},
     true,
     true,
     "<pre>two</pre>"},
    {"a 304 to a request without validators is a failed fetch",
     {{.status = 304, .body = ""}},
     {{}},
     false,
     false,
     ""},
    {"another URL asks without validators",
     {{.etag = "\"a1\""}, {.url = kUrl + "?band=40", .body = "<pre>40 m</pre>", .etag = "\"c3\""}},
     {{}, {}},
     true,
     false,
     "<pre>40 m</pre>"},
    {"and the first URL again starts afresh",
     {{.etag = "\"a1\""}, {.url = kUrl + "?band=40", .etag = "\"c3\""}, {.body = "<pre>back</pre>"}},
     {{}, {}, {}},
     true,
     false,
     "<pre>back</pre>"},
    {"a page without validators is not asked about",
     {{.body = "<pre>one</pre>"}, {.body = "<pre>one</pre>"}},
     {{}, {}},
     true,
     false,
     "<pre>one</pre>"},
    {"a failed fetch keeps the page and its validators",
     {{.body = "<pre>one</pre>", .etag = "\"a1\""}, {.noAnswer = true}, {.status = 304, .body = ""}},
     {{}, {"If-None-Match: \"a1\""}, {"If-None-Match: \"a1\""}},
     true,
     true,
     "<pre>one</pre>"},
    {"an error status keeps them too",
     {{.body = "<pre>one</pre>", .etag = "\"a1\""}, {.status = 503}, {.status = 304, .body = ""}},
     {{}, {"If-None-Match: \"a1\""}, {"If-None-Match: \"a1\""}},
     true,
     true,
     "<pre>one</pre>"},
};

// One PageMemory lasts across a case's fetches while each fetch gets a fresh client, so only the
// memory carries validators and pages forward.
TEST_F(PageFetcherTest, ConditionalRequestsFollowThePageKept) {
  for (const ConditionCase& c : kConditions) {
    SCOPED_TRACE(c.name);
    PageMemory memory;
    std::vector<std::vector<std::string>> sent;
    PageFetch last;
    for (const Answer& answer : c.answers) {
      FakeHttpClient client;
      client.status = answer.status;
      // The body is queued even when it is empty, so a 304 answer has no content to read.
      client.chunk(answer.body);
      if (answer.noAnswer) {
        client.failAt(Step::OpenUrl, 7);
      }
      // An empty value means the header is left out of the response entirely.
      if (!answer.etag.empty()) {
        client.responseHeaders["ETag"] = answer.etag;
      }
      if (!answer.lastModified.empty()) {
        client.responseHeaders["Last-Modified"] = answer.lastModified;
      }
      // Only the last fetch's result is compared; the earlier ones matter only through the memory
      // they update.
      last = fetchPage(client, messages, answer.url, &memory);
      // The header lines of each client's first request are recorded. at() throws if the client
      // recorded no request.
      sent.push_back(client.sentHeaders.at(0));
    }
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(last.ok, c.ok);
    EXPECT_EQ(last.unchanged, c.unchanged);
    EXPECT_EQ(last.page.text(), c.page);
    if (!c.ok) {
      // A failed fetch must name 304 in its problem text, as when a 304 answers a request that
      // sent no validators.
      EXPECT_NE(last.problem.find("304"), std::string::npos) << last.problem;
    }
  }
}

// The page kept stands in for the download: the same page, cut or not, and
// the same log lines as the whole page read again.
TEST_F(PageFetcherTest, AnUnchangedPageReadsAsTheSamePageRead) {
  // The sizes are 40 bytes and capacity+10, so the second page is cut both when downloaded and
  // when restored from memory.
  for (const std::size_t size : {std::size_t{40}, kPageTextCapacity + 10}) {
    SCOPED_TRACE(size);
    const std::string body(size, 'x');
    // A 200 with ETag "v". Memory is optional, so the same download can serve both to fill the
    // memory and as a memory-free reference.
    const auto full = [&](PageMemory* memory) {
      FakeHttpClient client;
      client.chunk(body);
      client.responseHeaders["ETag"] = "\"v\"";
      return fetchPage(client, messages, kUrl, memory);
    };
    PageMemory memory;
    const PageFetch first = full(&memory);
    // This reference download has no memory, so its page and log lines are what a plain fetch of
    // the same body gives.
    const PageFetch again = full(nullptr);
    FakeHttpClient client;
    client.status = 304;
    // The 304 client has no chunk queued: the page can only come from memory.
    const PageFetch unchanged = fetchPage(client, messages, kUrl, &memory);

    EXPECT_TRUE(unchanged.ok);
    EXPECT_EQ(unchanged.page.text(), again.page.text());
    EXPECT_EQ(unchanged.page.cut(), again.page.cut());
    EXPECT_EQ(unchanged.logLines, again.logLines);
    EXPECT_EQ(unchanged.logLines, first.logLines);
    // On a 304 nothing is read and the content length is not queried; the request is closed and
    // then the root.
    EXPECT_EQ(client.calls, through({"closeRequest", "closeRoot"}));
  }
}

// What the request cost comes from the client, whatever the answer.
TEST_F(PageFetcherTest, TheCostOfAFetchIsThatOfItsRequest) {
  // Both a success and an error status are tried, to show that the cost fields do not depend on
  // the answer.
  for (const long status : {200L, 404L}) {
    SCOPED_TRACE(status);
    FakeHttpClient client;
    client.status = status;
    client.transferred = 1234;
    client.reused = true;
    // This fetch is made without a memory argument.
    const PageFetch fetch = fetchPage(client, messages, kUrl);
    EXPECT_EQ(fetch.bytesReceived, 1234U);
    EXPECT_TRUE(fetch.connectionReused);
  }
}

}  // namespace
}  // namespace spotsieve
