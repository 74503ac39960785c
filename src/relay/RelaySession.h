// SPDX-License-Identifier: GPL-3.0-or-later
// One user's conversation with the relay, as a DX-cluster node holds it:
// the login, the greeting and the prompt, then the commands (sh/dx, bye).
// Bytes in, bytes out: it knows no socket, so the server and the tests
// drive it alike.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

namespace spotsieve {

// A line the user types is cut here; the rest up to its line end is lost.
inline constexpr std::size_t kRelayInputLineLimit = 256;
inline constexpr int kRelayLoginTries = 3;
// Callsigns at the login: letters, digits and '/', of these lengths.
inline constexpr std::size_t kRelayCallMinLength = 3;
inline constexpr std::size_t kRelayCallMaxLength = 12;
// sh/dx lists at most this many of the spots sent lately.
inline constexpr std::size_t kRelayShowDxLimit = 20;

inline constexpr std::string_view kRelayLoginPrompt = "login: ";
inline constexpr std::string_view kRelayNodeName = "SPOTSIEVE";

class RelaySession {
 public:
  // version: the program's, named in the greeting.
  explicit RelaySession(std::string version) : m_version(std::move(version)) {}

  // What a new connection is sent before anything arrives.
  [[nodiscard]] static std::string opening() { return std::string(kRelayLoginPrompt); }

  // Takes what the user sent, in pieces of any size; returns what is to be
  // sent back. recent: the spot lines sent lately, the oldest first, each
  // with its line end. Telnet negotiation, control characters and bytes
  // outside ASCII are dropped; a CR, an LF or both end a line.
  [[nodiscard]] std::string receive(std::string_view bytes, const std::deque<std::string>& recent);

  // Whether the user has logged in: only then are spots sent.
  [[nodiscard]] bool loggedIn() const { return m_state == State::kCommands; }
  // Whether the session is over (bye, or no callsign given): what
  // receive() returned is still to be sent, then the connection closes.
  [[nodiscard]] bool finished() const { return m_state == State::kFinished; }
  [[nodiscard]] const std::string& call() const { return m_call; }

 private:
  enum class State { kLogin, kCommands, kFinished };
  // Where the reader stands in the telnet stream.
  enum class Telnet { kData, kCommand, kOption, kSub, kSubCommand };

  // Whether byte ends a line; otherwise it is added to the line when it is
  // text.
  bool take(unsigned char byte);
  void keepText(unsigned char byte);
  std::string line(std::string text, const std::deque<std::string>& recent);
  std::string login(const std::string& text);
  std::string command(const std::string& text, const std::deque<std::string>& recent);
  [[nodiscard]] std::string prompt() const;

  std::string m_version;
  State m_state = State::kLogin;
  Telnet m_telnet = Telnet::kData;
  std::string m_line;
  bool m_afterCr = false;
  int m_tries = 0;
  std::string m_call;
};

// The answer to sh/dx with a count: the newest first, at most count and
// kRelayShowDxLimit of them.
[[nodiscard]] std::string showDx(const std::deque<std::string>& recent, std::size_t count);

}  // namespace spotsieve
