// SPDX-License-Identifier: GPL-3.0-or-later
// The libcurl client against a real HTTP server on 127.0.0.1, driven through
// the page fetcher as the program drives it: whole pages, statuses,
// redirects, no server, silent servers, bodies cut short, compressed bodies
// and heads sent a byte at a time, each failure with its cause in the log;
// connections kept from one fetch to the next, and conditional requests.
#include "sources/CurlHttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <ostream>
#include <set>
#include <thread>
#include <vector>

#include "base/DiagnosticLog.h"
#include "fakes/FakeMainView.h"
#include "fakes/FixedClock.h"
#include "fakes/SpotSite.h"
#include "fakes/TempDir.h"
#include "sources/PageBuffer.h"
#include "sources/PageFetcher.h"
#include "sources/PageMemory.h"
#include "texts/Cp1250.h"
#include "texts/MessageTable.h"

namespace spotsieve {
namespace {

using namespace std::chrono_literals;
using test::FakeMainView;
using test::FixedClock;
using test::TempDir;

const CurlGlobal kCurl;

// Short limits, so that the tests of silent servers end in about a second.
CurlHttpClientOptions testOptions() {
  CurlHttpClientOptions options;
  options.connectTimeout = 2s;
  options.stallTimeout = 1s;
  options.totalTimeout = 10s;
  return options;
}

std::string pageOf(std::size_t size) {
  std::string page;
  for (int i = 0; page.size() < size; ++i) {
    page += "<tr><td>line " + std::to_string(i) + "</td></tr>\n";
  }
  page.resize(size);
  return page;
}

// A port with nothing listening on it: bound once, then given back.
int closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// The bytes of a gzip file holding text.
std::string gzipped(const std::string& text) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return {};
  }
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// A server for what cpp-httplib cannot send: it answers a path with bytes
// written as they stand, the first `slowBytes` of them one at a time with a
// pause between, then closes the connection.
class RawSite {
 public:
  struct Answer {
    std::string bytes;
    std::size_t slowBytes = 0;
    std::chrono::milliseconds pause{0};
  };

  explicit RawSite(std::map<std::string, Answer> answers) : m_answers(std::move(answers)) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(m_listener, 4) == 0 &&
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      m_port = ntohs(address.sin_port);
    }
    m_thread = std::thread([this] { serve(); });
  }
  ~RawSite() {
    m_stopping = true;
    m_thread.join();
    ::close(m_listener);
  }
  RawSite(const RawSite&) = delete;
  RawSite& operator=(const RawSite&) = delete;

  [[nodiscard]] bool running() const { return m_port != 0; }
  [[nodiscard]] std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }

 private:
  void serve() {
    while (!m_stopping) {
      pollfd waiting{m_listener, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) {
        continue;
      }
      const int connection = ::accept(m_listener, nullptr, nullptr);
      if (connection >= 0) {
        answer(connection);
        ::close(connection);
      }
    }
  }

  void answer(int connection) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) {
        return;
      }
      request.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t pathStart = request.find(' ') + 1;
    const auto found = m_answers.find(request.substr(pathStart, request.find(' ', pathStart) - pathStart));
    if (found == m_answers.end()) {
      return;
    }
    const Answer& a = found->second;
    for (std::size_t i = 0; i < a.bytes.size() && !m_stopping;) {
      const std::size_t piece = i < a.slowBytes ? 1 : a.bytes.size() - i;
      if (::send(connection, a.bytes.data() + i, piece, MSG_NOSIGNAL) <= 0) {
        return;
      }
      i += piece;
      if (i <= a.slowBytes) {
        std::this_thread::sleep_for(a.pause);
      }
    }
  }

  std::map<std::string, Answer> m_answers;
  int m_listener = -1;
  int m_port = 0;
  std::thread m_thread;
  std::atomic<bool> m_stopping{false};
};

