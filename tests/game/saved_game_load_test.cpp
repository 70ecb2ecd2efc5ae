// What a load does besides taking the body: the network game's warning, the
// engine's level, the settings the body carries, the status bar, and what it
// leaves alone (the board's layout, the pause of an open dialog).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/engine.h"
#include "game/game_text.h"
#include "tests/common/recording_game_host.h"
#include "tests/game/board_fixture.h"
#include "tests/game/saved_body.h"

namespace {

using bodytest::Bytes;
using bodytest::LoadBody;
using bodytest::SetValueAt;
using bodytest::Stage;
using bodytest::StoreBody;

// Builds saved games as raw bytes, overwrites chosen words at fixed offsets, loads the result into
// a separate game and checks what the load changed outside the board position. The bytes come from
// a staged game with a checker on the bar, so each test starts from a body that loads and needs to
// patch only the values it is about. A recording host stands in for the window, the settings store
// and the status bar where a test checks those.
Bytes MidGameBody() { return StoreBody(bodytest::Staged(Stage::HitOnTheBar)->game()); }

TEST(SavedGameLoad, ANetworkGameIsLoadedAsTwoHumansAfterAWarning) {
  Bytes body = MidGameBody();
  // The next test loads 0x200 alone and keeps it, so the 0 expected below shows that a network
  // load clears the whole word and not just the low bit.
  SetValueAt(body, 0, 4, 1 | 0x200);
  SetValueAt(body, 52, 4, 1);                         // the computer's level
  SetValueAt(body, bodytest::kMatchPart + 12, 4, 4);  // network mode and kinds
  // Neither kind is 1 here, so finding 1 for both players afterwards proves that the load replaced
  // them.
  SetValueAt(body, bodytest::kMatchPart + 56, 4, 3);
  SetValueAt(body, bodytest::kMatchPart + 60, 4, 2);
  testhost::RecordingGameHost host;
  gametest::GameFixture f;
  f.game().SetHost(&host);
  // The handle is only compared with the recorded box's owner, so any recognizable non-null value
  // will do.
  f.game().m_hWndView = reinterpret_cast<HWND>(0x1234);
  // Must differ from the level 1 in the body, or the check on EngineLevel could not tell a kept
  // level from a loaded one.
  SetEngineLevel(3);
  LoadBody(f.game(), body);
  // Stops the test here when no box was recorded, because the lines below index the first one.
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text,
            "You tried to load a Network Game but you are not Connected.\nConnect to the remote player first if you "
            "want to play this game through the network.\n The game has been loaded as a Human vs Human game.");
  EXPECT_EQ(host.boxes[0].caption, "Warning");
  EXPECT_EQ(host.boxes[0].type, MB_OK);
  EXPECT_EQ(host.boxes[0].owner, f.game().m_hWndView);
  EXPECT_EQ(f.game().m_match.m_nGameMode, 2);
  EXPECT_EQ(f.game().m_match.m_nPlayerKind[1], 1);
  EXPECT_EQ(f.game().m_match.m_nPlayerKind[2], 1);
  EXPECT_EQ(f.game().m_nFlags, 0);
  EXPECT_EQ(EngineLevel, 3) << "a network game keeps the engine's level";
  // Keep the host declared above the fixture: locals die in reverse order, so even if the
  // assertion above returns early and skips this line, the game goes before the host it points to.
  f.game().SetHost(nullptr);
}

TEST(SavedGameLoad, AnyOtherGameKeepsItsFlagsAndSetsTheEngineLevel) {
  Bytes body = MidGameBody();
  SetValueAt(body, 0, 4, 0x200);
  SetValueAt(body, 52, 4, 2);
  testhost::RecordingGameHost host;
  gametest::GameFixture f;
  f.game().SetHost(&host);
  // The engine's level is global and outlives a test, so it is set here to a value other than the
  // body's 2.
  SetEngineLevel(4);
  LoadBody(f.game(), body);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(f.game().m_nFlags, 0x200);
  EXPECT_EQ(f.game().m_nComputerLevel, 2);
  EXPECT_EQ(EngineLevel, 2);
  // The reset for a new game marks the document changed; the document's
  // load clears it again.
  EXPECT_EQ(host.modifiedMarks, 1);
  f.game().SetHost(nullptr);
}

