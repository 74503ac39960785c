// Fuzz target: any bytes as a member file. Loading must not crash or overrun,
// and whatever it stores must be a usable member slot.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "members/BaseCallsign.h"
#include "members/MemberTable.h"

namespace {

// One scratch file per fuzzing process, removed when the process ends.
class ScratchFile {
 public:
  ScratchFile()
      : m_path(
            (std::filesystem::temp_directory_path() / ("spotsieve-fuzz-members-" + std::to_string(getpid())))
                .string()) {}
  ~ScratchFile() { std::remove(m_path.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  [[nodiscard]] const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

const std::string& memberFilePath() {
  static const ScratchFile file;
  return file.path();
}

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = memberFilePath();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return 0;
  }
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  spotsieve::MemberTable table;
  const int result = spotsieve::LoadMemberFile(path, table);
  check(result >= 1);
  const auto members = table.activeSlots();
  check(result == static_cast<int>(members.size()) + 1);
  check(table.lastMemberIndex() == result - 2);
  for (const std::string_view slot : members) {
    check(!slot.empty() && slot.size() <= spotsieve::kMemberSlotChars);
    check(spotsieve::BaseCallsign(slot) == slot);
    check(table.isMember(slot));
  }

  // The same bytes as a test call and as a spotted callsign.
  const std::string text(reinterpret_cast<const char*>(data), size);
  table.storeTestCall(text);
  check(table.slots().size() == members.size() + 2);
  check(table.slots()[members.size()].size() <= spotsieve::kMemberSlotChars);
  (void)table.isMember(spotsieve::BaseCallsign(text));
  return 0;
}
