// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads: every kind of name ends at once with the right status,
// never with a partial or an empty success.
#include "base/FileRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "fakes/TempDir.h"

namespace spotsieve {
namespace {

using test::TempDir;

struct KindCase {
  const char* name;
  std::string path;
  FileKinds kinds;
  FileReadStatus expected;
};

// Each row is read with a limit of 1024 bytes, and every row that fails must also leave bytes
// empty, so no failure hands back partial data.
TEST(FileReadTest, EveryKindOfNameEndsAtOnceWithItsStatus) {
  const TempDir dir;
  const std::string regular = dir.write("members.dip", "1;OK1ABC;Jan\n");
  const std::string fifo = dir.file("fifo");
  // The test stops here if the named pipe cannot be made, because the two pipe rows below depend
  // on it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string empty = dir.write("empty", "");

  // The same fifo appears twice: kRegularOnly rejects it as the wrong kind while kRegularOrPipe
  // accepts it, and a directory or /dev/zero is rejected even when pipes are allowed.
  const KindCase cases[] = {
      {"regular file", regular, FileKinds::kRegularOnly, FileReadStatus::kOk},
      {"empty file", empty, FileKinds::kRegularOnly, FileReadStatus::kOk},
      {"missing file", dir.file("missing"), FileKinds::kRegularOnly, FileReadStatus::kCannotOpen},
      {"empty name", "", FileKinds::kRegularOnly, FileReadStatus::kCannotOpen},
      {"name with a NUL", regular + std::string(1, '\0') + "x", FileKinds::kRegularOnly,
       FileReadStatus::kCannotOpen},
      {"directory", dir.path().string(), FileKinds::kRegularOrPipe, FileReadStatus::kWrongKind},
      {"endless device", "/dev/zero", FileKinds::kRegularOrPipe, FileReadStatus::kWrongKind},
      {"named pipe, window", fifo, FileKinds::kRegularOnly, FileReadStatus::kWrongKind},
      // No writer: the pipe reads as empty at once instead of waiting.
      {"named pipe without writer, command line", fifo, FileKinds::kRegularOrPipe, FileReadStatus::kOk},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FileReadResult result = readWholeFile(c.path, 1024, c.kinds);
    EXPECT_EQ(result.status, c.expected);
    // Only the regular-file row has its bytes compared, since it is the one row with known
    // content.
    if (c.path == regular && result.ok()) {
      EXPECT_EQ(result.bytes, "1;OK1ABC;Jan\n");
    }
    if (!result.ok()) {
      EXPECT_TRUE(result.bytes.empty());
    }
  }
}

// A 100-byte file at limit 100 is read whole while 101 bytes gives kTooLarge, so a file exactly at
// the limit passes.
TEST(FileReadTest, TheLimitHoldsForFilesAndForPipes) {
  const TempDir dir;
  const std::string exact = dir.write("exact", std::string(100, 'a'));
  const std::string over = dir.write("over", std::string(101, 'a'));
  EXPECT_EQ(readWholeFile(exact, 100).bytes.size(), 100u);
  EXPECT_EQ(readWholeFile(over, 100).status, FileReadStatus::kTooLarge);

  // A pipe gives no size beforehand: the read stops one byte past the limit.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The writer runs on its own thread so writing and reading the pipe can go on at once; closing
  // fds[1] is what gives the reader end-of-file.
  std::thread writer([&] {
    const std::string data(5000, 'b');
    [[maybe_unused]] const ssize_t written = ::write(fds[1], data.data(), data.size());
    ::close(fds[1]);
  });
  // The /dev/fd/N name lets readWholeFile open the pipe's read end as an ordinary path.
  const FileReadResult piped =
      readWholeFile("/dev/fd/" + std::to_string(fds[0]), 1000, FileKinds::kRegularOrPipe);
  ::close(fds[0]);
  writer.join();
  EXPECT_EQ(piped.status, FileReadStatus::kTooLarge);
}

// Two lines written into an anonymous pipe must come back byte for byte from a single call.
TEST(FileReadTest, APipeIsReadWholeOnce) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::thread writer([&] {
    const std::string data = "1;OK1ABC;Jan\n2;OK2XYZ;Petr\n";
    [[maybe_unused]] const ssize_t written = ::write(fds[1], data.data(), data.size());
    ::close(fds[1]);
  });
  const FileReadResult piped =
      readWholeFile("/dev/fd/" + std::to_string(fds[0]), 1000, FileKinds::kRegularOrPipe);
  ::close(fds[0]);
  writer.join();
  ASSERT_TRUE(piped.ok());
  EXPECT_EQ(piped.bytes, "1;OK1ABC;Jan\n2;OK2XYZ;Petr\n");
}

}  // namespace
}  // namespace spotsieve
