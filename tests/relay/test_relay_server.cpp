// SPDX-License-Identifier: GPL-3.0-or-later
// The relay's server with real TCP users on 127.0.0.1: spot lines to those
// logged in, sh/dx, the limit of users, a flood of bytes, a user who stops
// reading, a port in use, and the end of the server.
#include "relay/RelayServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fakes/TelnetClient.h"

namespace spotsieve {
namespace {

using test::TelnetClient;

const std::string kPrompt = " de SPOTSIEVE >\r\n";

// An 80-byte line with its number, like a spot line.
std::string numbered(int n) {
  std::string line = "DX de TEST:  line " + std::to_string(n);
  line.resize(78, ' ');
  return line + "\r\n";
}

std::vector<std::string> numberedLines(int from, int count) {
  std::vector<std::string> lines;
  for (int n = from; n < from + count; ++n) {
    lines.push_back(numbered(n));
  }
  return lines;
}

class RelayServerTest : public ::testing::Test {
 protected:
  RelayServerTest() {
    EXPECT_EQ(server->start(), "");
    EXPECT_NE(server->port(), 0);
  }

  // A user logged in as call, its greeting read.
  std::unique_ptr<TelnetClient> user(const std::string& call, int receiveBuffer = 0) {
    auto client = std::make_unique<TelnetClient>(server->port(), receiveBuffer);
    EXPECT_TRUE(client->connected());
    EXPECT_EQ(client->readUntil("login: "), "login: ");
    client->send(call + "\r\n");
    const std::string greeting = client->readUntil(call + kPrompt);
    EXPECT_NE(greeting.find("Hello " + call + ", this is Spotsieve 1.2.3"), std::string::npos) << greeting;
    return client;
  }

