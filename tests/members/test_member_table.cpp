// SPDX-License-Identifier: GPL-3.0-or-later
// The member table: membership and the test call.
#include "members/MemberTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "members/BaseCallsign.h"

namespace spotsieve {
namespace {

using Slots = std::vector<std::string>;

// Builds a table the way a load does, through replace, so each test starts from a known member
// list.
MemberTable loadedWith(Slots members) {
  MemberTable table;
  table.replace(std::move(members));
  return table;
}

TEST(MemberTable, HasNoTableBeforeTheFirstLoad) {
  const MemberTable table;
  EXPECT_FALSE(table.hasTable());
  EXPECT_TRUE(table.activeSlots().empty());
  EXPECT_FALSE(table.isMember("OK1ABC"));
}

// replace appends two empty slots, the test-call slot and the closing one; lastMemberIndex still
// points at the last real member.
TEST(MemberTable, ReplaceAddsTheTestCallSlotAndTheClosingSlot) {
  const MemberTable table = loadedWith({"OK1ABC", "DL2ABC"});
  EXPECT_EQ(table.slots(), (Slots{"OK1ABC", "DL2ABC", "", ""}));
  EXPECT_EQ(table.lastMemberIndex(), 1);
}

// Duplicates count separately: OK1ABC appears twice, so every spotted form that reduces to it
// finds 2 matches. Matching is whole-text, so OK1AB and OK1ABCD miss, and the empty string matches
// none of the empty slots.
TEST(MemberTable, MembershipUsesTheBaseFormAndCountsDuplicates) {
  const MemberTable table = loadedWith({"OK1ABC", "DL2ABC", "OK1ABC"});
  for (const char* spotted : {"OK1ABC", "ok1abc/p", "DL/OK1ABC", "SV9/OK1ABC/QRP"}) {
    SCOPED_TRACE(spotted);
    EXPECT_TRUE(table.isMember(BaseCallsign(spotted)));
    EXPECT_EQ(table.countMatches(BaseCallsign(spotted)), 2);
  }
  EXPECT_FALSE(table.isMember("OK1AB"));
  EXPECT_FALSE(table.isMember("OK1ABCD"));
  EXPECT_FALSE(table.isMember(""));
  EXPECT_EQ(table.countMatches("DL2ABC"), 1);
}

struct TestCallCase {
  const char* name;
  std::string text;
  std::string stored;
};

// The test call goes in base form into the slot after the members. An empty text, or a text or
// base wider than nine characters, is stored as xxxxxx, and the members stay unchanged.
TEST(MemberTable, StoresTheTestCallAfterTheMembers) {
  const TestCallCase cases[] = {
      {"base form of the call", "dl2abc/p", "DL2ABC"},         {"empty text", "", "xxxxxx"},
      {"nine characters fit", "ok1abcdef", "OK1ABCDEF"},       {"wider than a slot", "OK1ABCDEFG", "xxxxxx"},
      {"base wider than a slot", "DL/OK1ABCDEFG/P", "xxxxxx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemberTable table = loadedWith({"OK1ABC", "SP9XYZ"});
    table.storeTestCall(c.text);
    EXPECT_EQ(table.slots(), (Slots{"OK1ABC", "SP9XYZ", c.stored, ""}));
    EXPECT_EQ(table.lastMemberIndex(), 1);
    EXPECT_TRUE(table.isMember("SP9XYZ"));
  }
}

TEST(MemberTable, TheEmptyTestCallMatchesNothing) {
  MemberTable table = loadedWith({"OK1ABC"});
  table.storeTestCall("");
  // The slot holds lower-case xxxxxx while BaseCallsign upper-cases a to z, so no spotted call can
  // reduce to it.
  EXPECT_FALSE(table.isMember(BaseCallsign("xxxxxx")));
}

TEST(MemberTable, StoringAgainReplacesTheTestCall) {
  MemberTable table = loadedWith({"OK1ABC"});
  table.storeTestCall("OK9ZZZ");
  table.storeTestCall("dl2abc/p");
  // Still three slots: the second call overwrites the first instead of adding a slot.
  EXPECT_EQ(table.slots(), (Slots{"OK1ABC", "DL2ABC", ""}));
  EXPECT_FALSE(table.isMember("OK9ZZZ"));
  EXPECT_TRUE(table.isMember("DL2ABC"));
}

TEST(MemberTable, ATestCallWithoutAnyMembers) {
  MemberTable table = loadedWith({});
  table.storeTestCall("OK9ZZZ");
  // With no members, the test call takes slot 0, followed only by the closing slot.
  EXPECT_EQ(table.slots(), (Slots{"OK9ZZZ", ""}));
  EXPECT_TRUE(table.isMember("OK9ZZZ"));
}

// Storing a test call before any load creates a table with lastMemberIndex -1; the next replace
// discards it.
TEST(MemberTable, ATestCallBeforeAnyLoadMakesATableOfItsOwn) {
  MemberTable table;
  table.storeTestCall("ok9zzz");
  EXPECT_TRUE(table.hasTable());
  EXPECT_EQ(table.slots(), (Slots{"OK9ZZZ", ""}));
  EXPECT_EQ(table.lastMemberIndex(), -1);
  EXPECT_TRUE(table.isMember("OK9ZZZ"));

  table.replace({"OK1ABC"});  // the next load drops it
  EXPECT_FALSE(table.isMember("OK9ZZZ"));
  EXPECT_TRUE(table.isMember("OK1ABC"));
}

// activeSlots stops at the first empty slot, so the test call appears only once one has been
// stored.
TEST(MemberTable, ActiveSlotsEndAtTheFirstEmptySlot) {
  MemberTable table = loadedWith({"OK1ABC", "DL2ABC"});
  EXPECT_EQ(table.activeSlots(), (std::vector<std::string_view>{"OK1ABC", "DL2ABC"}));
  table.storeTestCall("OK9ZZZ");
  EXPECT_EQ(table.activeSlots(), (std::vector<std::string_view>{"OK1ABC", "DL2ABC", "OK9ZZZ"}));
}

}  // namespace
}  // namespace spotsieve
