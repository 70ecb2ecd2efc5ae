/*
 * Puts a CBackGammonGame into a known state and plays human moves on it without a window.
 * Positions are written straight into m_board, and Roll then gives a side its dice.
 * DragCheckerPoints turns engine points into cells and hands over to DragChecker, which lifts the
 * checker, fills m_move[0] and lets CommitHumanMove decide. A refused move puts the checker back.
 * The fixture's methods forward to free functions, so a game made elsewhere can be driven the same
 * way.
 */
#include "tests/game/game_fixture.h"

#include <cstdlib>

namespace gametest {

// The tray row follows the player, but the bar row follows the point: 0 is row 0 and 25 is row 1,
// whoever asks.
void CellOf(int player, int point, int& row, int& col) {
  if (point == 26 || point == -1) {
    row = player == 1 ? 0 : 1;
    col = kTrayColumn;
    return;
  }
  if (point == 0 || point == 25) {
    row = point == 0 ? 0 : 1;
    col = kBarColumn;
    return;
  }
  CellOfPoint(point, row, col);
}

GameFixture::GameFixture() : m_game(std::make_unique<CBackGammonGame>()) {
  CBackGammonGame& g = game();
  // No window: an origin of 0 keeps the board from being drawn.
  g.m_ptOrigin = {0, 0};
  g.m_match.m_nGameMode = 2;
  g.m_match.m_nPlayerKind[1] = 1;
  g.m_match.m_nPlayerKind[2] = 1;
  g.m_match.NewGame();
  g.m_moveLog.Reset();
  g.m_history.SetStartPosition();
  g.m_history.m_nLastMove = 0;
  SetStartPosition();
}

void GameFixture::SetStartPosition() {
  FillStartPosition(game().m_board);
  game().m_board.cells[1][kBarColumn] = {0, 2};
  game().m_board.cells[1][kTrayColumn] = {0, 2};
}

// The reference points into the live board, so a test can change the cell through it. Points are
// read as player 1's, so 26 and -1 both give the tray in row 0.
GridCell& GameFixture::Cell(int point) {
  int row = 0, col = 0;
  CellOf(1, point, row, col);
  return game().m_board.cells[row][col];
}

void GameFixture::SetPosition(const std::vector<Stack>& stacks) { PlaceStacks(game(), stacks); }

// Owners must be 1 or 2, as they index the totals, and a side may have at most 15 checkers, since
// the rest goes into a byte. Stacks of 3 and 2 for player 1 leave 10 in the tray of row 0.
void PlaceStacks(CBackGammonGame& game, const std::vector<Stack>& stacks) {
  BoardGrid& grid = game.m_board;
  for (auto& row : grid.cells)
    for (GridCell& cell : row) cell = {0, 1};
  grid.cells[1][kBarColumn].owner = 2;
  grid.cells[1][kTrayColumn].owner = 2;
  int on[3] = {};
  for (const Stack& s : stacks) {
    int row = 0, col = 0;
    if (s.point == 0 || s.point == 25) {
      row = s.owner == 1 ? 0 : 1;
      col = kBarColumn;
    } else {
      CellOfPoint(s.point, row, col);
    }
    grid.cells[row][col] = {static_cast<std::uint8_t>(s.count), static_cast<std::uint8_t>(s.owner)};
    on[s.owner] += s.count;
  }
  grid.cells[0][kTrayColumn] = {static_cast<std::uint8_t>(15 - on[1]), 1};
  grid.cells[1][kTrayColumn] = {static_cast<std::uint8_t>(15 - on[2]), 2};
}

void GameFixture::Roll(int player, int face0, int face1, int playable, int forced) {
  CBackGammonGame& g = game();
  if (playable < 0) playable = face0 == face1 ? 4 : 2;
  g.m_die[0].SetFace(face0 - 1);
  g.m_die[1].SetFace(face1 - 1);
  g.m_die[0].m_nOwner = g.m_die[1].m_nOwner = player;
  // NewRoll passes the turn to the other side, so the opponent is stored first: for player 1 this
  // holds 2, and the roll turns it into 1.
  g.m_match.m_diceRoll.m_nPlayer = 3 - player;
  g.m_match.NewRoll(face0, face1, playable, forced);
}

bool GameFixture::Drag(int fromRow, int fromCol, int toRow, int toCol) {
  return DragChecker(game(), fromRow, fromCol, toRow, toCol);
}

bool DragChecker(CBackGammonGame& g, int fromRow, int fromCol, int toRow, int toCol) {
  BoardGrid& grid = g.m_board;
  GridCell& source = grid.cells[fromRow][fromCol];
  // The pick-up gates of a rule game: the bar first, never the tray, only
  // the mover's own checkers.
  const int player = g.m_match.m_diceRoll.m_nPlayer;
  if (!g.m_bFreeGame) {
    const bool onBar = grid.cells[player == 1 ? 0 : 1][kBarColumn].count > 0;
    if ((onBar && fromCol != kBarColumn) || fromCol == kTrayColumn) return false;
    if (source.count > 0 && source.owner != player) return false;
  }
  if (source.count == 0) return false;
  // Pick-up: the checker leaves its cell.
  MoveRecord& m0 = g.m_move[0];
  m0.Clear();
  m0.fromCol = fromCol;
  m0.fromRow = fromRow;
  m0.playerKind = g.m_match.m_nPlayerKind[g.m_match.m_diceRoll.m_nPlayer];
  g.m_sprite.m_nOwner = source.owner;
  source.count -= 1;
  g.m_nCursorState = 3;
  // Undoes the pick-up on every refusal, so the counts end as they began; the cells written into
  // m_move[0] stay.
  const auto giveBack = [&] {
    m0.hit = 0;
    source.count += 1;
    g.m_nCursorState = 2;
    return false;
  };
  // The lifted checker decides the side, not the turn, because a free game lets either colour be
  // picked up.
  const int mover = g.m_sprite.m_nOwner;
  if (toCol == kTrayColumn) toRow = mover == 2 ? 1 : 0;
  if (toCol == kBarColumn) return giveBack();
  GridCell& target = grid.cells[toRow][toCol];
  // An empty cell takes the mover's colour here, so the tests below see it as the mover's own.
  if (target.count == 0) target.owner = static_cast<std::uint8_t>(mover);
  if (target.owner != mover && target.count >= 2) return giveBack();
  m0.toCol = toCol;
  m0.toRow = toRow;
  if (target.owner != mover) {
    // The hit is noted before the commit so that CommitHumanMove finds the record complete;
    // giveBack clears it again.
    m0.hit = 1;
    if (!g.CommitHumanMove()) return giveBack();
    // The old owner is kept before the cell changes hands. The count of the cell stays 1, as the
    // mover replaces the hit checker, and only the bar gains one.
    const int hitOwner = target.owner;
    target.owner = static_cast<std::uint8_t>(mover);
    GridCell& bar = grid.cells[hitOwner == 1 ? 0 : 1][kBarColumn];
    bar.owner = static_cast<std::uint8_t>(hitOwner);
    bar.count += 1;
  } else {
    if (!g.CommitHumanMove()) return giveBack();
    target.count += 1;
  }
  g.m_nCursorState = 2;
  return true;
}

bool GameFixture::DragPoints(int fromPoint, int toPoint) { return DragCheckerPoints(game(), fromPoint, toPoint); }

bool DragCheckerPoints(CBackGammonGame& g, int fromPoint, int toPoint) {
  const int player = g.m_match.m_diceRoll.m_nPlayer;
  int fr = 0, fc = 0, tr = 0, tc = 0;
  // Either bar number means the mover's own bar here, which CellOf would choose by the point
  // instead. A drop on 0 or 25 reaches the bar column and is refused.
  if (fromPoint == 0 || fromPoint == 25) {
    fr = player == 1 ? 0 : 1;
    fc = kBarColumn;
  } else {
    CellOf(player, fromPoint, fr, fc);
  }
  CellOf(player, toPoint, tr, tc);
  return DragChecker(g, fr, fc, tr, tc);
}

int GameFixture::CheckersOf(int player) const { return CountCheckers(*m_game, player); }

int CountCheckers(const CBackGammonGame& game, int player) {
  int count = 0;
  for (const auto& row : game.m_board.cells)
    for (const GridCell& cell : row)
      if (cell.count > 0 && cell.owner == player) count += cell.count;
  return count;
}

}  // namespace gametest