  std::unique_ptr<RelayServer> server =
      std::make_unique<RelayServer>(RelayOptions{.address = "127.0.0.1", .port = 0, .version = "1.2.3"});
};

TEST_F(RelayServerTest, UsersLoggedInGetTheSpotLinesAndShDxListsThem) {
  auto first = user("OK1ABC");
  TelnetClient waiting(server->port());
  ASSERT_EQ(waiting.readUntil("login: "), "login: ");

  server->send({numbered(1), numbered(2)});
  EXPECT_EQ(first->readUntil(numbered(2)), numbered(1) + numbered(2));

  // The lines went out before the login: the next thing is the greeting.
  waiting.send("ok2def\r\n");
  EXPECT_EQ(waiting.readUntil(kPrompt).substr(0, 12), "Hello OK2DEF");
  waiting.send("sh/dx\r\n");
  EXPECT_EQ(waiting.readUntil(kPrompt), numbered(2) + numbered(1) + "OK2DEF" + kPrompt);

  server->send({numbered(3)});
  EXPECT_EQ(first->readUntil(numbered(3)), numbered(3));
  EXPECT_EQ(waiting.readUntil(numbered(3)), numbered(3));

  first->send("bye\r\n");
  EXPECT_EQ(first->readUntil("bye.\r\n"), "73 OK1ABC, bye.\r\n");
  EXPECT_TRUE(first->closedByPeer());
}

TEST_F(RelayServerTest, SixteenUsersAtMostAndASeventeenthIsToldSo) {
  std::vector<std::unique_ptr<TelnetClient>> users;
  for (int i = 0; i < static_cast<int>(kRelayMaxUsers); ++i) {
    users.push_back(user("OK1AA" + std::string(1, static_cast<char>('A' + i))));
  }
  TelnetClient seventeenth(server->port());
  EXPECT_EQ(seventeenth.readUntil("users\r\n"), "Sorry, too many users\r\n");
  EXPECT_TRUE(seventeenth.closedByPeer());

  // Those in are served; once one leaves, a new user gets in.
  server->send({numbered(1)});
  for (const auto& u : users) {
    EXPECT_EQ(u->readUntil(numbered(1)), numbered(1));
  }
  users.front()->send("quit\r\n");
  EXPECT_TRUE(users.front()->closedByPeer());
  const auto next = user("OK2NEW");
  next->send("sh/dx\r\n");
  EXPECT_EQ(next->readUntil(kPrompt), numbered(1) + "OK2NEW" + kPrompt);
}

TEST_F(RelayServerTest, ATenMegabyteLineAndBinaryBytesDoNoHarm) {
  auto flooder = user("OK1ABC");
  auto other = user("OK2DEF");
  ASSERT_TRUE(flooder->send(std::string(10 * 1024 * 1024, 'x')));
  ASSERT_TRUE(flooder->send(std::string("\x00\x01\xff\xfb\x01\x80\xfe\x1b[2J\x7f\r\n", 13)));
  EXPECT_EQ(flooder->readUntil(kPrompt),
            "Sorry, unknown command: " + std::string(kRelayInputLineLimit, 'x') + "\r\nOK1ABC" + kPrompt);
  flooder->send("sh/dx\r\n");
  EXPECT_EQ(flooder->readUntil(kPrompt), "OK1ABC" + kPrompt);

  server->send({numbered(1)});
  EXPECT_EQ(flooder->readUntil(numbered(1)), numbered(1));
  EXPECT_EQ(other->readUntil(numbered(1)), numbered(1));
}

TEST_F(RelayServerTest, AUserWhoStopsReadingIsDroppedAndTheOthersGoOn) {
  // The smallest buffer the kernel grants, so that what the user does not
  // read piles up at the server.
  auto sleeper = user("OK1ZZZ", 1);
  auto reader = user("OK2DEF");
  // Rounds of lines, each read by the reader before the next: far more
  // than the output limit in all, never near it in one round.
  constexpr int kRound = 200;
  constexpr int kRounds = 30;
  static_assert(kRound * kRounds * 80 > 4 * kRelayOutputLimit);
  for (int round = 0; round < kRounds; ++round) {
    server->send(numberedLines(round * kRound, kRound));
    const std::string got = reader->readUntil(numbered(round * kRound + kRound - 1));
    ASSERT_EQ(got.size(), std::size_t{kRound} * 80) << "round " << round;
  }
  EXPECT_TRUE(sleeper->closedByPeer());
  server->send({numbered(-1)});
  EXPECT_EQ(reader->readUntil(numbered(-1)), numbered(-1));
}

TEST_F(RelayServerTest, APortInUseOrNoAddressIsToldWithTheReason) {
  RelayServer second(RelayOptions{.address = "127.0.0.1", .port = server->port()});
  const std::string why = second.start();
  EXPECT_NE(why.find("127.0.0.1:" + std::to_string(server->port())), std::string::npos) << why;
  EXPECT_NE(why.find("in use"), std::string::npos) << why;

  RelayServer nowhere(RelayOptions{.address = "relay.example", .port = 0});
  EXPECT_NE(nowhere.start(), "");
  // Neither listens, and both end cleanly; the first still serves.
  auto u = user("OK1ABC");
  server->send({numbered(1)});
  EXPECT_EQ(u->readUntil(numbered(1)), numbered(1));
}

TEST_F(RelayServerTest, TheServerEndsItsConnections) {
  auto u = user("OK1ABC");
  TelnetClient unnamed(server->port());
  ASSERT_EQ(unnamed.readUntil("login: "), "login: ");
  const std::uint16_t port = server->port();
  server.reset();
  EXPECT_TRUE(u->closedByPeer());
  EXPECT_TRUE(unnamed.closedByPeer());
  const TelnetClient late(port);
  EXPECT_FALSE(late.connected());
}

// A connection that never logs in gives its place up, so sixteen idle
// connections cannot keep the loggers out for good.
TEST(RelayLoginTest, AConnectionThatNeverLogsInIsClosedAndItsPlaceFreed) {
  RelayServer server(RelayOptions{
      .address = "127.0.0.1", .port = 0, .maxUsers = 1, .loginTimeout = std::chrono::milliseconds(200)});
  ASSERT_EQ(server.start(), "");
  TelnetClient idle(server.port());
  ASSERT_EQ(idle.readUntil("login: "), "login: ");
  EXPECT_EQ(idle.readUntil("Login timed out\r\n"), "\r\nLogin timed out\r\n");
  EXPECT_TRUE(idle.closedByPeer());

  TelnetClient next(server.port());
  EXPECT_EQ(next.readUntil("login: "), "login: ");
  next.send("ok1abc\r\n");
  EXPECT_EQ(next.readUntil(kPrompt).substr(0, 12), "Hello OK1ABC");
}

// With no descriptor left for a new connection, the server does not spin on
// the connection it cannot take: it takes it once descriptors are free.
TEST(RelayDescriptorTest, AConnectionWaitsWithoutASpinWhileNoDescriptorIsLeft) {
  RelayServer server(RelayOptions{.address = "127.0.0.1", .port = 0});
  ASSERT_EQ(server.start(), "");
  rlimit limits{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limits), 0);
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(socket, 0);
  // Every descriptor below the lowest free one is in use: a limit there
  // leaves none for the server's accept().
  const int lowestFree = ::dup(0);
  ASSERT_GE(lowestFree, 0);
  ::close(lowestFree);
  rlimit none = limits;
  none.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(server.port());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limits), 0);
  ASSERT_TRUE(connected);

  const auto microseconds = [](const rusage& usage) {
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000L + usage.ru_utime.tv_usec +
           usage.ru_stime.tv_usec;
  };
  // A loop around a failing accept() would burn the whole half second.
  EXPECT_LT(microseconds(after) - microseconds(before), 100'000L);

  // Descriptors are free again: the waiting connection is taken.
  std::string received(16, '\0');
  timeval wait{.tv_sec = 5, .tv_usec = 0};
  ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  const ssize_t got = ::recv(socket, received.data(), received.size(), 0);
  ::close(socket);
  ASSERT_GT(got, 0);
  EXPECT_EQ(received.substr(0, static_cast<std::size_t>(got)), "login: ");
}

}  // namespace
}  // namespace spotsieve
