// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory member table and the member file loader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileRead.h"

namespace spotsieve {

inline constexpr std::size_t kMemberSlotWidth = 10;  // 9 characters + NUL
inline constexpr std::size_t kMemberSlotChars = kMemberSlotWidth - 1;
inline constexpr std::size_t kMemberLineChars = 997;    // longest line read
inline constexpr std::size_t kCallsignFieldChars = 99;  // longest second field
// A club's list is a few thousand names; the cap keeps a huge file chosen by
// mistake from filling the memory (the list ends after this many members).
inline constexpr std::size_t kMaxMembers = 1'000'000;
// What an empty test call stores: lower case, so no base form ever equals it.
inline constexpr std::string_view kNoTestCall = "xxxxxx";

// Members in file order (BaseCallsign form), then the test-call slot, then an
// always-empty slot. Readers stop at the first empty slot. Before the first
// load there is no table at all (hasTable() false, no slots).
class MemberTable {
 public:
  [[nodiscard]] bool hasTable() const { return !m_slots.empty(); }

  // Every slot, the test-call slot and the closing empty slot included.
  [[nodiscard]] const std::vector<std::string>& slots() const { return m_slots; }
  // Changes with every change of the slots, and no two tables of a run
  // share one: readers that index the table know when to index it anew.
  [[nodiscard]] std::uint64_t revision() const { return m_revision; }
  // The slots a reader sees: from slot 0 up to the first empty one.
  [[nodiscard]] std::vector<std::string_view> activeSlots() const;

  // LastMemberIndex: index of the last member slot, -1 with no members.
  [[nodiscard]] int lastMemberIndex() const { return m_lastMemberIndex; }

  // Replaces the whole table with these members (non-empty, already in base
  // form) plus an empty test-call slot and the closing empty slot.
  void replace(std::vector<std::string> members);

  // The table part of storing the test call: writes BaseCallsign(text), or
  // "xxxxxx" for an empty text, to slot LastMemberIndex + 1 and empties the
  // slot after it. A base form wider than a slot stores "xxxxxx" as well.
  // With no table yet, it makes one that holds only the test call.
  void storeTestCall(std::string_view text);

  // Membership test: the first equal slot makes a member.
  [[nodiscard]] bool isMember(std::string_view baseCallsign) const;
  // Number of slots equal to the callsign (a duplicate member counts twice).
  [[nodiscard]] int countMatches(std::string_view baseCallsign) const;

 private:
  void changed();

  std::vector<std::string> m_slots;
  std::uint64_t m_revision = 0;
  int m_lastMemberIndex = -1;
};

// Index of the first ";" in the text; without one, the index of the last
// character; -1 for an empty text.
[[nodiscard]] int SemicolonIndex(std::string_view text);

// The largest member file that is read. Generous: a million members on lines
// of 128 bytes fit; what is larger is no member list but a file (or an endless
// pipe) given by mistake, and it is refused before it fills the memory.
inline constexpr std::size_t kMemberFileMaxBytes = std::size_t{128} * 1024 * 1024;
static_assert(kMemberFileMaxBytes >= kMaxMembers * 128);

// Loads the member file at path into table. Only a regular file is read: a
// device, a pipe or a directory fails as a missing file does, and opening
// never blocks. Returns 0 when the file cannot be opened or read or is over
// kMemberFileMaxBytes (table left as it was), otherwise M + 1 with M members
// stored. The line and field rules are written down in MemberFile.cpp.
[[nodiscard]] int LoadMemberFile(const std::string& path, MemberTable& table);

// How a load went, for front ends that tell the user why it failed.
struct MemberFileLoad {
  int result = 0;       // as LoadMemberFile returns it: 0 for a failure
  std::string problem;  // why it failed, a short English text; empty after a load
};

// LoadMemberFile for the kinds of file given: with kRegularOrPipe also a pipe
// such as a shell's <(...) (read once, within the same limit). A pipe that
// gives no bytes at all fails: its writer failed or there is none.
[[nodiscard]] MemberFileLoad LoadMemberFile(const std::string& path, MemberTable& table, FileKinds kinds);

// The members of a member file whose bytes are already in memory; the same
// rules and result as LoadMemberFile, which cannot fail here.
[[nodiscard]] int loadMemberBytes(std::string_view bytes, MemberTable& table);

}  // namespace spotsieve
