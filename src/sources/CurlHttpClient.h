// SPDX-License-Identifier: GPL-3.0-or-later
// The HttpClient of the program, over libcurl. openUrl performs the whole
// transfer into memory (bounded), in slices that a cancel can end; read() then
// serves the stored body chunk by chunk, and reports a transfer that broke
// off once the stored part is used up, so the partial page is kept. Every
// encoding libcurl can decode is offered, and a compressed body is decoded,
// asked for or not. Connections are kept from one fetch to the next where
// the server allows it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sources/HttpClient.h"
#include "sources/PageBuffer.h"
#include "sources/PageFetcher.h"

namespace spotsieve {

// Time limits, so that a dead or silent server ends the fetch as a failure
// instead of blocking the window for ever.
inline constexpr std::chrono::seconds kConnectTimeout{15};  // TCP connect (and name lookup)
inline constexpr std::chrono::seconds kStallTimeout{30};    // not one byte for this long
inline constexpr std::chrono::seconds kTotalTimeout{120};   // a slow trickle still ends
inline constexpr long kMaxRedirects = 5;

struct CurlHttpClientOptions {
  std::chrono::milliseconds connectTimeout = kConnectTimeout;
  std::chrono::milliseconds stallTimeout = kStallTimeout;
  std::chrono::milliseconds totalTimeout = kTotalTimeout;
  // The body is stored up to this size; a longer one is cut there, and the
  // cut is not an error (the page store keeps less anyway).
  std::size_t maxBodyBytes = kPageTextCapacity + kChunkBytes;
  // Asked while a transfer runs; true ends it at once as a failure (the
  // headless run stopping on a signal).
  std::function<bool()> cancelled;
};

// libcurl's global set-up for the life of the program; main() holds one.
class CurlGlobal {
 public:
  CurlGlobal();
  ~CurlGlobal();
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;
  [[nodiscard]] bool ok() const { return m_code == 0; }

 private:
  int m_code;
};

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(CurlHttpClientOptions options = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Nothing to dial up: a plain socket stack needs no attempt.
  [[nodiscard]] bool attemptConnect() override;
  // Creates the transfer handle; starts a new fetch with no error pending.
  [[nodiscard]] bool open(std::string_view userAgent) override;
  // false when no response arrived at all (refused, unknown host, connect
  // limit, stall before the status line); the error code tells which.
  [[nodiscard]] bool openUrl(const std::string& url) override;
  void setRequestHeaders(std::vector<std::string> lines) override { m_requestHeaders = std::move(lines); }
  [[nodiscard]] std::string responseHeader(std::string_view name) const override;
  [[nodiscard]] std::size_t bytesReceived() const override { return m_bytesReceived; }
  [[nodiscard]] bool connectionReused() const override { return m_connectionReused; }
  [[nodiscard]] bool queryStatusCode(long& status) override;
  // false when the response gives no length (a chunked or close-delimited
  // body). That is no fault of the connection, so no error code is left.
  [[nodiscard]] bool queryContentLength(long& length) override;
  [[nodiscard]] bool read(char* buffer, std::size_t capacity, std::size_t& received) override;
  // A CURLcode; it stays until the next open().
  [[nodiscard]] unsigned long lastError() const override { return m_lastError; }
  // libcurl's error text when a transfer failed, otherwise the final status line.
  [[nodiscard]] bool lastResponseInfo(std::string& text) override;
  // "libcurl error CODE (what the code means): libcurl's error text", and
  // where a redirect led when the failure came after one; kept until the
  // next open().
  [[nodiscard]] std::string failureText() const override { return m_failureText; }
  [[nodiscard]] TransferFailure transferFailure() const override;
  // Ends a transfer within kCancelLatency.
  void cancel() override { m_cancelled = true; }
  void closeRequest() override;
  void closeRoot() override;

  // The longest a transfer runs on after cancel().
  static constexpr std::chrono::milliseconds kCancelLatency{100};

 private:
  friend struct CurlCallbacks;  // libcurl's callbacks, which fill in the transfer state
  void resetTransfer();
  void setTransferOptions(const std::string& url);
  // The transfer, driven in slices so that a cancel is seen between them.
  [[nodiscard]] int perform();
  // How the transfer ended (a CURLcode and libcurl's words): false when no
  // response came at all.
  [[nodiscard]] bool transferEnded(int code, const char* errorText);
  // What the transfer took from the network, and over which connection.
  void noteCost(bool answered);
  [[nodiscard]] bool cancelled() const {
    return m_cancelled || (m_options.cancelled && m_options.cancelled());
  }

  CurlHttpClientOptions m_options;
  void* m_handle = nullptr;  // CURL*, kept out of this header
  // CURLM*: the transfers run in it, and its connection cache outlives them.
  void* m_multi = nullptr;
  std::vector<std::string> m_requestHeaders;
  std::size_t m_bytesReceived = 0;
  bool m_connectionReused = false;
  std::string m_userAgent;
  std::string m_body;
  std::size_t m_readOffset = 0;
  bool m_bodyCut = false;  // stopped storing at maxBodyBytes
  bool m_stalled = false;  // stopped because nothing came for stallTimeout
  std::chrono::steady_clock::time_point m_lastData;
  std::vector<int> m_sockets;  // the transfer's open sockets, asked when they last received
  bool m_requestOpen = false;
  unsigned long m_transferError = 0;  // how the transfer ended, reported once the body is used up
  unsigned long m_lastError = 0;
  std::string m_statusLine;
  std::string m_errorText;
  std::string m_failureText;
  bool m_refused = false;  // the last failed connect was refused
  std::atomic<bool> m_cancelled{false};
};

}  // namespace spotsieve
