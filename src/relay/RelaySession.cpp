// SPDX-License-Identifier: GPL-3.0-or-later
// The relay's conversation with one user.
#include "relay/RelaySession.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>
#include <vector>

namespace spotsieve {

namespace {

// Telnet's command bytes (RFC 854).
constexpr unsigned char kIac = 255;
constexpr unsigned char kSubBegin = 250;
constexpr unsigned char kSubEnd = 240;
constexpr unsigned char kWill = 251;
constexpr unsigned char kDont = 254;

constexpr std::string_view kEnd = "\r\n";

// Only blanks are trimmed: keepText has already turned tabs into blanks and dropped every other
// control byte.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Checked after upper(): "a1b/p" becomes "A1B/P", five characters, and is accepted; "AB" is too
// short.
bool looksLikeCall(const std::string& call) {
  return call.size() >= kRelayCallMinLength && call.size() <= kRelayCallMaxLength &&
         std::all_of(call.begin(), call.end(), [](unsigned char c) { return std::isalnum(c) || c == '/'; });
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;) {
    out.push_back(word);
  }
  return out;
}

// An empty word is not a count.
bool allDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

// Walks recent from its back, newest first; count 0 gives an empty text, and count 50 with 30
// lines kept gives only 20.
std::string showDx(const std::deque<std::string>& recent, std::size_t count) {
  std::string out;
  const std::size_t shown = std::min({count, kRelayShowDxLimit, recent.size()});
  for (std::size_t i = 0; i < shown; ++i) {
    out += recent[recent.size() - 1 - i];
  }
  return out;
}

std::string RelaySession::receive(std::string_view bytes, const std::deque<std::string>& recent) {
  std::string out;
  for (const char c : bytes) {
    // Bytes after the session ends are ignored, so nothing is answered after the goodbye; a line
    // not yet ended stays in m_line for the next call.
    if (finished()) {
      break;
    }
    if (take(static_cast<unsigned char>(c))) {
      out += line(std::exchange(m_line, {}), recent);
    }
  }
  return out;
}

bool RelaySession::take(unsigned char byte) {
  switch (m_telnet) {
    // After IAC: SB starts a subnegotiation, skipped up to IAC SE; WILL to DONT take one more
    // option byte; any other byte ends a two-byte command.
    case Telnet::kCommand:
      m_telnet = byte == kSubBegin                  ? Telnet::kSub
                 : (byte >= kWill && byte <= kDont) ? Telnet::kOption
                                                    : Telnet::kData;
      return false;
    case Telnet::kOption:
      m_telnet = Telnet::kData;
      return false;
    case Telnet::kSub:
      m_telnet = byte == kIac ? Telnet::kSubCommand : Telnet::kSub;
      return false;
    case Telnet::kSubCommand:
      m_telnet = byte == kSubEnd ? Telnet::kData : Telnet::kSub;
      return false;
    case Telnet::kData:
      break;
  }
  if (byte == 0) {
    return false;  // telnet's CR NUL is a CR alone
  }
  // A CR ends the line at once, and an LF right after it gives no second, empty line: CR LF, LF
  // and CR each end one line.
  const bool afterCr = std::exchange(m_afterCr, byte == '\r');
  if (byte == kIac) {
    m_telnet = Telnet::kCommand;
    return false;
  }
  if (byte == '\r') {
    return true;
  }
  if (byte == '\n') {
    return !afterCr;
  }
  keepText(byte);
  return false;
}

void RelaySession::keepText(unsigned char byte) {
  if (byte == '\t') {
    byte = ' ';
  }
  if (byte < 0x20 || byte >= 0x7F) {
    return;
  }
  // Bytes past the limit are dropped, but the line still ends at its line end.
  if (m_line.size() < kRelayInputLineLimit) {
    m_line.push_back(static_cast<char>(byte));
  }
}

std::string RelaySession::line(std::string text, const std::deque<std::string>& recent) {
  text = trimmed(text);
  return m_state == State::kLogin ? login(text) : command(text, recent);
}

std::string RelaySession::login(const std::string& text) {
  const std::string call = upper(text);
  if (looksLikeCall(call)) {
    m_call = call;
    m_state = State::kCommands;
    return "Hello " + m_call + ", this is Spotsieve " + m_version + ", a feed of ROZ club members' spots" +
           std::string(kEnd) + prompt();
  }
  // Each line that is not a callsign counts; the kRelayLoginTries-th ends the session, and the
  // server closes the connection after the reply.
  if (++m_tries >= kRelayLoginTries) {
    m_state = State::kFinished;
    return "Sorry, no callsign given." + std::string(kEnd);
  }
  return "Sorry, that is not a callsign." + std::string(kEnd) + std::string(kRelayLoginPrompt);
}

std::string RelaySession::command(const std::string& text, const std::deque<std::string>& recent) {
  // Matched in lower case, but an unknown command is echoed as typed, trimmed.
  const std::vector<std::string> said = words(lower(text));
  if (said.empty()) {
    return prompt();
  }
  if (said.size() == 1 && (said[0] == "bye" || said[0] == "quit")) {
    m_state = State::kFinished;
    return "73 " + m_call + ", bye." + std::string(kEnd);
  }
  // Example: "sh/dx 5" lists 5; "sh/dx" alone and "sh/dx 00007" (more than three digits) list up
  // to kRelayShowDxLimit; with at most three digits stoul cannot overflow.
  if ((said[0] == "sh/dx" || said[0] == "show/dx") &&
      (said.size() == 1 || (said.size() == 2 && allDigits(said[1])))) {
    // More digits than any count needs are as many as there are.
    const std::size_t count =
        said.size() == 1 || said[1].size() > 3 ? kRelayShowDxLimit : std::stoul(said[1]);
    return showDx(recent, count) + prompt();
  }
  return "Sorry, unknown command: " + text + std::string(kEnd) + prompt();
}

std::string RelaySession::prompt() const {
  return m_call + " de " + std::string(kRelayNodeName) + " >" + std::string(kEnd);
}

}  // namespace spotsieve
