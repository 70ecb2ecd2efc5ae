/*
 * Checks that the string table's ids are unique and its texts non-empty, and that TableText and,
 * after registration, CString::LoadString return those same texts.
 */
#include "res/string_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/afx/cstring.h"

namespace {

TEST(StringTable, EveryIdOnceWithAText) {
  std::set<UINT> ids;
  for (const core::StringTableEntry& entry : res::StringTable()) {
    EXPECT_TRUE(ids.insert(entry.id).second) << "id " << entry.id << " twice";
    EXPECT_NE(std::string(entry.text), "") << entry.id;
    EXPECT_STREQ(res::TableText(entry.id), entry.text);
  }
  // An id that is not in the table gives an empty text.
  EXPECT_STREQ(res::TableText(1), "");
}

TEST(StringTable, RegisteredTheFrameworkFindsEveryText) {
  // The registration is global, so it is cleared before and after.
  core::ClearStringTable();
  res::RegisterStringTable();
  for (const core::StringTableEntry& entry : res::StringTable()) {
    CString text;
    ASSERT_TRUE(text.LoadString(entry.id)) << entry.id;
    EXPECT_EQ(text, entry.text);
  }
  CString profile;
  profile.LoadString(IDS_GAME_PROFILE);
  EXPECT_EQ(profile, "Vostrelle1\\Backgammon");
  core::ClearStringTable();
}

}  // namespace
