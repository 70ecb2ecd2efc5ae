/*
 * Checks how the game's settings travel between the profile and a CBackGammonGame. Constructing a
 * game on the host loads the settings and destroying it saves them, so a test puts its entries
 * first, builds the game, and reads the profile only after the game's scope has closed. Every game
 * in a test shares the fixture's one host, which is how a second game sees what the first one
 * saved. Between them the tests cover defaults, the round trip, entry names, forced values and
 * values that are out of range or unknown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/backgammon_game.h"
#include "tests/common/recording_game_host.h"

namespace {

constexpr const char* kSection = "GameSettings";

// Each test starts from an empty profile of its own.
class SettingsTest : public ::testing::Test {
 protected:
  void Put(const char* name, const char* text) { host_.Put(kSection, name, text); }
  // An absent entry comes back as "<missing>", so a misspelt or unsaved name shows up as a plain
  // text mismatch.
  std::string Stored(const char* name) { return host_.Stored(kSection, name).value_or("<missing>"); }

  // Being a fixture member, the host outlives the games local to a test body, whose destructors
  // still write to it.
  testhost::RecordingGameHost host_;
};

TEST_F(SettingsTest, AnEmptyProfileGivesTheDefaults) {
  CBackGammonGame game(host_);
  EXPECT_EQ(game.m_match.m_nGameMode, 1);
  EXPECT_EQ(game.m_match.m_nPlayerKind[1], 2);  // White is the computer
  EXPECT_EQ(game.m_match.m_nPlayerKind[2], 1);
  EXPECT_EQ(game.m_nComputerLevel, 1);
  EXPECT_EQ(game.m_engine[1].type, 0);
  EXPECT_EQ(game.m_engine[2].type, 0);
  EXPECT_EQ(game.m_nTotalGamePoints, 2);
  EXPECT_EQ(game.m_nAnimationSpeed, 20);
  EXPECT_EQ(game.m_nComputerSpeed, 20);
  EXPECT_EQ(game.m_bDoublingEnabled, 1);
  EXPECT_EQ(game.m_bDiceAnimation, 1);
  EXPECT_EQ(game.m_bPipCount, 1);
  EXPECT_EQ(game.m_bLegalMovesIndication, 1);
  EXPECT_EQ(game.m_bViewToolbar, 1);
  EXPECT_EQ(std::string(static_cast<const char*>(game.m_strNetworkSessionName)), "Unknown");
}

TEST_F(SettingsTest, EverySettingComesBackAsSaved) {
  {
    // Where the test above pins a default, the value set here differs from it, so a setting that
    // was not saved or not loaded cannot pass by accident.
    CBackGammonGame game(host_);
    game.m_bSwapColors = 1;
    game.m_bPlayClockwise = 1;
    game.m_nAnimationSpeed = 7;
    game.m_bAnimationDisabled = 1;
    game.m_bFreeGame = 1;
    game.m_nComputerSpeed = 33;
    game.m_nTotalGamePoints = 11;
    game.m_strNetworkSessionName = "Harbour";
    game.m_match.m_nGameMode = 2;
    game.m_bIsPointGame = 1;
    game.m_bAutomaticDoubling = 1;
    game.m_bDoublingEnabled = 0;
    game.m_bCrawfordRule = 1;
    game.m_bViewToolbar = 0;
    game.m_engine[2].type = 1;
    game.m_engine[1].type = 1;
    game.m_engine[2].neuralLevel = 3;
    game.m_engine[1].neuralLevel = 2;
    game.m_nComputerLevel = 4;
    game.m_engine[2].style = 2;
    game.m_engine[1].level = 3;
    game.m_engine[1].style = 4;
    game.m_bPieceFlashing = 1;
    game.m_bDiceAnimation = 0;
    game.m_bPipCount = 0;
    game.m_bLegalMovesIndication = 0;
  }  // the destructor saves
  CBackGammonGame game(host_);
  EXPECT_EQ(game.m_bSwapColors, 1);
  EXPECT_EQ(game.m_bPlayClockwise, 1);
  EXPECT_EQ(game.m_nAnimationSpeed, 7);
  EXPECT_EQ(game.m_bAnimationDisabled, 1);
  EXPECT_EQ(game.m_bFreeGame, 1);
  EXPECT_EQ(game.m_nComputerSpeed, 33);
  EXPECT_EQ(game.m_nTotalGamePoints, 11);
  EXPECT_EQ(std::string(static_cast<const char*>(game.m_strNetworkSessionName)), "Harbour");
  EXPECT_EQ(game.m_match.m_nGameMode, 2);
  // The player kinds were never set above: they follow from the game mode, where mode 2 gives 1
  // and 1 while the default mode 1 gives 2 and 1.
  EXPECT_EQ(game.m_match.m_nPlayerKind[1], 1);
  EXPECT_EQ(game.m_match.m_nPlayerKind[2], 1);
  EXPECT_EQ(game.m_bIsPointGame, 1);
  EXPECT_EQ(game.m_bAutomaticDoubling, 1);
  EXPECT_EQ(game.m_bDoublingEnabled, 0);
  EXPECT_EQ(game.m_bCrawfordRule, 1);
  EXPECT_EQ(game.m_bViewToolbar, 0);
  EXPECT_EQ(game.m_engine[2].type, 1);
  EXPECT_EQ(game.m_engine[1].type, 1);
  EXPECT_EQ(game.m_engine[2].neuralLevel, 3);
  EXPECT_EQ(game.m_engine[1].neuralLevel, 2);
  EXPECT_EQ(game.m_nComputerLevel, 4);
  // Not assigned above either: engine 2 takes its level from the saved m_nComputerLevel, 4.
  EXPECT_EQ(game.m_engine[2].level, 4);
  EXPECT_EQ(game.m_engine[2].style, 2);
  EXPECT_EQ(game.m_engine[1].level, 3);
  EXPECT_EQ(game.m_engine[1].style, 4);
  EXPECT_EQ(game.m_bPieceFlashing, 1);
  EXPECT_EQ(game.m_bDiceAnimation, 0);
  EXPECT_EQ(game.m_bPipCount, 0);
  EXPECT_EQ(game.m_bLegalMovesIndication, 0);
}

TEST_F(SettingsTest, NamesAndFormsAreThoseOfTheProfile) {
  { CBackGammonGame game(host_); }
  // Entry names must match to the character, full stop and angle brackets included, or settings
  // already stored would no longer be found.
  EXPECT_EQ(Stored("Enable piece flashing."), "0");
  EXPECT_EQ(Stored("<View Toolbar>"), "1");
  // The profile's "Engine 1" is m_engine[2] in the game, and its level is m_nComputerLevel.
  EXPECT_EQ(Stored("Engine 1 Level"), "1");
  EXPECT_EQ(Stored("Default network session name"), "Unknown");
  // The fallback of 7 tells a stored 0 from an entry that was never written.
  EXPECT_EQ(host_.GetProfileInt(kSection, "Swap colors", 7), 0u);
  EXPECT_EQ(host_.GetProfileInt(kSection, "Play clockwise", 7), 0u);
}

TEST_F(SettingsTest, ForcedValuesAreWrittenBackForced) {
  // Each entry holds something other than what the load forces, so both the loaded field and the
  // rewritten entry show the change.
  Put("Enable row indication", "0");
  Put("AutomaticReroll", "1");
  Put("Game mode", "4");
  {
    CBackGammonGame game(host_);
    EXPECT_EQ(game.m_bRowIndication, 1);
    EXPECT_EQ(game.m_bAutomaticReroll, 0);
    EXPECT_EQ(game.m_match.m_nGameMode, 2);
  }
  EXPECT_EQ(Stored("Enable row indication"), "1");
  EXPECT_EQ(Stored("AutomaticReroll"), "0");
  EXPECT_EQ(Stored("Game mode"), "2");
}

TEST_F(SettingsTest, TheLevelInUseIsWrittenNotPlayerTwosStoredLevel) {
  Put("Engine 1 Level", "3");
  {
    CBackGammonGame game(host_);
    EXPECT_EQ(game.m_nComputerLevel, 3);
    EXPECT_EQ(game.m_engine[2].level, 3);
    // Changed after loading, when both levels were 3: the 4 stored below shows that the save
    // follows this field.
    game.m_nComputerLevel = 4;
  }
  EXPECT_EQ(Stored("Engine 1 Level"), "4");
}

struct OutOfRange {
  const char* name;
  const char* stored;
  int expected;
  // A pointer to member lets one table check different int fields of the game.
  int CBackGammonGame::*member;
};

TEST_F(SettingsTest, ValuesOutOfRangeAreBroughtIntoRange) {
  // Numbers beyond a limit stop at that limit, even one too large for an int: 99999999999999 gives
  // 40. Text is read up to its leading number, so "  12 pauses" gives 12 and "yes" gives 0, and a
  // flag of 7 becomes 1.
  const OutOfRange cases[] = {
      {"AnimationSpeed", "500", 40, &CBackGammonGame::m_nAnimationSpeed},
      {"AnimationSpeed", "-3", 1, &CBackGammonGame::m_nAnimationSpeed},
      {"ComputerSpeed", "0", 1, &CBackGammonGame::m_nComputerSpeed},
      {"ComputerSpeed", "99999999999999", 40, &CBackGammonGame::m_nComputerSpeed},
      {"TotalGamePoints", "100000", 999, &CBackGammonGame::m_nTotalGamePoints},
      {"TotalGamePoints", "-2", 1, &CBackGammonGame::m_nTotalGamePoints},
      {"Engine 1 Level", "9", 4, &CBackGammonGame::m_nComputerLevel},
      {"Engine 1 Level", "-1", 0, &CBackGammonGame::m_nComputerLevel},
      {"Enable Pip Count", "7", 1, &CBackGammonGame::m_bPipCount},
      {"Doubling Enabled", "yes", 0, &CBackGammonGame::m_bDoublingEnabled},
      {"ComputerSpeed", "  12 pauses", 12, &CBackGammonGame::m_nComputerSpeed},
  };
  for (const OutOfRange& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " = " << c.stored);
    Put(c.name, c.stored);
    // Built after Put, since loading happens in the constructor. It saves at the end of each pass,
    // so a later row for the same name has to put its text again.
    CBackGammonGame game(host_);
    EXPECT_EQ(game.*c.member, c.expected);
  }
}

TEST_F(SettingsTest, UnknownModesAndTypesTakeTheirDefaults) {
  Put("Game mode", "9");
  Put("Engine 1 Type", "7");
  Put("Engine 2 Type", "-1");
  Put("Neural Engine 1 Level", "12");
  host_.WriteProfileInt(kSection, "Swap colors", 5);
  CBackGammonGame game(host_);
  // An unknown mode or type falls back to its default instead of the nearest valid value: mode 9
  // gives 1, not 2. The neural level is still limited, 12 to 4, and a non-zero flag still becomes
  // 1.
  EXPECT_EQ(game.m_match.m_nGameMode, 1);
  EXPECT_EQ(game.m_engine[2].type, 0);
  EXPECT_EQ(game.m_engine[1].type, 0);
  EXPECT_EQ(game.m_engine[2].neuralLevel, 4);
  EXPECT_EQ(game.m_bSwapColors, 1);
}

}  // namespace