TEST(SavedGameLoad, TheSettingsInTheBodyAreWrittenBackAtExit) {
  Bytes body = MidGameBody();
  SetValueAt(body, 44, 4, 7);            // TotalGamePoints
  SetValueAt(body, 48, 4, 0);            // Doubling Enabled
  SetValueAt(body, 52, 4, 3);            // the computer's level: "Engine 1 Level"
  SetValueAt(body, 158352 + 28 + 4, 4, 2);  // player 1's level: "Engine 2 Level"
  testhost::RecordingGameHost host;
  {
    // The inner block destroys the game before the checks, so a setting written as late as its
    // destructor has already reached the host.
    auto game = std::make_unique<CBackGammonGame>(host);
    game->m_ptOrigin = {0, 0};
    LoadBody(*game, body);
  }
  EXPECT_EQ(host.Stored("GameSettings", "TotalGamePoints"), "7");
  EXPECT_EQ(host.Stored("GameSettings", "Doubling Enabled"), "0");
  // The two levels differ, 3 and 2, so swapped keys would fail.
  EXPECT_EQ(host.Stored("GameSettings", "Engine 1 Level"), "3");
  EXPECT_EQ(host.Stored("GameSettings", "Engine 2 Level"), "2");
}

TEST(SavedGameLoad, ATargetOutsideMatchPlayShowsAndIsNotPlayedAsAMatch) {
  Bytes body = MidGameBody();
  SetValueAt(body, 44, 4, 5);
  testhost::RecordingGameHost host;
  auto game = std::make_unique<CBackGammonGame>(host);
  game->m_ptOrigin = {0, 0};
  ASSERT_EQ(game->m_bIsPointGame, 0);
  LoadBody(*game, body);
  EXPECT_EQ(host.status[3], "Target is: 5");
  EXPECT_EQ(game->m_nTotalGamePoints, 5);
  // Outside a point game the loaded target lasts only until the next game: 5 after the load, 1
  // from here.
  game->NewGame();
  EXPECT_EQ(game->m_nTotalGamePoints, 1);
}

TEST(SavedGameLoad, ThePauseOfAnOpenDialogStays) {
  // The pairs that matter are those where the two values differ: open 0 with saved 1, and open 1
  // with saved 0.
  for (const int open : {0, 1}) {
    for (const int saved : {0, 1}) {
      Bytes body = MidGameBody();
      SetValueAt(body, 28, 4, saved);
      gametest::GameFixture f;
      f.game().m_bPaused = open;
      LoadBody(f.game(), body);
      EXPECT_EQ(f.game().m_bPaused, open) << "saved " << saved;
    }
  }
}

TEST(SavedGameLoad, TheBoardKeepsItsLayoutAndDrawsTheLoadedGame) {
  const QSize client = boardtest::BoardFixture::ClientForSize(StandardBoardGeometry(), 9);
  boardtest::BoardFixture board(client.width(), client.height());
  CBackGammonGame& game = board.Game();
  game.NewGame();
  game.RenderBoard(1);
  // A copy, not a reference, so that the comparison after the load is with the old bytes.
  const BoardGeometryTable geometry = game.m_geometry;
  const int size = game.m_nSizeIndex;
  const POINT origin = game.m_ptOrigin;
  const POINT cube = game.m_match.m_ptCube;
  const int cubeSize = game.m_match.m_nCubeSize;
  const int markerX = game.m_match.m_diceRoll.m_nMarkerX1;
  const int dieSize = game.m_die[0].m_nSize;
  ASSERT_EQ(size, 9);
  LoadBody(game, MidGameBody());
  EXPECT_EQ(std::memcmp(game.m_geometry.data(), geometry.data(), sizeof geometry), 0);
  EXPECT_EQ(game.m_nGeometryCount, kBoardSizeCount);
  EXPECT_EQ(game.m_nSizeIndex, size);
  EXPECT_EQ(game.m_ptOrigin.x, origin.x);
  EXPECT_EQ(game.m_match.m_nCubeSize, cubeSize);
  EXPECT_EQ(game.m_match.m_ptCube.y, cube.y);
  EXPECT_EQ(game.m_match.m_diceRoll.m_nMarkerX1, markerX);
  EXPECT_EQ(game.m_die[0].m_nSize, dieSize);
  EXPECT_NE(game.m_match.m_hCube[size][0], nullptr) << "the cube's pictures stay";
  // No check follows: drawing the loaded game with the kept layout and pictures only has to
  // complete.
  game.RenderBoard(1);
  game.UpdateBoard();
}

TEST(SavedGameLoad, AGameWithoutGraphicsKeepsItsEmptyGeometry) {
  // As constructed: the test fixture's games have the board's metrics for the board input.
  auto game = std::make_unique<CBackGammonGame>();
  ASSERT_EQ(game->m_nGeometryCount, 0);
  LoadBody(*game, MidGameBody());
  EXPECT_EQ(game->m_nGeometryCount, 0);
  // Value-initialized, so the comparison also catches a load that fills the table but leaves its
  // count at 0.
  const BoardGeometryTable empty{};
  EXPECT_EQ(std::memcmp(game->m_geometry.data(), empty.data(), sizeof empty), 0);
}

}  // namespace