// The spot site as a test needs it; every handler that waits gives up when
// the server is being stopped, and after five seconds at the most.
class LocalSite {
 public:
  LocalSite() {
    m_server.Get("/chunked", [this](const httplib::Request& request, httplib::Response& response) {
      {
        const std::lock_guard lock(m_mutex);
        m_userAgent = request.get_header_value("User-Agent");
        m_acceptEncoding = request.get_header_value("Accept-Encoding");
      }
      response.set_chunked_content_provider("text/html", [](std::size_t offset, httplib::DataSink& sink) {
        // Chunks of uneven sizes, none of them the fetcher's chunk size.
        const std::size_t size = std::min<std::size_t>(3000, kChunkedPage.size() - offset);
        if (size == 0) {
          sink.done();
          return true;
        }
        return sink.write(kChunkedPage.data() + offset, size);
      });
    });
    m_server.Get("/fixed", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(kChunkedPage, "text/html");
    });
    m_server.Get("/long", [](const httplib::Request&, httplib::Response& response) {
      // A type the server does not compress: squeezing a page this long at
      // the highest setting takes it half a second, which on a busy machine
      // grows past the stall limit before the first byte leaves.
      response.set_content(kLongPage, "application/octet-stream");
    });
    m_server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/chunked", 301);
    });
    m_server.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/loop", 302);
    });
    m_server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("file:///etc/hostname", 301);
    });
    m_server.Get("/to-refused", [this](const httplib::Request&, httplib::Response& response) {
      response.set_redirect(refusedUrl(), 302);
    });
    // The bodies cut short are of a type this server does not compress, so
    // their first bytes leave at once instead of waiting in the compressor.
    m_server.Get("/stops", [this](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider(kUncompressed,
                                            [this](std::size_t offset, httplib::DataSink& sink) {
                                              if (offset == 0) {
                                                return sink.write("<html>first", 11);
                                              }
                                              waitForStop();
                                              return false;
                                            });
    });
    m_server.Get("/silent", [this](const httplib::Request&, httplib::Response& response) {
      waitForStop();
      response.set_content("late", "text/html");
    });
    m_server.Get("/cut-chunked", [](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider(kUncompressed, [](std::size_t, httplib::DataSink& sink) {
        sink.write("<html>partial", 13);
        return false;
      });
    });
    m_server.Get("/cut-length", [](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(100, kUncompressed,
                                    [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                      sink.write("<html>short", 11);
                                      return false;
                                    });
    });

    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    for (int i = 0; i < 500 && !m_server.is_running(); ++i) {
      std::this_thread::sleep_for(10ms);
    }
  }
  ~LocalSite() {
    m_stopping = true;
    m_server.stop();
    m_thread.join();
  }
  LocalSite(const LocalSite&) = delete;
  LocalSite& operator=(const LocalSite&) = delete;

  [[nodiscard]] bool running() const { return m_server.is_running(); }
  [[nodiscard]] std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  // Where /to-refused leads: a port nothing listens on.
  [[nodiscard]] std::string refusedUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_refusedPort) + "/";
  }
  std::string userAgent() {
    const std::lock_guard lock(m_mutex);
    return m_userAgent;
  }
  std::string acceptEncoding() {
    const std::lock_guard lock(m_mutex);
    return m_acceptEncoding;
  }

  static inline const std::string kChunkedPage = pageOf(7000);
  static inline const std::string kLongPage = pageOf(250000);
  static constexpr const char* kUncompressed = "application/octet-stream";

 private:
  void waitForStop() {
    for (int i = 0; i < 500 && !m_stopping; ++i) {
      std::this_thread::sleep_for(10ms);
    }
  }

  httplib::Server m_server;
  std::thread m_thread;
  int m_port = 0;
  int m_refusedPort = closedPort();
  std::atomic<bool> m_stopping{false};
  std::mutex m_mutex;
  std::string m_userAgent;
  std::string m_acceptEncoding;
};

class CurlHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kCurl.ok());
    ASSERT_TRUE(site.running());
    ASSERT_TRUE(raw.running());
    log.setEnabled(true);
  }

  // What the fetch left in the log, one entry per element (without stamps).
  [[nodiscard]] bool logHas(const std::string& entry) const {
    return TempDir::read(log.path()).find(": " + entry + "\n") != std::string::npos;
  }

  LocalSite site;
  RawSite raw{{
      // The status line alone takes longer than the stall limit.
      {"/dribbled", {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n<html>slow head</html>", 17, 100ms}},
      {"/garbage", {"SSH-2.0-OpenSSH_9.2\r\n"}},
      {"/gzip",
       {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: gzip\r\nContent-Length: " +
        std::to_string(gzipped(LocalSite::kChunkedPage).size()) + "\r\nConnection: close\r\n\r\n" +
        gzipped(LocalSite::kChunkedPage)}},
  }};
  TempDir dir;
  FixedClock clock{0};
  FakeMainView view;
  DiagnosticLog log{clock, view, dir.file("diagnostika.txt")};
  MessageTable messages;
  PageBuffer page;
  CurlHttpClient http{testOptions()};
  PageFetcher fetcher{http, page, log, messages, view.failedOpenShown()};
};

const std::string kDownloaded = utf8ToCp1250("Staženo");
const std::string kReadError = utf8ToCp1250("Při čtení vznikla chyba");
const std::string kNoConnection = utf8ToCp1250("Neni možné vytvorit spojení se souborem, asi nejde internet");
const std::string kStatusNotOk = "Status spojeni NENI OK";

// Which server a download case asks.
enum class Server { kSite, kRaw, kNothing };

struct DownloadCase {
  const char* name;
  Server server;
  std::string path;
  std::string page;
  std::string logLine;             // the line that tells how the fetch ended
  std::set<unsigned long> errors;  // the error codes it may leave
  bool failedOpen = false;         // the error line and the hidden countdown
  // What the line after "konec otevriclust" holds: libcurl's code and words
  // ("{refused}" stands for the refused port's URL); none when nothing failed.
  std::vector<std::string> cause = {};
};

const std::string kTimedOut = "libcurl error 28 (Timeout was reached): ";
const std::string kStatus302 =
    "Status odpov\xEC"
    "di: 302\n" +
    kStatusNotOk + "\n";

const DownloadCase kDownloadCases[] = {
    {"ChunkedPage", Server::kSite, "/chunked", LocalSite::kChunkedPage, kDownloaded, {CURLE_OK}},
    {"PageWithALength", Server::kSite, "/fixed", LocalSite::kChunkedPage, kDownloaded, {CURLE_OK}},
    {"PageLongerThanTheStore",
     Server::kSite,
     "/long",
     LocalSite::kLongPage.substr(0, kPageTextCapacity),
     kDownloaded,
     {CURLE_OK}},
    {"MissingPage",
     Server::kSite,
     "/missing",
     "",
     "Status odpov\xEC"
     "di: 404\n" +
         kStatusNotOk + "\n",
     {CURLE_OK}},
    {"RedirectFollowed", Server::kSite, "/moved", LocalSite::kChunkedPage, kDownloaded, {CURLE_OK}},
    {"RedirectLoopEnds",
     Server::kSite,
     "/loop",
     "",
     kStatus302,
     {CURLE_OK},
     false,
     // Our own words, never an earlier hop's failure that libcurl got over.
     {"libcurl error 47 (Number of redirects hit maximum amount): Maximum (5) redirects followed "
      "(redirected "
      "to "}},
    {"RedirectToAFileNotFollowed",
     Server::kSite,
     "/to-file",
     "",
     "Status odpov\xEC"
     "di: 301\n" +
         kStatusNotOk + "\n",
     {CURLE_OK},
     false,
     {"libcurl error 1 (Unsupported protocol)"}},
    {"RedirectToARefusedPort",
     Server::kSite,
     "/to-refused",
     "",
     kStatus302,
     {CURLE_OK},
     false,
     {"libcurl error 7 (Couldn't connect to server)", "(redirected to {refused})"}},
    {"NothingListening",
     Server::kNothing,
     "/",
     "",
     kNoConnection + "\n",
     {CURLE_COULDNT_CONNECT},
     true,
     {"libcurl error 7 (Couldn't connect to server): Failed to connect to 127.0.0.1 port"}},
    {"ServerSilentBeforeAnswering",
     Server::kSite,
     "/silent",
     "",
     kNoConnection + "\n",
     {CURLE_OPERATION_TIMEDOUT},
     true,
     {kTimedOut + "No data received for 1000 ms"}},
    {"GarbageInsteadOfAStatusLine",
     Server::kRaw,
     "/garbage",
     "",
     kNoConnection + "\n",
     {CURLE_UNSUPPORTED_PROTOCOL, CURLE_WEIRD_SERVER_REPLY},
     true,
     {"libcurl error "}},
    {"ServerStopsSending",
     Server::kSite,
     "/stops",
     "<html>first",
     kReadError,
     {CURLE_OPERATION_TIMEDOUT},
     false,
     {kTimedOut + "No data received for 1000 ms"}},
    {"ChunkedBodyCutShort",
     Server::kSite,
     "/cut-chunked",
     "<html>partial",
     kReadError,
     {CURLE_PARTIAL_FILE, CURLE_RECV_ERROR},
     false,
     {"libcurl error "}},
    {"BodyShorterThanItsLength",
     Server::kSite,
     "/cut-length",
     "<html>short",
     kReadError,
     {CURLE_PARTIAL_FILE, CURLE_RECV_ERROR},
     false,
     {"libcurl error "}},
    // Never silent for the stall limit, though a byte at a time.
    {"HeadSentAByteAtATime", Server::kRaw, "/dribbled", "<html>slow head</html>", kDownloaded, {CURLE_OK}},
    {"GzipBodySentUnasked", Server::kRaw, "/gzip", LocalSite::kChunkedPage, kDownloaded, {CURLE_OK}},
};

// A case is told by its name in the test's listing.
void PrintTo(const DownloadCase& c, std::ostream* out) {
  *out << c.name;
}

class DownloadEndTest : public CurlHttpClientTest, public ::testing::WithParamInterface<DownloadCase> {
 protected:
  [[nodiscard]] std::string url(const DownloadCase& c) {
    switch (c.server) {
      case Server::kSite:
        return site.url(c.path);
      case Server::kRaw:
        return raw.url(c.path);
      case Server::kNothing:
        break;
    }
    return "http://127.0.0.1:" + std::to_string(closedPort()) + c.path;
  }
};

TEST_P(DownloadEndTest, EndsAsItShould) {
  const DownloadCase& c = GetParam();
  fetcher.otevriclust(url(c));

  EXPECT_EQ(page.text(), c.page);
  const std::string logText = TempDir::read(log.path());
  EXPECT_TRUE(logHas(c.logLine)) << logText;
  const std::size_t end = logText.find(": konec otevriclust\n");
  ASSERT_NE(end, std::string::npos) << logText;
  const std::string afterEnd = logText.substr(end + 20);
  if (c.cause.empty()) {
    EXPECT_EQ(afterEnd, "");
  }
  for (std::string words : c.cause) {
    if (const std::size_t at = words.find("{refused}"); at != std::string::npos) {
      words.replace(at, 9, site.refusedUrl());
    }
    EXPECT_NE(afterEnd.find(words), std::string::npos) << afterEnd;
  }
  if (http.lastError() != CURLE_OK) {
    EXPECT_NE(afterEnd.find("libcurl error " + std::to_string(http.lastError()) + " ("), std::string::npos);
  }
  EXPECT_TRUE(c.errors.count(http.lastError())) << http.lastError();
  EXPECT_EQ(view.error, c.failedOpen ? kNoConnection + "\n" : "");
  EXPECT_EQ(view.countdownVisible, !c.failedOpen);
}

INSTANTIATE_TEST_SUITE_P(EveryWayADownloadEnds, DownloadEndTest, ::testing::ValuesIn(kDownloadCases),
                         [](const ::testing::TestParamInfo<DownloadCase>& row) {
                           return std::string(row.param.name);
                         });

// The agent's bytes as they stand; every encoding libcurl decodes is offered,
// so a server may send fewer bytes (this one then compresses the page).
// What the window tells the user rests on these kinds, so each way a fetch
// fails must come out as its own.
TEST_F(CurlHttpClientTest, EachFailureIsToldByItsKind) {
  struct Case {
    const char* name;
    std::string url;
    TransferFailure transfer;
    long status;
  };
  const Case cases[] = {
      {"a page", site.url("/fixed"), TransferFailure::kNone, 200},
      {"missing page", site.url("/missing"), TransferFailure::kNone, 404},
      {"nothing listening", "http://127.0.0.1:" + std::to_string(closedPort()) + "/",
       TransferFailure::kRefused, 0},
      {"a name that does not resolve", "http://no-such-host.invalid/", TransferFailure::kHostNotFound, 0},
      {"server silent before answering", site.url("/silent"), TransferFailure::kTimedOut, 0},
      {"chunked body cut short", site.url("/cut-chunked"), TransferFailure::kBroken, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PageFetch fetch = fetchPage(http, messages, c.url);
    EXPECT_EQ(fetch.transfer, c.transfer);
    EXPECT_EQ(fetch.status, c.status);
    EXPECT_EQ(fetch.ok, c.transfer == TransferFailure::kNone && c.status == 200);
  }
}

TEST_F(CurlHttpClientTest, RequestCarriesTheAgentAndOffersCompression) {
  fetcher.otevriclust(site.url("/chunked"));
  EXPECT_EQ(site.userAgent(), "Internetov\xFD prohled\xE1va\xE8");
  EXPECT_NE(site.acceptEncoding().find("gzip"), std::string::npos) << site.acceptEncoding();
  EXPECT_EQ(page.text(), LocalSite::kChunkedPage);
}

TEST_F(CurlHttpClientTest, ReadServesAtMostTheCapacityAskedFor) {
  ASSERT_TRUE(http.open(kUserAgent));
  ASSERT_TRUE(http.openUrl(site.url("/chunked")));
  long length = 0;
  EXPECT_FALSE(http.queryContentLength(length));  // chunked: no length given
  EXPECT_EQ(http.lastError(), 0u);

  std::string body;
  char buffer[1000];
  std::size_t received = 0;
  while (http.read(buffer, 700, received) && received > 0) {
    ASSERT_LE(received, 700u);
    body.append(buffer, received);
  }
  EXPECT_EQ(body, LocalSite::kChunkedPage);
  std::string info;
  ASSERT_TRUE(http.lastResponseInfo(info));
  EXPECT_EQ(info, "HTTP/1.1 200 OK");
  http.closeRequest();
  http.closeRoot();
}

// ------------------------------------------- kept connections, validators

using test::SpotSite;

// Three fetches of one page through one client, as three cycles make them.
struct KeptCase {
  const char* name;
  std::function<void(SpotSite&)> setUp;
  std::size_t connections;
  std::vector<int> statuses;  // as the server answered
  std::vector<bool> reused;   // as the client saw it
};

const KeptCase kKeptCases[] = {
    {"one connection carries every fetch, and the page comes once",
     [](SpotSite&) {},
     1,
     {200, 304, 304},
     {false, true, true}},
    {"a server that closes after each answer costs a connection each",
     [](SpotSite& site) { site.closeAfterEachAnswer(); },
     3,
     {200, 304, 304},
     {false, false, false}},
    {"a server without validators sends the page each time",
     [](SpotSite& site) { site.sendValidators(SpotSite::Validators::kNone); },
     1,
     {200, 200, 200},
     {false, true, true}},
    {"a Last-Modified alone is enough",
     [](SpotSite& site) { site.sendValidators(SpotSite::Validators::kLastModifiedOnly); },
     1,
     {200, 304, 304},
     {false, true, true}},
};

TEST_F(CurlHttpClientTest, FetchesKeepTheConnectionAndAskWhetherThePageChanged) {
  const std::string body = pageOf(20000);
  for (const KeptCase& c : kKeptCases) {
    SCOPED_TRACE(c.name);
    SpotSite server;
    server.serve("/html/last.html", body);
    c.setUp(server);
    CurlHttpClient client(testOptions());
    PageMemory memory;
    std::vector<bool> reused;
    std::vector<std::size_t> bytes;
    for (int cycle = 0; cycle < 3; ++cycle) {
      const PageFetch fetch =
          fetchPage(client, messages, "http://" + server.host() + "/html/last.html", &memory);
      EXPECT_TRUE(fetch.ok) << fetch.problem;
      EXPECT_EQ(fetch.page.text(), body);
      EXPECT_NE(std::find(fetch.logLines.begin(), fetch.logLines.end(), kDownloaded), fetch.logLines.end());
      reused.push_back(fetch.connectionReused);
      bytes.push_back(fetch.bytesReceived);
    }
    std::vector<int> statuses;
    for (const SpotSite::Exchange& exchange : server.exchanges()) {
      statuses.push_back(exchange.status);
    }
    EXPECT_EQ(server.connections(), c.connections);
    EXPECT_EQ(statuses, c.statuses);
    EXPECT_EQ(reused, c.reused);
    // The page's bytes and its headers when it came; the headers alone when not.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (c.statuses[i] == 200) {
        EXPECT_GT(bytes[i], body.size());
        EXPECT_LT(bytes[i], body.size() + 400);
      } else {
        EXPECT_LT(bytes[i], 400U);
        EXPECT_GT(bytes[i], 40U);
      }
    }
  }
}

