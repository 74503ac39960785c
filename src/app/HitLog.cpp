// The log of hits. Each cycle's records are built first and go to the file
// in one write on a descriptor opened for append, so a crash loses at most
// the cycle in progress; a write that fails part way is cut back off, so
// the file never keeps half a record. The file is opened and closed within
// the cycle: the user may move it away or read it at any time.
#include "app/HitLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/MainView.h"
#include "base/AppendFile.h"
#include "base/ReplaceFile.h"
#include "base/XdgFolders.h"
#include "sources/HitRows.h"
#include "texts/Cp1250.h"

namespace spotsieve {

namespace {

// Whether the file's last byte is a line feed: a file that another program
// left without one would join our first record to its last line. A file we
// may not read is taken as it is.
bool lacksFinalLineFeed(int fd, off_t size) {
  char last = '\n';
  return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

void appendPassRecords(std::string& out, const std::string& time, std::string_view site, SpotList list,
                       const PassReport& pass) {
  for (const std::string& row : pass.newRows()) {
    out += time;
    out += ',';
    out += site;
    out += ',';
    out += csvField(cp1250ToUtf8(matchedCallsign(list, row)));
    out += ',';
    out += csvField(cp1250ToUtf8(spotTimeText(list, row)));
    out += ',';
    out += csvField(cp1250ToUtf8(row));
    out += kCsvLineEnd;
  }
}

}  // namespace

std::string hitsLogPath() {
  return programFile(XdgFolder::kData, kHitsLogFileName);
}

std::string utcTimeText(std::time_t time) {
  std::tm parts{};
  if (::gmtime_r(&time, &parts) == nullptr) {
    return {};
  }
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return std::string(text, length);
}

std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') {
      quoted += '"';
    }
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string hitRecords(const CycleReport& cycle) {
  std::string out;
  const std::string time = utcTimeText(cycle.time);
  appendPassRecords(out, time, kFirstSiteName, SpotList::First, cycle.first);
  appendPassRecords(out, time, kSecondSiteName, SpotList::Second, cycle.second);
  return out;
}

HitLog::HitLog(std::string path, Complaint complain)
    : m_path(std::move(path)), m_complain(std::move(complain)) {}

bool HitLog::fail(const std::string& reason) {
  if (!m_complained && m_complain) {
    m_complain("the log of hits cannot be written to " + (m_path.empty() ? "(no path)" : m_path) + ": " +
               reason);
  }
  m_complained = true;
  return false;
}

bool HitLog::append(const CycleReport& cycle) {
  if (!m_enabled) {
    return true;
  }
  const std::string records = hitRecords(cycle);
  if (records.empty()) {
    return true;
  }
  if (m_path.empty()) {
    return fail("neither XDG_DATA_HOME nor HOME names an absolute folder");
  }
  if (const int error = makePrivateFolders(std::filesystem::path(m_path).parent_path()); error != 0) {
    return fail(systemError(error));
  }
  const int fd = openForAppend(m_path);
  if (fd < 0) {
    return fail(systemError(errno));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }

  std::string text;
  if (status.st_size == 0) {
    text = std::string(kHitsLogHeader) + std::string(kCsvLineEnd);
  } else if (lacksFinalLineFeed(fd, status.st_size)) {
    text = kCsvLineEnd;
  }
  text += records;
  if (!writeAll(fd, text)) {
    const int error = errno;
    // We are the file's only writer, so what lies past its old size is ours.
    [[maybe_unused]] const int cut = ::ftruncate(fd, status.st_size);
    ::close(fd);
    return fail(systemError(error));
  }
  if (::close(fd) != 0) {
    return fail(systemError(errno));
  }
  m_complained = false;
  return true;
}

}  // namespace spotsieve
