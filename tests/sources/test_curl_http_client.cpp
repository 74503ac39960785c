// The libcurl client against a real HTTP server on 127.0.0.1, driven through
// the page fetcher as the program drives it: whole pages, statuses,
// redirects, no server, silent servers and bodies cut short.
#include "sources/CurlHttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "base/DiagnosticLog.h"
#include "fakes/FakeMainView.h"
#include "fakes/FixedClock.h"
#include "fakes/TempDir.h"
#include "sources/PageBuffer.h"
#include "sources/PageFetcher.h"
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

// The spot site as a test needs it; every handler that waits gives up when
// the server is being stopped, and after five seconds at the most.
class LocalSite {
 public:
  LocalSite() {
    m_server.Get("/chunked", [this](const httplib::Request& request, httplib::Response& response) {
      {
        const std::lock_guard lock(m_mutex);
        m_userAgent = request.get_header_value("User-Agent");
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
      response.set_content(kLongPage, "text/html");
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
    m_server.Get("/stops", [this](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/html", [this](std::size_t offset, httplib::DataSink& sink) {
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
      response.set_chunked_content_provider("text/html", [](std::size_t, httplib::DataSink& sink) {
        sink.write("<html>partial", 13);
        return false;
      });
    });
    m_server.Get("/cut-length", [](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(100, "text/html", [](std::size_t, std::size_t, httplib::DataSink& sink) {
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
  std::string userAgent() {
    const std::lock_guard lock(m_mutex);
    return m_userAgent;
  }

  static inline const std::string kChunkedPage = pageOf(7000);
  static inline const std::string kLongPage = pageOf(250000);

 private:
  void waitForStop() {
    for (int i = 0; i < 500 && !m_stopping; ++i) {
      std::this_thread::sleep_for(10ms);
    }
  }

  httplib::Server m_server;
  std::thread m_thread;
  int m_port = 0;
  std::atomic<bool> m_stopping{false};
  std::mutex m_mutex;
  std::string m_userAgent;
};

class CurlHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kCurl.ok());
    ASSERT_TRUE(site.running());
    log.setEnabled(true);
  }

  // What the fetch left in the log, one entry per element (without stamps).
  [[nodiscard]] bool logHas(const std::string& entry) const {
    return TempDir::read(log.path()).find(": " + entry + "\n") != std::string::npos;
  }

  LocalSite site;
  TempDir dir;
  FixedClock clock{0};
  FakeMainView view;
  DiagnosticLog log{clock, view, dir.file("diagnostika.txt")};
  MessageTable messages;
  PageBuffer page;
  CurlHttpClient http{testOptions()};
  PageFetcher fetcher{http, page, log, messages, view};
};

const std::string kDownloaded = utf8ToCp1250("Staženo");
const std::string kReadError = utf8ToCp1250("Při čtení vznikla chyba");
const std::string kNoConnection = utf8ToCp1250("Neni možné vytvorit spojení se souborem, asi nejde internet");
const std::string kStatusNotOk = "Status spojeni NENI OK";

TEST_F(CurlHttpClientTest, EveryWayADownloadEnds) {
  struct Case {
    const char* name;
    std::string url;
    std::string page;
    std::string logLine;             // the line that tells how the fetch ended
    std::set<unsigned long> errors;  // the error codes it may leave
    bool failedOpen = false;         // the error line and the hidden countdown
  };
  const Case cases[] = {
      {"chunked page", site.url("/chunked"), LocalSite::kChunkedPage, kDownloaded, {CURLE_OK}},
      {"page with a length", site.url("/fixed"), LocalSite::kChunkedPage, kDownloaded, {CURLE_OK}},
      {"page longer than the store",
       site.url("/long"),
       LocalSite::kLongPage.substr(0, kPageTextCapacity),
       kDownloaded,
       {CURLE_OK}},
      {"missing page",
       site.url("/missing"),
       "",
       "Status odpov\xEC"
       "di: 404\n" +
           kStatusNotOk + "\n",
       {CURLE_OK}},
      {"redirect followed", site.url("/moved"), LocalSite::kChunkedPage, kDownloaded, {CURLE_OK}},
      {"redirect loop ends",
       site.url("/loop"),
       "",
       "Status odpov\xEC"
       "di: 302\n" +
           kStatusNotOk + "\n",
       {CURLE_OK}},
      {"redirect to a file not followed",
       site.url("/to-file"),
       "",
       "Status odpov\xEC"
       "di: 301\n" +
           kStatusNotOk + "\n",
       {CURLE_OK}},
      {"nothing listening",
       "http://127.0.0.1:" + std::to_string(closedPort()) + "/",
       "",
       kNoConnection + "\n",
       {CURLE_COULDNT_CONNECT},
       true},
      {"server silent before answering",
       site.url("/silent"),
       "",
       kNoConnection + "\n",
       {CURLE_OPERATION_TIMEDOUT},
       true},
      {"server stops sending", site.url("/stops"), "<html>first", kReadError, {CURLE_OPERATION_TIMEDOUT}},
      {"chunked body cut short",
       site.url("/cut-chunked"),
       "<html>partial",
       kReadError,
       {CURLE_PARTIAL_FILE, CURLE_RECV_ERROR}},
      {"body shorter than its length",
       site.url("/cut-length"),
       "<html>short",
       kReadError,
       {CURLE_PARTIAL_FILE, CURLE_RECV_ERROR}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(log.path());
    view.error.clear();
    view.countdownVisible = true;

    fetcher.otevriclust(c.url);

    EXPECT_EQ(page.text(), c.page);
    EXPECT_TRUE(logHas(c.logLine)) << TempDir::read(log.path());
    EXPECT_TRUE(logHas("konec otevriclust"));
    EXPECT_TRUE(c.errors.count(http.lastError())) << http.lastError();
    EXPECT_EQ(view.error, c.failedOpen ? kNoConnection + "\n" : "");
    EXPECT_EQ(view.countdownVisible, !c.failedOpen);
  }
}

TEST_F(CurlHttpClientTest, UserAgentArrivesAsWindows1250Bytes) {
  fetcher.otevriclust(site.url("/chunked"));
  EXPECT_EQ(site.userAgent(), "Internetov\xFD prohled\xE1va\xE8");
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

}  // namespace
}  // namespace spotsieve
