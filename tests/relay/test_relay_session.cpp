// SPDX-License-Identifier: GPL-3.0-or-later
// One user's conversation with the relay, without sockets: the login with
// what telnet clients and careless users send, the commands, a line of
// ten megabytes, and input arriving in pieces of any size.
#include "relay/RelaySession.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>

namespace spotsieve {
namespace {

using namespace std::string_literals;

// The whole answer to a good login: the greeting with the call upper-cased and the version passed
// to the session, then the first prompt.
const std::string kGreeting =
    "Hello OK1ABC, this is Spotsieve 9.9, a feed of ROZ club members' spots\r\n"
    "OK1ABC de SPOTSIEVE >\r\n";
const std::string kPrompt = "OK1ABC de SPOTSIEVE >\r\n";
// The answer to a refused call: an apology and a fresh login prompt.
const std::string kTryAgain = "Sorry, that is not a callsign.\r\nlogin: ";

// Builds count lines numbered from 1 up, oldest first, as the deque handed to receive for sh/dx to
// list.
std::deque<std::string> spotLines(int count) {
  std::deque<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    lines.push_back("spot " + std::to_string(i) + "\r\n");
  }
  return lines;
}

// What sh/dx lists of spotLines(last): the newest first.
std::string newest(int last, int count) {
  std::string lines;
  // Counts down from last, so newest(25, 3) gives spots 25, 24 and 23.
  for (int i = last; i > last - count; --i) {
    lines += "spot " + std::to_string(i) + "\r\n";
  }
  return lines;
}

struct LoginCase {
  const char* name;
  std::string input;

  // Lets gtest print a failing case by its name instead of its raw bytes.
  friend void PrintTo(const LoginCase& c, std::ostream* out) { *out << c.name; }
};

// Each logs in as OK1ABC, with one greeting.
const LoginCase kLogins[] = {
    {"Plain", "ok1abc\r\n"},
    {"BlanksAndTabsAround", " \tOK1abc  \r\n"},
    {"BareLineFeed", "ok1abc\n"},
    {"CarriageReturnNul", "ok1abc\r\0"s},
    {"TelnetOptionsFirst", "\xff\xfb\x01\xff\xfd\x22\xff\xfb\x18ok1abc\r\n"},  // LINEMODE is a quote
    {"SubnegotiationWithText", "\xff\xfa\x18\x00xterm\xff\xf0ok1abc\r\n"s},
    {"ControlAndHighBytesInside",
     "o\x01k\x80"
     "1\x1b"
     "a\xe1"
     "bc\x7f\r\n"},
    {"EscapedIacByteInside",
     "ok1\xff\xff"
     "abc\r\n"},
};

class RelayLogin : public ::testing::TestWithParam<LoginCase> {};

TEST_P(RelayLogin, GreetsOnceAndPrompts) {
  RelaySession session("9.9");
  EXPECT_EQ(RelaySession::opening(), "login: ");
  // Whatever telnet negotiation, blanks, control or high bytes or line ending the input carries,
  // one receive call must give exactly one greeting.
  EXPECT_EQ(session.receive(GetParam().input, {}), kGreeting);
  EXPECT_TRUE(session.loggedIn());
  EXPECT_EQ(session.call(), "OK1ABC");
  // Nothing waits in the line: an empty line is one prompt.
  EXPECT_EQ(session.receive("\r\n", {}), kPrompt);
}

INSTANTIATE_TEST_SUITE_P(Inputs, RelayLogin, ::testing::ValuesIn(kLogins),
                         [](const ::testing::TestParamInfo<LoginCase>& row) {
                           return std::string(row.param.name);
                         });

TEST(RelayLoginRefused, ThreeWrongCallsEndTheSession) {
  // Too short, too long, with a blank, with a punctuation mark, and empty: each is refused once
  // with a prompt to try again.
  const char* wrong[] = {"ab", "OK1ABCDEFGHIJ", "OK1 ABC", "OK1ABC!", ""};
  for (const char* call : wrong) {
    SCOPED_TRACE(call);
    RelaySession session("9.9");
    EXPECT_EQ(session.receive(std::string(call) + "\r\n", {}), kTryAgain);
    EXPECT_FALSE(session.loggedIn());
  }
  RelaySession session("9.9");
  EXPECT_EQ(session.receive("x\r\n", {}), kTryAgain);
  EXPECT_EQ(session.receive("y\r\n", {}), kTryAgain);
  // The third refusal ends the session with its own message, and the good call after it in the
  // same input is never read.
  EXPECT_EQ(session.receive("z\r\nok1abc\r\n", {}), "Sorry, no callsign given.\r\n");
  EXPECT_TRUE(session.finished());
  EXPECT_FALSE(session.loggedIn());
  // A finished session gives no answer to anything more.
  EXPECT_EQ(session.receive("ok1abc\r\n", {}), "");

  RelaySession second("9.9");
  // Two refusals first, so the third try is the one that succeeds; a call with a slash suffix is
  // accepted and upper-cased.
  static_cast<void>(second.receive("x\r\ny\r\n", {}));
  EXPECT_EQ(second.receive("ok1abc/p\r\n", {}),
            "Hello OK1ABC/P, this is Spotsieve 9.9, a feed of ROZ club members' spots\r\n"
            "OK1ABC/P de SPOTSIEVE >\r\n");
}

struct CommandCase {
  const char* name;
  std::string input;
  std::string expected;
  // Whether the session must report finished after this input; only bye and quit set it.
  bool finished = false;

