// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/HitRecords.h"
#include "app/MainView.h"
#include "base/AppendFile.h"
#include "base/DiagnosticLog.h"
#include "base/FileRead.h"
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

// The fields after the first five: the spot's own.
void appendSpotFields(std::string& out, const SpotFacts& facts) {
  out += ',';
  out += spotTimeIso(facts.time);
  out += ',';
  out += frequencyText(facts.frequencyKhz);
  for (const std::string* field : {&facts.spotter, &facts.comment, &facts.band, &facts.mode}) {
    out += ',';
    out += csvField(cp1250ToUtf8(*field));
  }
}

// A file read whole for the header's upgrade; larger ones keep their old
// header (the digest reads them all the same).
constexpr std::uintmax_t kUpgradeLimitBytes = std::uintmax_t{32} * 1024 * 1024;

// A log an older version began: its header gains the new fields' names, so
// that tools reading it by its header see every column. The file is
// replaced whole, or left as it was.
void upgradeOldHeader(const std::string& path) {
  FileReadResult file = readWholeFile(path, kUpgradeLimitBytes);
  if (!file.ok()) {
    return;
  }
  std::string& text = file.bytes;
  const std::string_view start(text.data(), std::min(text.size(), kOldHitsLogHeader.size() + 1));
  if (start.substr(0, kOldHitsLogHeader.size()) != kOldHitsLogHeader ||
      (start.size() > kOldHitsLogHeader.size() && start.back() != '\r' && start.back() != '\n')) {
    return;
  }
  text.replace(0, kOldHitsLogHeader.size(), kHitsLogHeader);
  [[maybe_unused]] const bool replaced = replaceFile(path, text);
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

std::string hitRecord(std::time_t time, const CycleHit& hit) {
  std::string out = utcTimeText(time);
  out += ',';
  out += siteName(hit.list);
  out += ',';
  out += csvField(cp1250ToUtf8(matchedCallsign(hit.list, hit.row)));
  out += ',';
  out += csvField(cp1250ToUtf8(spotTimeText(hit.list, hit.row)));
  out += ',';
  out += csvField(cp1250ToUtf8(hit.row));
  appendSpotFields(out, hit.facts);
  out += kCsvLineEnd;
  return out;
}

std::string hitRecords(const CycleReport& cycle) {
  std::string out;
  for (const CycleHit& hit : cycleHits(cycle)) {
    out += hitRecord(cycle.time, hit);
  }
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

void HitLog::lookBack(std::time_t now) {
  m_lookedBack = true;
  if (m_path.empty()) {
    return;
  }
  upgradeOldHeader(m_path);
  const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return;
  }
  // The tail is enough: it holds far more than a day of hits. Reading from
  // the middle of a record costs that record, which is skipped as damage.
  const off_t start = std::max<off_t>(0, status.st_size - static_cast<off_t>(kLookBackBytes));
  if (::lseek(fd, start, SEEK_SET) == start) {
    HitRecordReader reader(fd);
    std::vector<std::string> fields;
    for (ReadResult result = reader.next(fields); result != ReadResult::kEnd && result != ReadResult::kError;
         result = reader.next(fields)) {
      const std::optional<HitRecord> record =
          result == ReadResult::kRecord ? readHitRecord(fields) : std::nullopt;
      const std::time_t logged = record ? utcTimeValue(record->logged) : 0;
      if (record && logged + kSpotMemorySeconds >= now) {
        m_written.rememberNew(record->facts, logged);
      }
    }
  }
  ::close(fd);
}

bool HitLog::append(const CycleReport& cycle) {
  if (!m_enabled) {
    return true;
  }
  if (!m_lookedBack) {
    lookBack(cycle.time);
  }
  // Each spot once: not again when the other site lists it too, nor after
  // a restart.
  std::string records;
  std::vector<SpotFacts> fresh;
  for (const CycleHit& hit : cycleHits(cycle)) {
    const auto same = [&hit](const SpotFacts& spot) { return sameSpot(spot, hit.facts); };
    if (!m_written.seen(hit.facts, cycle.time) && std::none_of(fresh.begin(), fresh.end(), same)) {
      records += hitRecord(cycle.time, hit);
      fresh.push_back(hit.facts);
    }
  }
  if (records.empty()) {
    return true;
  }
  if (!write(records)) {
    return false;
  }
  for (const SpotFacts& spot : fresh) {
    m_written.rememberNew(spot, cycle.time);
  }
  return true;
}

bool HitLog::write(const std::string& records) {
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

std::function<void(const CycleReport&)> hitLogListener(std::string path, bool enabled, DiagnosticLog& log,
                                                       HitLog::Complaint note) {
  constexpr const char* kLogHitsLogFailed = "log zasahu nelze zapsat";
  auto hitLog =
      std::make_shared<HitLog>(std::move(path), [&log, note = std::move(note)](const std::string& reason) {
        log.WriteDiagnosticLine(kLogHitsLogFailed);
        log.WriteDiagnosticLine(reason);
        // The reason names the log and its path already.
        if (note) {
          note(reason);
        }
      });
  hitLog->setEnabled(enabled);
  return [hitLog](const CycleReport& report) { static_cast<void>(hitLog->append(report)); };
}

}  // namespace spotsieve
