/*
 * Fills the process-wide string table from two lists and looks ids up again, clearing the table
 * before and after so that no texts leak between tests.
 */
#include "platform/core/win_api.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreStringTable, RegisteredTextsAreFoundByIdAndLaterTablesOverride) {
  core::ClearStringTable();
  core::RegisterStringTable({{134, "White"}, {135, "Black"}, {490, "Pip Count"}, {7, ""}});
  core::RegisterStringTable({{135, "Dark"}, {57344, "Vostrelle Backgammon"}});
  struct Case {
    UINT id;
    const char* text;  // nullptr: not in the table
  } const cases[] = {
      {134, "White"}, {135, "Dark"}, {490, "Pip Count"}, {57344, "Vostrelle Backgammon"},
      {7, ""},        {8, nullptr},  {0, nullptr},
  };
  // An empty text is still an entry: id 7 is found as "", while id 8 is not found at all.
  for (const Case& c : cases) {
    const auto found = core::FindString(c.id);
    if (c.text == nullptr) {
      EXPECT_FALSE(found.has_value()) << c.id;
    } else {
      ASSERT_TRUE(found.has_value()) << c.id;
      EXPECT_EQ(*found, c.text);
    }
  }
  core::ClearStringTable();
  EXPECT_FALSE(core::FindString(134).has_value());
}

}  // namespace