  friend void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }
};

// Every answer but bye and quit ends with a prompt; sh/dx lists at most twenty lines, newest
// first, and a count too big for any integer is held to twenty rather than refused.
const CommandCase kCommands[] = {
    {"EmptyLineIsAPrompt", "\r\n", kPrompt},
    {"ShowDxNewestFirstUpToTwenty", "sh/dx\r\n", newest(25, 20) + kPrompt},
    {"ShowDxWithACount", "SHOW/DX 3\r\n", newest(25, 3) + kPrompt},
    {"ShowDxCountAboveTheLimit", "Sh/Dx 99999999999999999999\r\n", newest(25, 20) + kPrompt},
    {"ShowDxNone", "sh/dx 0\r\n", kPrompt},
    {"ShowDxWithAWord", "sh/dx ok1abc\r\n", "Sorry, unknown command: sh/dx ok1abc\r\n" + kPrompt},
    {"Unknown", "talk ok2def hi\r\n", "Sorry, unknown command: talk ok2def hi\r\n" + kPrompt},
    {"Bye", "bye\r\n", "73 OK1ABC, bye.\r\n", true},
    {"QuitAndWhatFollowsIsIgnored", "QUIT\r\nsh/dx\r\n", "73 OK1ABC, bye.\r\n", true},
};

class RelayCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(RelayCommand, Answers) {
  RelaySession session("9.9");
  ASSERT_EQ(session.receive("ok1abc\r\n", {}), kGreeting);
  // Each command gets spotLines(25) as the lines sh/dx can list.
  EXPECT_EQ(session.receive(GetParam().input, spotLines(25)), GetParam().expected);
  EXPECT_EQ(session.finished(), GetParam().finished);
}

INSTANTIATE_TEST_SUITE_P(Commands, RelayCommand, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<CommandCase>& row) {
                           return std::string(row.param.name);
                         });

TEST(RelayInput, AnOverlongLineIsCutAndTheSessionGoesOn) {
  RelaySession session("9.9");
  ASSERT_EQ(session.receive("ok1abc\r\n", {}), kGreeting);
  const std::string flood(10 * 1024 * 1024, 'a');
  // The flood carries no line end, so there is no answer yet.
  EXPECT_EQ(session.receive(flood, {}), "");
  // Only kRelayInputLineLimit bytes of the flooded line are kept; the rest, bbb included, is
  // dropped up to the line end, and the cut line is answered as an unknown command.
  EXPECT_EQ(session.receive("bbb\r\n", {}),
            "Sorry, unknown command: " + std::string(kRelayInputLineLimit, 'a') + "\r\n" + kPrompt);
  // The session still answers normally after the cut line.
  EXPECT_EQ(session.receive("sh/dx 1\r\n", spotLines(2)), "spot 2\r\n" + kPrompt);
}

TEST(RelayInput, PiecesOfAnySizeGiveTheSameAnswers) {
  // A telnet sequence, the login, an empty line, sh/dx 2, a subnegotiation, an unknown word and
  // bye, all in one string.
  const std::string conversation =
      "\xff\xfd\x01ok1abc\r\n\r\nsh/dx 2\r\n\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0nonsense\r\nbye\r\n"s;
  RelaySession whole("9.9");
  const std::string expected = whole.receive(conversation, spotLines(3));
  EXPECT_EQ(expected, kGreeting + kPrompt + "spot 3\r\nspot 2\r\n" + kPrompt +
                          "Sorry, unknown command: nonsense\r\n" + kPrompt + "73 OK1ABC, bye.\r\n");
  // Pieces of 1, 2, 3 and 7 bytes split telnet sequences and line ends at many places, yet the
  // joined answers must equal the answer to the whole input.
  for (const std::size_t piece : {1, 2, 3, 7}) {
    SCOPED_TRACE(piece);
    RelaySession session("9.9");
    std::string answers;
    for (std::size_t at = 0; at < conversation.size(); at += piece) {
      // Each piece gets the same three spot lines, as the whole input did.
      answers += session.receive(std::string_view(conversation).substr(at, piece), spotLines(3));
    }
    EXPECT_EQ(answers, expected);
    EXPECT_TRUE(session.finished());
  }
}

}  // namespace
}  // namespace spotsieve
