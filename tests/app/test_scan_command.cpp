// SPDX-License-Identifier: GPL-3.0-or-later
// The scan command over the saved pages in tests/fixtures/pages: its exact
// output pass by pass, failed passes, pages cut at the page capacity, and
// the command-line errors and files that cannot be loaded. One case runs the
// real program, with files given as files and as pipes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScanCommand.h"
#include "fakes/TempDir.h"

namespace spotsieve {
namespace {

using test::TempDir;

// Runs the scan command in-process through run(), which captures the exit status, stdout and
// stderr, and compares them with exact expected text built from the saved pages. One test runs the
// built program through the shell instead. Each pass prints a "pass N:" header with its counts of
// new and listed spots, then the listed rows, so later passes show the state carried over from
// earlier pages. A failed pass prints its reason and leaves that state alone, so the next good
// page reports the counts it would have reported anyway. Bad command lines and unloadable files
// must give status 2, an empty stdout and a "spotsieve: " message on stderr.
const std::string kPages = SPOTSIEVE_FIXTURES "/pages/";
// The one member file used by every run, including the runs of the real program.
const std::string kMembers = kPages + "members.dip";

// The three things a run can be judged by. The status is the exit code the program would return.
struct CommandResult {
  int status;
  std::string out;
  std::string err;
};

// Passes string streams instead of the process's own streams, so that a whole output can be
// compared exactly and a run leaves the test's console untouched.
CommandResult run(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runScanCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// Compared byte for byte, so the column padding and the two empty lines after pass 1 both matter.
// The header counts come from the command, not from the rows below them: pass 1 says "listed 4"
// but prints two rows. Pass 2 puts its one new row, HA8RM, above the two rows carried over from
// page one.
const std::string kFirstSiteOutput =
    "pass 1: new 2, listed 4\n"
    "DX de DL1XX: 14025.0 OK1ABC        CW 599                           1405Z       Jan 12\n"
    "DX de OM3KFF: 3525.0 ok2xyz/p      portable                         1401Z       Jan 12\n"
    "\n"
    "\n"
    "pass 2: new 1, listed 3\n"
    "DX de HA8RM: 10110.0 OK2XYZ        up 2                             1420Z       Jan 12\n"
    "DX de DL1XX: 14025.0 OK1ABC        CW 599                           1405Z       Jan 12\n"
    "DX de OM3KFF: 3525.0 ok2xyz/p      portable                         1401Z       Jan 12\n";

// The second site's format puts the date before the time. The text is split into pieces so that
// the failed-pass test can reuse them around its own headers.
const std::string kSecondSitePass1 =
    "pass 1: new 2, listed 2\n"
    "DL1XX        14025.0 OK1ABC         CW 599                           12 Jan 14:05\n"
    "OM3KFF        3525.0 OK2XYZ         portable                         12 Jan 14:01\n";
// The listed set after the second page: the new HA8RM row first, then the two rows from page one.
// It is reused for every pass that ends with this same set.
const std::string kSecondSiteRowsAfterPage2 =
    "HA8RM        10110.0 OK2XYZ         up 2                             12 Jan 14:20\n"
    "DL1XX        14025.0 OK1ABC         CW 599                           12 Jan 14:05\n"
    "OM3KFF        3525.0 OK2XYZ         portable                         12 Jan 14:01\n";

// The scan option is recognised wherever it stands, so --members may come first. An empty command
// line and unrelated options are not scan commands.
TEST(ScanCommandTest, RecognisesItsCommandLines) {
  EXPECT_TRUE(isScanCommand({"--scan-first", "a.html", "--members", "dig.dip"}));
  EXPECT_TRUE(isScanCommand({"--members", "dig.dip", "--scan-second", "a.html"}));
  EXPECT_FALSE(isScanCommand({"--version"}));
  EXPECT_FALSE(isScanCommand({}));
}

// Pass 2 counts only one new spot because the DL1XX and OM3KFF rows were already seen on page one.
TEST(ScanCommandTest, FirstSitePassesCarryTheirStateFromPageToPage) {
  const CommandResult r = run(
      {"--scan-first", kPages + "first-site-1.html", kPages + "first-site-2.html", "--members", kMembers});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kFirstSiteOutput);
  EXPECT_EQ(r.err, "");
}

// Here too pass 2 reports new 1, because two of its three rows were carried over from page one.
TEST(ScanCommandTest, SecondSitePassesCarryTheirStateFromPageToPage) {
  const CommandResult r = run(
      {"--scan-second", kPages + "second-site-1.html", kPages + "second-site-2.html", "--members", kMembers});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kSecondSitePass1 + "pass 2: new 1, listed 3\n" + kSecondSiteRowsAfterPage2);
  EXPECT_EQ(r.err, "");
}

// A failed pass is reported and changes nothing; a page longer than the
// page capacity is cut as a download would be: before its table, or inside
// it, where the rows before the cut are read.
TEST(ScanCommandTest, FailedPassesAreReportedAndTheNextPageGoesOn) {
  // Holds the generated pages. It outlives the run, so their paths stay valid while the command
  // reads them.
  const TempDir dir;
  // The table is opened but never closed, which makes the pass fail with the missing "</table>"
  // reason.
  const std::string broken = dir.write("broken.html", "<html><table><tr><td>no end</td></tr>");
  // The 99,998 spaces in front of the real page push its table past the cut, so the cut page holds
  // no "<table>" at all.
  const std::string oversized =
      dir.write("oversized.html", std::string(99'998, ' ') + TempDir::read(kPages + "second-site-2.html"));
  // Everything from "</table>" onward is removed, so the table stays open into the filler. The
  // fixture must contain "</table>" for this to work.
  std::string longTable = TempDir::read(kPages + "second-site-2.html");
  longTable.erase(longTable.find("</table>"));
  // Adds filler rows until the page is over 100,000 bytes, so the cut falls inside the table. The
  // expected output shows that no W1AW row gets listed.
  while (longTable.size() <= 100'000) {
    longTable += "<tr><td><a href=\"/dx/W1AW\" target=\"_blank\">W1AW</a></td><td>7010.0&nbsp;</td></tr>\n";
  }
  const std::string cut = dir.write("cut.html", longTable);

  // Passes are numbered in page order, counting the failed ones: good page, broken, oversized,
  // cut, then the good second page again.
  const CommandResult r = run({"--scan-second", kPages + "second-site-1.html", broken, oversized, cut,
                               kPages + "second-site-2.html", "--members", kMembers});

  // Status 0 even though two passes failed: those failures are reported in the output, not as an
  // error exit. Pass 5 reports new 0 because the cut page had already listed all three rows.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kSecondSitePass1 +
                       "pass 2: failed: no \"</table>\" in the page\n"
                       "pass 3: failed: no \"<table>\" in the page\n"
                       "pass 4: new 1, listed 3\n" +
                       kSecondSiteRowsAfterPage2 + "pass 5: new 0, listed 3\n" + kSecondSiteRowsAfterPage2);
}

TEST(ScanCommandTest, RealProgramPrintsThePasses) {
  // Empty when the program was not built, in which case the whole test is skipped.
  const std::string binary = SPOTSIEVE_BINARY;
  if (binary.empty()) {
    GTEST_SKIP() << "the program is not built (SPOTSIEVE_BUILD_APP=OFF)";
  }
  const TempDir dir;
  // Every path is single-quoted so the shell takes it as one word. Stdout and stderr go to files
  // in the temp directory, so they can be compared with the same expected text as the in-process
  // run.
  const std::string command = "'" + binary + "' --scan-first '" + kPages + "first-site-1.html' '" + kPages +
                              "first-site-2.html' --members '" + kMembers + "' >'" + dir.file("out") +
                              "' 2>'" + dir.file("err") + "'";
  // std::system returns a wait status. WIFEXITED must hold before WEXITSTATUS means anything,
  // which is why an ASSERT stops the test if the program died from a signal.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(TempDir::read(dir.file("out")), kFirstSiteOutput);
  EXPECT_EQ(TempDir::read(dir.file("err")), "");

  // A member file that cannot be opened must give exit code 2 from the real program too. Its
  // output is thrown away here.
  const std::string missing = "'" + binary + "' --scan-first '" + kPages +
                              "first-site-1.html' --members /nonexistent/dig.dip >/dev/null 2>&1";
  const int missingStatus = std::system(missing.c_str());
  ASSERT_TRUE(WIFEXITED(missingStatus));
  EXPECT_EQ(WEXITSTATUS(missingStatus), 2);

  // Files given as a shell's <(...): pipes, each read once.
  const std::string script =
      dir.write("piped.sh", "'" + binary + "' --scan-first <(cat '" + kPages + "first-site-1.html') '" +
                                kPages + "first-site-2.html' --members <(cat '" + kMembers + "') >'" +
                                dir.file("piped") + "'\n");
  // Process substitution is a bash feature and std::system uses /bin/sh, so the script is run by
  // bash explicitly.
  const int pipedStatus = std::system(("bash '" + script + "'").c_str());
  ASSERT_TRUE(WIFEXITED(pipedStatus));
  EXPECT_EQ(WEXITSTATUS(pipedStatus), 0);
  // A page and a member file read from pipes must give the same output as when they are given as
  // plain files.
  EXPECT_EQ(TempDir::read(dir.file("piped")), kFirstSiteOutput);
}

// Nothing here may hang: an endless device and a pipe with no writer are
// refused at once.
TEST(ScanCommandTest, BadCommandLinesAndFilesThatCannotBeLoadedExitWithStatusTwo) {
  // A real page, so that in each case only the named problem can cause the failure.
  const std::string page = kPages + "first-site-1.html";
  const TempDir dir;
  const std::string namedPipe = dir.file("no-writer.dip");
  // A FIFO that no process opens for writing. mkfifo must return 0, or the named-pipe case would
  // test nothing.
  ASSERT_EQ(::mkfifo(namedPipe.c_str(), 0600), 0);
  // name feeds SCOPED_TRACE, and message is the text expected after the "spotsieve: " prefix.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string message;
  };
  // Each case breaks exactly one thing. Passing the fixtures directory as a page tests the "not a
  // regular file" refusal, and /dev/zero tests an endless device for both kinds of file.
  const Case cases[] = {
      {"no member file option", {"--scan-first", page}, "give the member file with --members FILE"},
      {"member option without its file", {"--scan-first", page, "--members"}, "give --members FILE once"},
      {"no page", {"--scan-first", "--members", kMembers}, "give at least one page file"},
      {"both scans",
       {"--scan-first", "--scan-second", page, "--members", kMembers},
       "give --scan-first or --scan-second once"},
      {"unknown option",
       {"--scan-first", page, "--members", kMembers, "--verbose"},
       "unknown option --verbose"},
      {"missing member file",
       {"--scan-first", page, "--members", "/nonexistent/dig.dip"},
       "cannot load the member file /nonexistent/dig.dip: cannot be opened"},
      {"endless member file",
       {"--scan-first", page, "--members", "/dev/zero"},
       "cannot load the member file /dev/zero: is not a regular file"},
      {"member file a named pipe nobody writes to",
       {"--scan-first", page, "--members", namedPipe},
       "cannot load the member file " + namedPipe + ": is a pipe that gave no data"},
      {"missing page file",
       {"--scan-second", page, "/nonexistent/page.html", "--members", kMembers},
       "cannot load the page file /nonexistent/page.html: cannot be opened"},
      {"page file is a directory",
       {"--scan-first", kPages, "--members", kMembers},
       "cannot load the page file " + kPages + ": is not a regular file"},
      {"endless page file",
       {"--scan-first", page, "/dev/zero", "--members", kMembers},
       "cannot load the page file /dev/zero: is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult r = run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // find is used rather than equality, so stderr may carry more than the one line. Streaming
    // r.err prints everything it holds when the check fails.
    EXPECT_NE(r.err.find("spotsieve: " + c.message + "\n"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace spotsieve
