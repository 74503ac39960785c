// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP operations the page fetcher relies on, one call per step of a
// fetch. One real implementation (libcurl) and a scripted fake for tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace spotsieve {

// How a transfer failed, as far as the user can do something about it.
enum class TransferFailure {
  kNone,
  kHostNotFound,  // the name does not resolve
  kRefused,       // nothing listens at that address and port
  kTimedOut,      // no answer, or the answer stalled
  kBroken,        // the answer broke off
  kOther,
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // May a connection be attempted at all? false is a failure.
  [[nodiscard]] virtual bool attemptConnect() = 0;
  // Opens the session (the root handle) with this user agent.
  [[nodiscard]] virtual bool open(std::string_view userAgent) = 0;
  // Header lines ("Name: value") that every later openUrl sends besides its
  // own, until the next call replaces them; none at first.
  virtual void setRequestHeaders(std::vector<std::string> /*lines*/) {}
  // Sends the GET request; true once a response has begun to arrive.
  [[nodiscard]] virtual bool openUrl(const std::string& url) = 0;
  // The value of a header of the final response (the name in any case);
  // empty when it has none or no response is open.
  [[nodiscard]] virtual std::string responseHeader(std::string_view /*name*/) const { return {}; }
  // What the last openUrl received from the network, headers and body as
  // they came (a compressed body counts as sent).
  [[nodiscard]] virtual std::size_t bytesReceived() const { return 0; }
  // Whether the last openUrl was answered over a connection that an earlier
  // one had opened and left open.
  [[nodiscard]] virtual bool connectionReused() const { return false; }
  // The final numeric HTTP status.
  [[nodiscard]] virtual bool queryStatusCode(long& status) = 0;
  // The numeric content length of the body.
  [[nodiscard]] virtual bool queryContentLength(long& length) = 0;
  // Reads at most capacity bytes of the body into buffer. Success with
  // received == 0 marks the end of the body.
  [[nodiscard]] virtual bool read(char* buffer, std::size_t capacity, std::size_t& received) = 0;
  // The error code of the last failure, 0 when none is pending.
  [[nodiscard]] virtual unsigned long lastError() const = 0;
  // The server's last response information (at most 255 characters).
  [[nodiscard]] virtual bool lastResponseInfo(std::string& text) = 0;
  // Why the transfer failed, in the client's own words with its error code
  // (a redirect's target included), for the log; empty when nothing failed
  // or the client has nothing to add to the error code.
  [[nodiscard]] virtual std::string failureText() const { return {}; }
  // The kind of the last failure, kNone while none is pending.
  [[nodiscard]] virtual TransferFailure transferFailure() const {
    return lastError() != 0 ? TransferFailure::kOther : TransferFailure::kNone;
  }
  // Ends the transfer in progress, and every later one, as a failure: the
  // program is ending. Safe from any thread.
  virtual void cancel() {}
  virtual void closeRequest() = 0;
  virtual void closeRoot() = 0;
};

}  // namespace spotsieve
