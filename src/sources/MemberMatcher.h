// SPDX-License-Identifier: GPL-3.0-or-later
// The scanners' view of the member table: how many of its active slots equal
// a base callsign. The table is walked slot by slot with no index, which on a
// big club's list costs thousands of comparisons per spot line; this keeps a
// count per callsign in a small open-addressing table and rebuilds it only
// when the table's content changed (a reload, a stored test call).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "members/MemberTable.h"

namespace spotsieve {

class MemberMatcher {
 public:
  // Brings the counts up to date with the slots a reader of table sees; a
  // table that has not changed since the last pass is not indexed again.
  void refresh(const MemberTable& table) {
    if (table.revision() == m_tableRevision) {
      return;
    }
    m_tableRevision = table.revision();
    const std::vector<std::string_view> active = table.activeSlots();
    std::size_t capacity = 16;
    while (capacity < 2 * active.size()) {
      capacity *= 2;
    }
    m_entries.assign(capacity, Entry{});
    m_mask = capacity - 1;
    for (const std::string_view slot : active) {
      Entry& entry = m_entries[indexOf(slot)];
      entry.callsign = slot;
      ++entry.count;
    }
  }

  // Number of active slots equal to baseCallsign: a member listed twice
  // counts twice.
  [[nodiscard]] int count(std::string_view baseCallsign) const {
    return m_entries.empty() ? 0 : m_entries[indexOf(baseCallsign)].count;
  }

 private:
  struct Entry {
    std::string callsign;
    int count = 0;  // 0: a free entry
  };

  // FNV-1a: callsigns are a handful of bytes, so a short, cheap hash does.
  static std::size_t hashOf(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
      hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
  }

  // The entry holding callsign, or the free entry where it would go. The
  // table is never more than half full, so a free entry always ends the walk.
  [[nodiscard]] std::size_t indexOf(std::string_view callsign) const {
    std::size_t i = hashOf(callsign) & m_mask;
    while (m_entries[i].count != 0 && m_entries[i].callsign != callsign) {
      i = (i + 1) & m_mask;
    }
    return i;
  }

  std::uint64_t m_tableRevision = ~std::uint64_t{0};  // the table as it was last indexed
  std::vector<Entry> m_entries;
  std::size_t m_mask = 0;
};

}  // namespace spotsieve
