#include "tools/render/render_positions.h"

#include "game/backgammon_game.h"

#include "game/move_badges.h"

namespace rendertool {

void ShowStartPosition(CBackGammonGame& game) {
  game.NewGame();
  game.m_bBoardDirty = 1;
  game.UpdateBoard();
}

void ShowMidGame(CBackGammonGame& game) {
  struct Stack {
    int row, column, count, owner;
  };
  const Stack stacks[] = {
      // White (player 1), moving into the top right.
      {0, 3, 1, 1}, {0, 6, 3, 1}, {0, 7, 2, 1}, {0, 8, 7, 1}, {0, 10, 1, 1}, {0, 13, 1, 1},
      // Black (player 2), moving into the bottom right; one on the bar.
      {0, 11, 1, 2}, {0, 0, 2, 2}, {1, 1, 3, 2}, {1, 5, 2, 2}, {1, 6, 3, 2}, {1, 8, 1, 2},
      {1, 12, 1, 2}, {1, 13, 2, 2},
  };
  for (auto& row : game.m_board.cells) {
    for (GridCell& cell : row) cell.Set(0, 1);
  }
  game.m_board.cells[1][12].owner = 2;
  game.m_board.cells[1][13].owner = 2;
  for (const Stack& s : stacks) {
    game.m_board.cells[s.row][s.column].Set(static_cast<std::uint8_t>(s.count),
                                            static_cast<std::uint8_t>(s.owner));
  }

  CMatch& match = game.m_match;
  match.m_bGameOver = 0;
  match.m_nCubeValue = 2;
  match.m_nCubeOwner = 2;
  match.m_bDoubled = 1;
  match.m_diceRoll.m_nPlayer = 2;
  match.NewRoll(5, 3, 2, 0);  // the turn passes to White
  game.m_bOpeningRoll = 0;
  game.m_die[0].m_nOwner = 1;
  game.m_die[1].m_nOwner = 1;
  game.m_die[0].SetFace(4);
  game.m_die[1].SetFace(2);

  // White picks up the checker on point 16.
  MoveRecord& pick = game.m_move[0];
  pick.Clear();
  pick.fromRow = 0;
  pick.fromCol = 3;
  pick.inUse = 1;
  game.m_board.cells[0][3].count = 0;
  g_bCarrying = TRUE;

  game.m_bBoardDirty = 1;
  game.UpdateBoard();
  game.DrawMoveBadges();

  // The carried checker, just past the point it came from.
  CCheckerSprite& sprite = game.m_sprite;
  POINT from{};
  game.CellScreenPoint(0, 3, &from);
  sprite.m_nOwner = 1;
  sprite.m_bVisible = TRUE;
  sprite.m_bActive = TRUE;
  sprite.MoveTo(from.x + 3 * sprite.m_nSize / 2, from.y + 2 * sprite.m_nSize);
  sprite.MoveTo(from.x + 3 * sprite.m_nSize / 2, from.y + 2 * sprite.m_nSize);
  game.UpdateBoard();
  sprite.m_bActive = FALSE;
  g_bCarrying = FALSE;
}

}  // namespace rendertool