// The validators sent are always those of the page kept for that URL: a
// changed page is fetched again and kept with its new ones, and another URL
// (another band) is asked for without any.
TEST_F(CurlHttpClientTest, ConditionsFollowThePageOnTheServer) {
  SpotSite server;
  server.serve("/a", "<pre>one</pre>");
  server.serve("/b", "<pre>bee</pre>");
  CurlHttpClient client(testOptions());
  PageMemory memory;
  const auto fetch = [&](const std::string& path) {
    return fetchPage(client, messages, "http://" + server.host() + path, &memory);
  };
  struct Step {
    const char* path;
    std::function<void()> before;
    int status;
    std::string page;
    bool conditional;
  };
  const Step steps[] = {
      {"/a", [] {}, 200, "<pre>one</pre>", false},
      {"/a", [] {}, 304, "<pre>one</pre>", true},
      {"/a", [&] { server.serve("/a", "<pre>two</pre>"); }, 200, "<pre>two</pre>", true},
      {"/a", [] {}, 304, "<pre>two</pre>", true},
      {"/b", [] {}, 200, "<pre>bee</pre>", false},
      {"/a", [] {}, 200, "<pre>two</pre>", false},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i].before();
    const PageFetch got = fetch(steps[i].path);
    const SpotSite::Exchange asked = server.exchanges().back();
    EXPECT_TRUE(got.ok) << got.problem;
    EXPECT_EQ(got.unchanged, steps[i].status == 304);
    EXPECT_EQ(got.page.text(), steps[i].page);
    EXPECT_EQ(asked.status, steps[i].status);
    EXPECT_EQ(!asked.ifNoneMatch.empty(), steps[i].conditional);
    EXPECT_EQ(!asked.ifModifiedSince.empty(), steps[i].conditional);
  }
}

// Not modified since what? Without validators a 304 tells nothing of the
// page, and the fetch fails as any other status but 200 does.
TEST_F(CurlHttpClientTest, A304ToARequestWithoutValidatorsIsAFailedFetch) {
  SpotSite server;
  server.serve("/html/last.html", "<pre>page</pre>");
  server.answerNotModified("/html/last.html");
  PageMemory memory;
  const PageFetch fetch = fetchPage(http, messages, "http://" + server.host() + "/html/last.html", &memory);
  EXPECT_FALSE(fetch.ok);
  EXPECT_FALSE(fetch.unchanged);
  EXPECT_EQ(fetch.status, 304);
  EXPECT_EQ(fetch.page.size(), 0U);
  EXPECT_NE(fetch.problem.find("304"), std::string::npos) << fetch.problem;
  EXPECT_NE(fetch.problem.find(kStatusNotOk), std::string::npos) << fetch.problem;
  EXPECT_TRUE(server.exchanges().at(0).ifNoneMatch.empty());
}

}  // namespace
}  // namespace spotsieve
