// SPDX-License-Identifier: GPL-3.0-or-later
// libcurl behind the HttpClient steps: one easy handle per fetch, the body
// collected in memory within its bound, the time limits set on every transfer.
// The transfers run in one multi handle that lives as long as the client:
// its connection cache keeps a connection the server leaves open for the
// next fetch of the same site, and one the server closed meanwhile is
// reopened without a word.
#include "sources/CurlHttpClient.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace spotsieve {

namespace {

using Clock = std::chrono::steady_clock;

CURL* easy(void* handle) {
  return static_cast<CURL*>(handle);
}

// How much of the system's TCP information the stall check needs.
constexpr std::size_t kLastReceivedEnd = offsetof(tcp_info, tcpi_last_data_recv) + sizeof(std::uint32_t);

// When the sockets last received a byte, or known if that is later. libcurl
// tells of headers only line by line, so a server that sends its headers a
// byte at a time would look silent while a line is incomplete; the system
// knows of every byte. Sockets not connected yet tell nothing, and the
// answer is never later than now.
Clock::time_point lastReceived(const std::vector<int>& sockets, Clock::time_point now,
                               Clock::time_point known) {
  for (const int socket : sockets) {
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 || size < kLastReceivedEnd ||
        (info.tcpi_state != TCP_ESTABLISHED && info.tcpi_state != TCP_CLOSE_WAIT)) {
      continue;
    }
    known = std::max(known, now - std::chrono::milliseconds(info.tcpi_last_data_recv));
  }
  return std::min(known, now);
}

std::string redirectNote(CURL* curl) {
  long redirects = 0;
  char* where = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_COUNT, &redirects) != CURLE_OK || redirects == 0 ||
      curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &where) != CURLE_OK || where == nullptr) {
    return {};
  }
  return " (redirected to " + std::string(where) + ")";
}

}  // namespace

CurlGlobal::CurlGlobal() : m_code(curl_global_init(CURL_GLOBAL_ALL)) {}

CurlGlobal::~CurlGlobal() {
  if (ok()) {
    curl_global_cleanup();
  }
}

CurlHttpClient::CurlHttpClient(CurlHttpClientOptions options) : m_options(options) {}

CurlHttpClient::~CurlHttpClient() {
  closeRequest();
  closeRoot();
  // Closes the kept connections, through closeSocket while this still is.
  if (m_multi != nullptr) {
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
  }
}

bool CurlHttpClient::attemptConnect() {
  return true;
}

bool CurlHttpClient::open(std::string_view userAgent) {
  closeRequest();
  closeRoot();
  m_lastError = 0;
  m_failureText.clear();
  m_userAgent = userAgent;
  m_handle = curl_easy_init();
  if (m_handle == nullptr) {
    m_lastError = CURLE_FAILED_INIT;
    m_failureText = "libcurl error " + std::to_string(CURLE_FAILED_INIT) + " (" +
                    curl_easy_strerror(CURLE_FAILED_INIT) + ")";
    return false;
  }
  return true;
}

void CurlHttpClient::resetTransfer() {
  m_body.clear();
  m_readOffset = 0;
  m_bodyCut = false;
  m_stalled = false;
  m_lastData = Clock::now();
  m_transferError = 0;
  m_statusLine.clear();
  m_errorText.clear();
  m_failureText.clear();
  m_refused = false;
  m_bytesReceived = 0;
  m_connectionReused = false;
}

struct CurlCallbacks {
  static std::size_t storeBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t storeHeader(char* data, std::size_t size, std::size_t count, void* self);
  static int watchStall(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  static curl_socket_t openSocket(void* self, curlsocktype, curl_sockaddr* address);
  static int closeSocket(void* self, curl_socket_t socket);
};

std::size_t CurlCallbacks::storeBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& client = *static_cast<CurlHttpClient*>(self);
  const std::size_t bytes = size * count;
  client.m_lastData = Clock::now();
  const std::size_t room =
      client.m_options.maxBodyBytes - std::min(client.m_options.maxBodyBytes, client.m_body.size());
  client.m_body.append(data, std::min(bytes, room));
  if (bytes > room) {
    // Stops the transfer: the rest of a page this long is never used.
    client.m_bodyCut = true;
    return 0;
  }
  return bytes;
}

