/*
 * Starts single games and matches and checks the board, scores, dice, logs and what the host is
 * told. The fixture tests use a game built without a host, while the later ones pass a recording
 * host and read its status panes and counters. The branch under test is m_bIsPointGame: without it
 * NewGame resets scores and target and NewMatch does nothing, with it both carry on from game to
 * game.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/backgammon_game.h"
#include "tests/common/recording_game_host.h"

namespace {

// No view and no application: the game's settings are their defaults.
class NewGameTest : public ::testing::Test {
 protected:
  // googletest builds the fixture anew for each test, so every test begins with an untouched game.
  std::unique_ptr<CBackGammonGame> game_ = std::make_unique<CBackGammonGame>();
};

TEST_F(NewGameTest, AFreshGameHasNoCheckersAndNoGameInProgress) {
  for (const auto& row : game_->m_board.cells) {
    for (const GridCell& cell : row) EXPECT_EQ(cell, (GridCell{0, 0}));
  }
  EXPECT_EQ(game_->m_match.m_bGameOver, 1);
  EXPECT_EQ(game_->m_nTotalGamePoints, 2);  // as the profile's default gives it
}

TEST_F(NewGameTest, ASingleGameStartsFromTheStartPosition) {
  // Leftover scores, to show that a single game clears them.
  game_->m_match.m_nScore[1] = 3;
  game_->m_match.m_nScore[2] = 1;
  game_->NewGame();
  const BoardGrid& b = game_->m_board;
  // A cell is written as count, then owner. Row 1 repeats row 0 with the owners exchanged, and
  // each side adds up to 15, for owner 1 as 3 + 5 + 5 + 2.
  EXPECT_EQ(b.cells[0][0], (GridCell{5, 2}));
  EXPECT_EQ(b.cells[0][4], (GridCell{3, 1}));
  EXPECT_EQ(b.cells[0][6], (GridCell{5, 1}));
  EXPECT_EQ(b.cells[0][11], (GridCell{2, 2}));
  EXPECT_EQ(b.cells[1][0], (GridCell{5, 1}));
  EXPECT_EQ(b.cells[1][4], (GridCell{3, 2}));
  EXPECT_EQ(b.cells[1][6], (GridCell{5, 2}));
  EXPECT_EQ(b.cells[1][11], (GridCell{2, 1}));
  // Empty bar and tray cells keep an owner too, so comparing whole cells checks more than the
  // count.
  EXPECT_EQ(b.cells[1][12], (GridCell{0, 2}));
  EXPECT_EQ(b.cells[1][13], (GridCell{0, 2}));
  EXPECT_EQ(b.cells[0][12], (GridCell{0, 1}));
  EXPECT_EQ(game_->m_bOpeningRoll, 1);
  EXPECT_EQ(game_->m_match.m_bGameOver, 0);
  EXPECT_EQ(game_->m_match.m_nCubeValue, 1);
  // The default was 2; a single game is played to 1.
  EXPECT_EQ(game_->m_nTotalGamePoints, 1);
  EXPECT_EQ(game_->m_match.m_nScore[1], 0);
  EXPECT_EQ(game_->m_match.m_nScore[2], 0);
  EXPECT_EQ(game_->m_die[0].m_nOwner, 2);
  EXPECT_EQ(game_->m_die[1].m_nOwner, 1);
  EXPECT_EQ(game_->m_die[0].m_nFace, 18);
  EXPECT_EQ(game_->m_die[1].m_nFace, 18);
  EXPECT_EQ(game_->m_moveLog.curMove, 0);
  EXPECT_EQ(game_->m_history.m_nLastMove, 0);
}

TEST_F(NewGameTest, AMatchKeepsItsTargetAndScoresFromGameToGame) {
  // Both fields must be set before NewMatch, which takes the target from m_nTotalGamePoints.
  game_->m_bIsPointGame = 1;
  game_->m_nTotalGamePoints = 5;
  game_->NewMatch();
  EXPECT_EQ(game_->m_match.m_nTarget, 5);
  EXPECT_EQ(game_->m_match.m_bMatchInProgress, 1);
  EXPECT_EQ(game_->m_board.cells[1][12], (GridCell{0, 1}));  // a new match leaves owner 1 there
  // Unlike in a single game, this score must survive the next NewGame.
  game_->m_match.m_nScore[1] = 2;
  game_->NewGame();
  EXPECT_EQ(game_->m_nTotalGamePoints, 5);
  EXPECT_EQ(game_->m_match.m_nScore[1], 2);
}

TEST_F(NewGameTest, NewMatchDoesNothingOutsideMatchPlay) {
  game_->m_bIsPointGame = 0;
  // A usable target is set, so only the cleared flag can be what stops NewMatch.
  game_->m_nTotalGamePoints = 5;
  game_->NewMatch();
  EXPECT_EQ(game_->m_match.m_bMatchInProgress, 0);
  EXPECT_EQ(game_->m_match.m_bGameOver, 1);
  EXPECT_EQ(game_->m_board.cells[0][0].count, 0);
}

// What a new game or match tells its surroundings: the document is changed
// (unless the computer plays both sides) and the status bar shows the players
// and the target.
TEST(NewGameSurroundings, TheDocumentIsMarkedAndThePanesWritten) {
  struct Case {
    // Kind 2 is shown as "Comp." and kind 1 as "Human". Only the rows with two computers expect no
    // mark on the document.
    int mode, kind1, kind2;
    bool match;
    int marks;
    const char* pane1;
    const char* pane2;
    const char* pane3;
  } cases[] = {
      {1, 2, 1, false, 1, "White Comp.: 0", "Black Human: 0", "Target is: 1"},
      {2, 1, 1, false, 1, "White Human: 0", "Black Human: 0", "Target is: 1"},
      {3, 2, 2, false, 0, "White Comp.: 0", "Black Comp.: 0", "Target is: 1"},
      {1, 2, 1, true, 1, "White Comp.: 0", "Black Human: 0", "Target is: 7"},
      {3, 2, 2, true, 0, "White Comp.: 0", "Black Comp.: 0", "Target is: 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.match ? " match" : " game"));
    // Declared before the game so that it is destroyed after it.
    testhost::RecordingGameHost host;
    CBackGammonGame game(host);
    game.m_match.m_nGameMode = c.mode;
    game.m_match.m_nPlayerKind[1] = c.kind1;
    game.m_match.m_nPlayerKind[2] = c.kind2;
    if (c.match) {
      game.m_bIsPointGame = 1;
      game.m_nTotalGamePoints = 7;
      game.NewMatch();
    } else {
      game.NewGame();
    }
    EXPECT_EQ(host.modifiedMarks, c.marks);
    EXPECT_EQ(host.status[1], c.pane1);
    EXPECT_EQ(host.status[2], c.pane2);
    EXPECT_EQ(host.status[3], c.pane3);
    EXPECT_EQ(host.status[0], "");
    EXPECT_TRUE(host.boxes.empty());
  }
}

TEST(NewGameSurroundings, SwappedColoursNameTheOtherColourFirst) {
  testhost::RecordingGameHost host;
  // Stored before the game is built, so the setting is there whenever the game reads it. Only the
  // colour words change places: player 1 is still the computer and still has the first pane.
  host.Put("GameSettings", "Swap colors", "1");
  CBackGammonGame game(host);
  game.NewGame();
  EXPECT_EQ(host.status[1], "Black Comp.: 0");
  EXPECT_EQ(host.status[2], "White Human: 0");
}

}  // namespace
