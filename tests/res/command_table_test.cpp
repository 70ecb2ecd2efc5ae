/*
 * Checks the main frame's command table from three sides: its keyboard shortcuts, its toolbar and
 * its prompts. Each test walks the same rows from MainFrameCommands and picks those that matter to
 * it, since a row may have no key, no toolbar slot or, as a separator, no command. Changing a
 * shortcut, a toolbar button or the number of commands means changing the expected values here as
 * well.
 */
#include "res/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/win_messages.h"

namespace {

// Every key of the table is one the platform knows, on the command it names.
TEST(CommandTable, TheAcceleratorsAreTheKeysOfTheirCommands) {
  struct Key {
    UINT id;
    WORD vk;
    BYTE fVirt;
  } const expected[] = {
      {ID_FILE_NEW, 'N', FVIRTKEY | FCONTROL},      {ID_FILE_NEXT_GAME, 'G', FVIRTKEY | FCONTROL},
      {ID_FILE_OPEN, 'L', FVIRTKEY | FCONTROL},     {ID_FILE_SAVE, 'S', FVIRTKEY | FCONTROL},
      {ID_GAME_GO_TO_START, VK_HOME, FVIRTKEY},     {ID_GAME_TAKE_BACK, VK_PRIOR, FVIRTKEY},
      {ID_GAME_REPLAY, VK_NEXT, FVIRTKEY},          {ID_GAME_GO_TO_END, VK_END, FVIRTKEY},
      {ID_GAME_DOUBLE, 'D', FVIRTKEY | FCONTROL},   {ID_GAME_HINT, 'H', FVIRTKEY | FCONTROL},
  };
  std::vector<ACCEL> parsed;
  for (const CommandRow& row : res::MainFrameCommands()) {
    // Rows without a shortcut have a null key and must not reach the parser.
    if (row.key == nullptr) continue;
    ACCEL accel{};
    ASSERT_TRUE(afx::ParseAccelerator(row.key, row.id, &accel)) << row.key;
    parsed.push_back(accel);
  }
  // Has to stop the test on a mismatch, as the loop below indexes expected by the parsed count.
  ASSERT_EQ(parsed.size(), std::size(expected));
  for (size_t i = 0; i < parsed.size(); ++i) {
    EXPECT_EQ(parsed[i].cmd, expected[i].id) << i;
    EXPECT_EQ(parsed[i].key, expected[i].vk) << i;
    EXPECT_EQ(parsed[i].fVirt, expected[i].fVirt) << i;
  }
}

TEST(CommandTable, TheToolbarHasEightButtonsInTwoSeparatedGroups) {
  // Begins with all ten slots as separators, so those that no row claims, 3 and 8, stay gaps
  // between the buttons. The same value shows that a slot is still free when a row claims it.
  std::vector<UINT> slots(10, ID_SEPARATOR);
  for (const CommandRow& row : res::MainFrameCommands()) {
    if (row.toolbarSlot < 0) continue;
    // Guards the index into slots: a row with slot 10 or more ends the test before the access.
    ASSERT_LT(row.toolbarSlot, 10);
    EXPECT_EQ(slots[static_cast<size_t>(row.toolbarSlot)], ID_SEPARATOR) << "slot " << row.toolbarSlot << " twice";
    slots[static_cast<size_t>(row.toolbarSlot)] = row.id;
    // A button shows both halves of its prompt.
    EXPECT_FALSE(afx::PromptToolTip(row.prompt).IsEmpty()) << row.id;
    EXPECT_FALSE(afx::PromptStatusText(row.prompt).IsEmpty()) << row.id;
  }
  EXPECT_EQ(slots, (std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_GAME_GO_TO_START,
                                      ID_GAME_TAKE_BACK, ID_GAME_REPLAY, ID_GAME_GO_TO_END, ID_SEPARATOR,
                                      ID_GAME_HINT}));
}

TEST(CommandTable, EachCommandOnceWithItsPromptAndTheTableRegistered) {
  std::set<UINT> ids;
  for (const CommandRow& row : res::MainFrameCommands()) {
    // A row with id 0 is a separator; it carries no text and is left out of the count of commands.
    if (row.id == 0) {
      EXPECT_EQ(row.text, nullptr);
      continue;
    }
    // The second member of the insert result is false when the id was already there, which catches
    // a command listed twice.
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    ASSERT_NE(row.prompt, nullptr) << row.id;
    EXPECT_STREQ(res::CommandPrompt(row.id), row.prompt);
  }
  EXPECT_EQ(ids.size(), 21u);
  // The newline splits a prompt into its status text and its tooltip; for this command both halves
  // read the same.
  EXPECT_STREQ(res::CommandPrompt(ID_GAME_HINT), "Ask for a hint\nAsk for a hint");
  // An unknown id gives an empty string, not null, so the result can be used without a null check.
  EXPECT_STREQ(res::CommandPrompt(1), "");
  // The lookup by IDR_MAINFRAME below relies on this registration and must return as many rows as
  // the table has, separators included.
  res::RegisterMainFrameCommands();
  EXPECT_EQ(afx::FindCommandTable(IDR_MAINFRAME).size(), res::MainFrameCommands().size());
}

}  // namespace