std::size_t CurlCallbacks::storeHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& client = *static_cast<CurlHttpClient*>(self);
  const std::size_t bytes = size * count;
  client.m_lastData = Clock::now();
  // After redirects the last status line seen is the final one.
  if (bytes >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
    std::string line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
      line.pop_back();
    }
    client.m_statusLine = std::move(line);
  }
  return bytes;
}

// libcurl's own low-speed check averages over several seconds, so a server
// that sent a little and then fell silent would be waited for much longer
// than the limit; this one counts from the last byte that arrived, a byte
// of a header line included.
int CurlCallbacks::watchStall(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& client = *static_cast<CurlHttpClient*>(self);
  if (client.cancelled()) {
    return 1;
  }
  const Clock::time_point now = Clock::now();
  client.m_lastData = lastReceived(client.m_sockets, now, client.m_lastData);
  if (now - client.m_lastData > client.m_options.stallTimeout) {
    client.m_stalled = true;
    return 1;
  }
  return 0;
}

// The transfer's sockets are made here only so that the stall check can ask
// them when they last received; libcurl sets them up as it always does.
curl_socket_t CurlCallbacks::openSocket(void* self, curlsocktype, curl_sockaddr* address) {
  auto& client = *static_cast<CurlHttpClient*>(self);
  const int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (socket < 0) {
    return CURL_SOCKET_BAD;
  }
  client.m_sockets.push_back(socket);
  return socket;
}

int CurlCallbacks::closeSocket(void* self, curl_socket_t socket) {
  auto& client = *static_cast<CurlHttpClient*>(self);
  std::erase(client.m_sockets, socket);
  return ::close(socket);
}

bool CurlHttpClient::openUrl(const std::string& url) {
  resetTransfer();
  if (m_handle == nullptr) {
    m_lastError = CURLE_FAILED_INIT;
    return false;
  }
  CURL* curl = easy(m_handle);
  std::array<char, CURL_ERROR_SIZE> errorText{};
  setTransferOptions(url);
  curl_slist* headers = nullptr;
  for (const std::string& line : m_requestHeaders) {
    if (curl_slist* longer = curl_slist_append(headers, line.c_str()); longer != nullptr) {
      headers = longer;
    }
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText.data());
  const int result = perform();
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headers);
  return transferEnded(result, errorText.data());
}

void CurlHttpClient::setTransferOptions(const std::string& url) {
  CURL* curl = easy(m_handle);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, m_userAgent.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_options.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::watchStall);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_options.totalTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlCallbacks::storeBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CurlCallbacks::storeHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &CurlCallbacks::openSocket);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &CurlCallbacks::closeSocket);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
  // "": every encoding this libcurl can decode is offered, and a body that
  // comes compressed is decoded whether it was asked for or not.
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
}

bool CurlHttpClient::transferEnded(int code, const char* errorText) {
  CURL* curl = easy(m_handle);
  auto result = static_cast<CURLcode>(code);
  if (result == CURLE_WRITE_ERROR && m_bodyCut) {
    result = CURLE_OK;  // our own stop at the bound, not a broken transfer
  }
  if (result == CURLE_ABORTED_BY_CALLBACK && m_stalled) {
    result = CURLE_OPERATION_TIMEDOUT;
    m_errorText = "No data received for " + std::to_string(m_options.stallTimeout.count()) + " ms";
  } else if (result == CURLE_TOO_MANY_REDIRECTS) {
    // The error buffer may still hold a failure of an earlier hop that
    // libcurl got over (a reused connection that was reset).
    m_errorText = "Maximum (" + std::to_string(kMaxRedirects) + ") redirects followed";
  } else if (result != CURLE_OK) {
    m_errorText = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
  }
  if (result != CURLE_OK) {
    m_failureText = "libcurl error " + std::to_string(result) + " (" + curl_easy_strerror(result) +
                    "): " + m_errorText + redirectNote(curl);
    // A failed connect is a refusal only when the system said so; a host
    // that cannot be routed to is another matter for the user.
    long osError = 0;
    m_refused = result == CURLE_COULDNT_CONNECT &&
                curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osError) == CURLE_OK && osError == ECONNREFUSED;
  }

  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  noteCost(status != 0);
  if (status == 0) {
    m_lastError = result != CURLE_OK ? result : CURLE_GOT_NOTHING;
    return false;
  }
  m_transferError = result;
  m_requestOpen = true;
  return true;
}

