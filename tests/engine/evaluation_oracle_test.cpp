// The engine's evaluation against the plain transcription, over positions
// from games of the classic player against itself: every style, both
// directions, every blot and both blockade profiles.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/evaluation.h"
#include "engine/search.h"
#include "platform/crt/crt.h"
#include "tests/engine/evaluation_boards.h"
#include "tests/engine/evaluation_reference.h"

namespace {

MoveList g_list;

// Positions met in quick games that pick among the three best static turns;
// both sides, contact, races, bear-offs and checkers on the bar.
std::vector<EngineBoard> PlayedPositions(int games) {
  std::vector<EngineBoard> positions;
  crt::srand(4242);
  for (int game = 0; game < games; ++game) {
    EngineBoard board = OpeningBoard();
    for (int turn = 0; turn < 200; ++turn) {
      const int side = turn % 2 == 0 ? 1 : -1;
      EngineDice dice{};
      dice[0] = static_cast<std::int8_t>(crt::rand() % 6 + 1);
      dice[1] = static_cast<std::int8_t>(crt::rand() % 6 + 1);
      if (dice[0] == dice[1]) dice[2] = dice[3] = dice[0];
      if (SearchBestMove(board, g_list, 0, 15, side, dice, game % 5, 0) == SearchExact) {
        const int pick = crt::rand() % std::min(g_list.count, 3);
        ApplyCandidate(board, g_list.candidates[pick], side);
      }
      positions.push_back(board);
      positions.push_back(Mirrored(board));
      if (EvaluatePosition(board, 1, 0) >= 1300 || EvaluatePosition(board, 1, 0) <= -1300) break;
    }
  }
  return positions;
}

TEST(EvaluationOracleTest, SameScoresAsThePlainTranscription) {
  const std::vector<EngineBoard> positions = PlayedPositions(60);
  ASSERT_GT(positions.size(), 2000u);
  int checked = 0;
  for (const EngineBoard& board : positions) {
    for (int style = 0; style < 5; ++style) {
      for (int direction : {+1, -1}) {
        ASSERT_EQ(EvaluatePosition(board, direction, style),
                  evaluation_reference::EvaluatePosition(board, direction, style));
        ++checked;
      }
    }
    for (int direction : {+1, -1}) {
      if (EvaluatePosition(board, 1, 0) < 1300 && EvaluatePosition(board, 1, 0) > -1300) {
        ASSERT_EQ(EvaluateWinChance(board, direction, 2),
                  evaluation_reference::EvaluateWinChance(board, direction, 2));
      }
    }
    for (int i = 0; i < 26; ++i) {
      if (board[i] == 1) {
        ASSERT_EQ(ShotsOnBlotPlayer1(board, i), evaluation_reference::ShotsOnBlotPlayer1(board, i));
      }
      if (board[i] == -1) {
        ASSERT_EQ(ShotsOnBlotPlayer2(board, i), evaluation_reference::ShotsOnBlotPlayer2(board, i));
      }
    }
    ASSERT_EQ(IsRace(board), evaluation_reference::IsRace(board));
  }
  EXPECT_GT(checked, 20000);
}

}  // namespace
