// SPDX-License-Identifier: GPL-3.0-or-later
// The member table: the members' base callsigns in file order, the test-call
// slot and the closing empty slot, and the membership test over them.
#include "members/MemberTable.h"

#include <atomic>

#include <utility>

#include "members/BaseCallsign.h"

namespace spotsieve {

void MemberTable::changed() {
  // One counter for every table of the run, so a table made where another
  // was never looks unchanged to a reader that indexed the other.
  static std::atomic<std::uint64_t> counter{0};
  m_revision = ++counter;
}

std::vector<std::string_view> MemberTable::activeSlots() const {
  std::vector<std::string_view> active;
  for (const std::string& slot : m_slots) {
    if (slot.empty()) {
      break;
    }
    active.emplace_back(slot);
  }
  return active;
}

void MemberTable::replace(std::vector<std::string> members) {
  m_slots = std::move(members);
  m_lastMemberIndex = static_cast<int>(m_slots.size()) - 1;
  m_slots.emplace_back();  // the test-call slot
  m_slots.emplace_back();  // the closing empty slot
  changed();
}

void MemberTable::storeTestCall(std::string_view text) {
  std::string call = text.empty() ? std::string(kNoTestCall) : BaseCallsign(text);
  // A wider call would not fit the slot, and a shortened one could be
  // somebody else's callsign.
  if (call.size() > kMemberSlotChars) {
    call = kNoTestCall;
  }
  if (!hasTable()) {
    replace({});
  }
  const std::size_t testSlot = static_cast<std::size_t>(m_lastMemberIndex) + 1;
  m_slots[testSlot] = std::move(call);
  m_slots[testSlot + 1].clear();
  changed();
}

bool MemberTable::isMember(std::string_view baseCallsign) const {
  for (const std::string& slot : m_slots) {
    if (slot.empty()) {
      return false;
    }
    if (slot == baseCallsign) {
      return true;
    }
  }
  return false;
}

int MemberTable::countMatches(std::string_view baseCallsign) const {
  int matches = 0;
  for (const std::string& slot : m_slots) {
    if (slot.empty()) {
      break;
    }
    if (slot == baseCallsign) {
      ++matches;
    }
  }
  return matches;
}

}  // namespace spotsieve