void CurlHttpClient::noteCost(bool answered) {
  CURL* curl = easy(m_handle);
  long headerBytes = 0;
  curl_off_t bodyBytes = 0;
  long connects = 0;
  if (curl_easy_getinfo(curl, CURLINFO_HEADER_SIZE, &headerBytes) == CURLE_OK && headerBytes > 0) {
    m_bytesReceived += static_cast<std::size_t>(headerBytes);
  }
  if (curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &bodyBytes) == CURLE_OK && bodyBytes > 0) {
    m_bytesReceived += static_cast<std::size_t>(bodyBytes);
  }
  // No new connection for an answer that came: it came over a kept one.
  m_connectionReused =
      answered && curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &connects) == CURLE_OK && connects == 0;
}

std::string CurlHttpClient::responseHeader(std::string_view name) const {
  if (!m_requestOpen || m_handle == nullptr) {
    return {};
  }
  curl_header* header = nullptr;
  // -1: the last request's answer, the final one after redirects.
  if (curl_easy_header(easy(m_handle), std::string(name).c_str(), 0, CURLH_HEADER, -1, &header) !=
          CURLHE_OK ||
      header == nullptr || header->value == nullptr) {
    return {};
  }
  return header->value;
}

// curl_easy_perform would wait in libcurl until the transfer ends; the multi
// interface waits a slice at a time, and between slices a cancel is seen.
int CurlHttpClient::perform() {
  CURL* curl = easy(m_handle);
  if (m_multi == nullptr) {
    m_multi = curl_multi_init();
  }
  auto* multi = static_cast<CURLM*>(m_multi);
  if (multi == nullptr || curl_multi_add_handle(multi, curl) != CURLM_OK) {
    return CURLE_FAILED_INIT;
  }
  CURLcode result = CURLE_OK;
  int running = 1;
  while (running > 0) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      break;
    }
    if (cancelled()) {
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    curl_multi_poll(multi, nullptr, 0, static_cast<int>(kCancelLatency.count()), nullptr);
  }
  int left = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
      result = message->data.result;
    }
  }
  curl_multi_remove_handle(multi, curl);
  return result;
}

bool CurlHttpClient::queryStatusCode(long& status) {
  if (!m_requestOpen) {
    return false;
  }
  long code = 0;
  if (curl_easy_getinfo(easy(m_handle), CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code == 0) {
    return false;
  }
  status = code;
  return true;
}

bool CurlHttpClient::queryContentLength(long& length) {
  if (!m_requestOpen) {
    return false;
  }
  curl_off_t value = -1;
  if (curl_easy_getinfo(easy(m_handle), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &value) != CURLE_OK ||
      value < 0) {
    return false;
  }
  length = static_cast<long>(value);
  return true;
}

bool CurlHttpClient::read(char* buffer, std::size_t capacity, std::size_t& received) {
  received = 0;
  if (!m_requestOpen) {
    return false;
  }
  const std::size_t left = m_body.size() - m_readOffset;
  if (left == 0) {
    if (m_transferError != CURLE_OK) {
      m_lastError = m_transferError;
      return false;
    }
    return true;
  }
  received = std::min(capacity, left);
  std::memcpy(buffer, m_body.data() + m_readOffset, received);
  m_readOffset += received;
  return true;
}

TransferFailure CurlHttpClient::transferFailure() const {
  switch (m_lastError) {
    case CURLE_OK:
      return TransferFailure::kNone;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return TransferFailure::kHostNotFound;
    case CURLE_COULDNT_CONNECT:
      return m_refused ? TransferFailure::kRefused : TransferFailure::kOther;
    case CURLE_OPERATION_TIMEDOUT:
      return TransferFailure::kTimedOut;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_BAD_CONTENT_ENCODING:
      return TransferFailure::kBroken;
    default:
      break;
  }
  return TransferFailure::kOther;
}

bool CurlHttpClient::lastResponseInfo(std::string& text) {
  text = !m_errorText.empty() ? m_errorText : m_statusLine;
  if (text.empty()) {
    return false;
  }
  if (text.size() > 255) {
    text.resize(255);
  }
  return true;
}

void CurlHttpClient::closeRequest() {
  m_requestOpen = false;
  m_body.clear();
  m_body.shrink_to_fit();
  m_readOffset = 0;
}

void CurlHttpClient::closeRoot() {
  if (m_handle != nullptr) {
    curl_easy_cleanup(easy(m_handle));
    m_handle = nullptr;
  }
}

}  // namespace spotsieve
