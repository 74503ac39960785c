// A real HTTP server on 127.0.0.1 that serves the pages a test sets, by
// path, with status 200; any other path gives 404. Both spot sites can be
// played by one SpotSite, since their page paths differ.
#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace spotsieve::test {

class SpotSite {
 public:
  SpotSite() {
    m_server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      const std::lock_guard lock(m_mutex);
      m_requests.push_back(request.path);
      const auto page = m_pages.find(request.path);
      if (page == m_pages.end()) {
        response.status = 404;
        response.set_content("<html>Not found</html>", "text/html");
        return;
      }
      // Sent as it is, never compressed: on the loopback, compressing a page
      // (brotli, when the client offers it) costs far more than the transfer.
      auto body = std::make_shared<std::string>(page->second);
      response.set_content_provider(body->size(), "text/html",
                                    [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      return sink.write(body->data() + offset, length);
                                    });
    });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    for (int i = 0; i < 500 && !m_server.is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~SpotSite() {
    m_server.stop();
    m_thread.join();
  }
  SpotSite(const SpotSite&) = delete;
  SpotSite& operator=(const SpotSite&) = delete;

  void serve(const std::string& path, std::string page) {
    const std::lock_guard lock(m_mutex);
    m_pages[path] = std::move(page);
  }
  void remove(const std::string& path) {
    const std::lock_guard lock(m_mutex);
    m_pages.erase(path);
  }
  // host:port, as the settings name a site.
  [[nodiscard]] std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }
  [[nodiscard]] std::vector<std::string> requests() {
    const std::lock_guard lock(m_mutex);
    return m_requests;
  }

 private:
  httplib::Server m_server;
  std::thread m_thread;
  int m_port = 0;
  std::mutex m_mutex;
  std::map<std::string, std::string> m_pages;
  std::vector<std::string> m_requests;
};

}  // namespace spotsieve::test
