// SPDX-License-Identifier: GPL-3.0-or-later
// The digest: the log of hits read as a stream, one record at a time, and
// the count of distinct spots per callsign. One spot may stand in the log
// more than once (both sites listed it, or an older version logged it again
// after a restart): it counts once.
#include "app/Digest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/HitLog.h"
#include "app/HitRecords.h"
#include "sources/SpotMemory.h"

namespace spotsieve {

namespace {

// Callsigns shorter than this are padded with blanks so the counts line up; longer ones print
// whole and shift the rest of their line.
constexpr std::size_t kCallsignWidth = 10;

// Per callsign: the number of distinct spots counted and the time, frequency and mode of the
// newest one.
struct Tally {
  unsigned long long count = 0;
  std::string last;         // the newest utc_time; the format sorts as text
  double frequencyKhz = 0;  // of the newest spot
  std::string mode;
};

void count(Tally& tally, const HitRecord& record) {
  ++tally.count;
  // With >=, of two records logged in the same second the one read later wins and supplies the
  // frequency and mode.
  if (record.logged >= tally.last) {
    tally.last = record.logged;
    tally.frequencyKhz = record.facts.frequencyKhz;
    tally.mode = record.facts.mode;
  }
}

// "  14025.0 CW": the newest spot's frequency and mode, where known.
std::string lastSpotText(const Tally& tally) {
  const std::string frequency = frequencyText(tally.frequencyKhz);
  if (frequency.empty()) {
    return {};
  }
  return "  " + frequency + (tally.mode.empty() ? "" : " " + tally.mode);
}

void printDigest(const std::unordered_map<std::string, Tally>& tallies, unsigned long long damaged,
                 std::ostream& out) {
  std::vector<std::pair<std::string, Tally>> lines(tallies.begin(), tallies.end());
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
    return a.second.last != b.second.last ? a.second.last > b.second.last : a.first < b.first;
  });
  for (const auto& [callsign, tally] : lines) {
    std::string padded = callsign;
    if (padded.size() < kCallsignWidth) {
      padded.resize(kCallsignWidth, ' ');
    }
    char count[32];
    // The format gives a blank, the count right-aligned in five, then two blanks, so a count of 3
    // becomes five blanks, 3 and two blanks; counts over 99999 widen the field.
    std::snprintf(count, sizeof count, " %5llu  ", tally.count);
    out << padded << count << tally.last << lastSpotText(tally) << '\n';
  }
  if (damaged > 0) {
    out << damaged << (damaged == 1 ? " damaged line skipped\n" : " damaged lines skipped\n");
  }
}

}  // namespace

int runDigest(const std::string& path, const std::string& since, std::ostream& out, std::ostream& err) {
  // The date is checked before the path, so a bad --since is reported even when there is no log.
  if (!since.empty() && !isUtcDateText(since)) {
    err << "spotsieve: --since needs a date as YYYY-MM-DD, not " << since << '\n';
    return kDigestCannotRead;
  }
  if (path.empty()) {
    err << "spotsieve: no log of hits: neither XDG_DATA_HOME nor HOME names an absolute folder\n";
    return kDigestCannotRead;
  }
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; fstat then rejects
  // anything that is not a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    err << "spotsieve: cannot read the log of hits " << path << ": " << std::strerror(errno) << '\n';
    return kDigestCannotRead;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    err << "spotsieve: cannot read the log of hits " << path << ": not a regular file\n";
    return kDigestCannotRead;
  }

  HitRecordReader reader(fd);
  SpotMemory seen;
  std::unordered_map<std::string, Tally> tallies;
  unsigned long long damaged = 0;
  std::vector<std::string> fields;
  // A read error ends the digest with nothing printed to out, however many records were already
  // counted.
  for (ReadResult result = reader.next(fields); result != ReadResult::kEnd; result = reader.next(fields)) {
    if (result == ReadResult::kError) {
      ::close(fd);
      err << "spotsieve: cannot read the log of hits " << path << ": " << std::strerror(reader.error())
          << '\n';
      return kDigestCannotRead;
    }
    // Blank lines and header rows are neither counted nor taken as damage.
    if (result == ReadResult::kBlank || (result == ReadResult::kRecord && isHitsLogHeader(fields))) {
      continue;
    }
    // Records the reader marks damaged and records that readHitRecord rejects both add to the
    // damaged count.
    const std::optional<HitRecord> record =
        result == ReadResult::kDamaged ? std::nullopt : readHitRecord(fields);
    if (!record) {
      ++damaged;
      continue;
    }
    // Every record is remembered before the since filter, so a spot first logged before since and
    // logged again after it is not counted at all.
    const bool newSpot = seen.rememberNew(record->facts, utcTimeValue(record->logged));
    // The logged time's first ten characters are compared as text with since, which orders
    // YYYY-MM-DD dates as the calendar does.
    if (newSpot && (since.empty() || std::string_view(record->logged).substr(0, since.size()) >= since)) {
      count(tallies[record->call], *record);
    }
  }
  ::close(fd);
  printDigest(tallies, damaged, out);
  return kDigestOk;
}

}  // namespace spotsieve
