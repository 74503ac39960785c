// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as a member file. Loading must not crash or overrun,
// and whatever it stores must be a usable member slot.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "members/BaseCallsign.h"
#include "members/MemberTable.h"

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The loader reads a file once, whole, and runs its passes over the bytes:
  // those bytes are what is fuzzed here.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  spotsieve::MemberTable table;
  const int result = spotsieve::loadMemberBytes(bytes, table);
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
  const std::string text(bytes);
  table.storeTestCall(text);
  check(table.slots().size() == members.size() + 2);
  check(table.slots()[members.size()].size() <= spotsieve::kMemberSlotChars);
  (void)table.isMember(spotsieve::BaseCallsign(text));
  return 0;
}
