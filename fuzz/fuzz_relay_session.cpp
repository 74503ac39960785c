// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes from a relay user, in pieces of any size. The
// session must not crash, must answer with printable ASCII lines only (no
// byte of the input reaches another user's terminal raw), and the answers
// must not depend on how the bytes were cut.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "relay/RelaySession.h"

using spotsieve::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  // The first byte tells the size of the pieces.
  const std::size_t piece = data[0] % 16 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::deque<std::string> recent = {"DX de A:  1.0  B  1200Z\r\n", "DX de C:  2.0  D  1201Z\r\n"};

  spotsieve::RelaySession whole("1.0");
  const std::string expected = whole.receive(bytes, recent);
  spotsieve::RelaySession cut("1.0");
  std::string answers;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    answers += cut.receive(bytes.substr(at, piece), recent);
  }
  check(answers == expected);
  check(whole.finished() == cut.finished() && whole.loggedIn() == cut.loggedIn());
  for (const char c : answers) {
    const auto byte = static_cast<unsigned char>(c);
    check(byte == '\r' || byte == '\n' || (byte >= 0x20 && byte < 0x7F));
  }
  return 0;
}
