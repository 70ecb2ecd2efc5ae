// Whether a checker carried by the human may be put down where it is, the
// single-die steps of such a move, the pip count and the cells the carried
// checker can reach with the dice not yet used.
#include <algorithm>
#include <cstdlib>

#include "engine/engine.h"
#include "game/backgammon_game.h"

namespace {

constexpr int kBar = kBarColumn;
constexpr int kTray = kTrayColumn;

int HomeRow(int player) { return player == 1 ? 0 : 1; }

int Distance(const MoveRecord& m) {
  int r = m.fromRow;
  if (m.fromCol == kBar) r = 1 - r;
  const int t = m.toCol == kTray ? 12 : m.toCol;
  const int s = r == 1 ? 1 : -1;
  if (r == m.toRow) return (m.fromCol - t) * s;
  return (m.fromCol + t + 1) * s;
}

bool IsCell(int row, int col) { return (row == 0 || row == 1) && col >= 0 && col <= kTray; }

// One die's travel from a cell: the bar starts from the other row, a move
// past the end of a row goes on in the other one, and past the edge is the
// tray.
void Advance(int direction, int die, int& row, int& col) {
  if (col == kBar) row = 1 - row;
  int t = col + die * direction * (row == 1 ? -1 : 1);
  if (t < 0) {
    t = -t - 1;
    row = 1 - row;
  }
  col = std::min(t, kTray);
}

}  // namespace

int CBackGammonGame::MoveDistance() const { return Distance(m_move[0]); }

int CBackGammonGame::StepDistance(int k) const {
  return k >= 0 && k < 10 ? Distance(m_move[k]) : 0;
}

int CBackGammonGame::HomeAndTrayCount(int player) const {
  if (player != 1 && player != 2) return 0;
  const auto& row = m_board.cells[HomeRow(player)];
  int count = row[kTray].count;
  for (int col = 6; col <= 11; ++col) {
    if (row[col].owner == player) count += row[col].count;
  }
  return count;
}

int CBackGammonGame::MoverBarCount() const {
  const int p = PlayerToMove();
  return m_board.cells[p == 1 ? 0 : 1][kBar].count;
}

BOOL CBackGammonGame::CanBearOff(int player, int column, int die) const {
  // The carried checker is off the board: the other 14 must be home.
  if (HomeAndTrayCount(player) < 14) return 0;
  if (die == 0) return 1;
  if (column + die <= 12) return 1;
  const auto& row = m_board.cells[HomeRow(player)];
  for (int col = 6; col <= std::min(column - 1, 11); ++col) {
    if (row[col].count > 0 && row[col].owner == player) return 0;
  }
  return 1;
}

int CBackGammonGame::BearOffDie(int k) const {
  if (HomeAndTrayCount(PlayerToMove()) < 14) return 0;
  const CDiceRoll& roll = m_match.m_diceRoll;
  const int d = std::abs(StepDistance(k));
  if (roll.CountUnused(d) > 0) return d;
  if (d >= 7) return 0;
  const int mover = m_sprite.m_nOwner;
  if (mover == 1 || mover == 2) {
    const auto& row = m_board.cells[HomeRow(mover)];
    for (int col = 6; col <= 11 - d; ++col) {
      if (row[col].count > 0 && row[col].owner == mover) return 0;
    }
  }
  for (int v = d + 1; v <= 6; ++v) {
    if (roll.CountUnused(v) > 0) return v;
  }
  return 0;
}

void CBackGammonGame::StepDiceBytes(std::int8_t (&dice)[4]) const {
  const CDiceRoll& roll = m_match.m_diceRoll;
  std::fill(std::begin(dice), std::end(dice), std::int8_t{0});
  int n = 0;
  for (int i = 0; i < roll.DiceInUse(); ++i) {
    if (!roll.m_dice[i].used && roll.m_dice[i].value != 0) {
      dice[n++] = static_cast<std::int8_t>(roll.m_dice[i].value);
    }
  }
}

bool CBackGammonGame::IsStepLegalFrom(int row, int col, int die) const {
  const int player = PlayerToMove();
  BoardPoints position;
  GetEnginePosition(position);
  // The carried checker is put back on its source.
  const MoveRecord& m = m_move[0];
  const int source = EnginePointOfCell(player, m.fromRow, m.fromCol);
  if (source >= 0 && source <= 25) {
    position.points[source].count += 1;
    position.points[source].owner = player;
  }
  std::int8_t dice[4];
  StepDiceBytes(dice);
  return IsStepLegal(player, EnginePointOfCell(player, row, col), die, position, dice) != 0;
}

bool CBackGammonGame::HoldsOpponent(int row, int col) const {
  if (!IsCell(row, col)) return false;
  const GridCell& cell = m_board.cells[row][col];
  return cell.count >= 1 && cell.owner != PlayerToMove();
}

int CBackGammonGame::SplitMove() {
  const MoveRecord m0 = m_move[0];
  const int d0 = m_die[0].m_nFace;
  const int d1 = m_die[1].m_nFace;
  const int direction = m_match.m_diceRoll.Direction();
  const auto reachesDestination = [&](const MoveRecord& step) {
    return step.toCol == m0.toCol && step.toRow == m0.toRow;
  };
  if (d0 == d1) {
    int row = m0.fromRow;
    int col = m0.fromCol;
    int last = 0;
    for (int k = 1; k <= 4; ++k) {
      int r = row;
      int t = col;
      Advance(direction, d0, r, t);
      // A combined move never passes over an opposing checker.
      const bool isDestination = t == m0.toCol || (t == 12 && m0.toCol == kTray);
      if (HoldsOpponent(r, t) && !(isDestination && r == m0.toRow)) return 1;
      MoveRecord& step = m_move[k];
      step.fromCol = col;
      step.fromRow = row;
      step.toCol = t == 12 ? kTray : t;
      step.toRow = r;
      step.die = d0;
      step.hit = 0;
      step.inUse = 1;
      row = r;
      col = step.toCol;
      last = k;
      if (reachesDestination(step)) break;
    }
    if (!reachesDestination(m_move[last])) return 1;
    if (m_move[last].toCol == kTray) {
      m_move[last].die = BearOffDie(last);
      if (m_move[last].die == 0) return 1;
    }
    return 0;
  }
  int first = d0;
  int second = d1;
  int row = m0.fromRow;
  int col = m0.fromCol;
  Advance(direction, first, row, col);
  if (HoldsOpponent(row, col)) {
    std::swap(first, second);
    row = m0.fromRow;
    col = m0.fromCol;
    Advance(direction, first, row, col);
    if (HoldsOpponent(row, col)) return 1;
  }
  MoveRecord& step1 = m_move[1];
  step1 = MoveRecord{m0.fromCol, col, m0.fromRow, row, first, 0, 1, 0, 0};
  MoveRecord& step2 = m_move[2];
  step2 = MoveRecord{col, m0.toCol, row, m0.toRow, second, m0.hit, 1, 0, 0};
  if (m0.toCol == kTray) {
    step2.die = BearOffDie(2);
    if (step2.die == 0) return 1;
  }
  return 0;
}

BOOL CBackGammonGame::IsLegalHumanMove() {
  for (int k = 1; k <= 4; ++k) m_move[k].Clear();
  MoveRecord& m0 = m_move[0];
  CDiceRoll& roll = m_match.m_diceRoll;
  const int d0 = m_die[0].m_nFace;
  const int d1 = m_die[1].m_nFace;
  const int distance = MoveDistance();
  const int a = std::abs(distance);
  const int s = d0 + d1;
  const bool barRule = m0.fromCol == kBar && MoverBarCount() > 0;
  if (distance == 0 || (distance > 0) != (roll.Direction() > 0) || m0.toCol == kBar) return 0;
  if (!IsCell(m0.fromRow, m0.fromCol) || !IsCell(m0.toRow, m0.toCol)) return 0;

  const auto acceptOneStep = [&](int die) -> BOOL {
    // Every move's first step is put to the rules engine, so that a bear-off
    // also obeys the rules of using as many dice and the larger die.
    if (!IsStepLegalFrom(m0.fromRow, m0.fromCol, die)) return 0;
    m_move[1] = m0;
    return 1;
  };
  const auto acceptSplit = [&](int pips) -> BOOL {
    if (SplitMove() != 0) return 0;
    if (!IsStepLegalFrom(m_move[1].fromRow, m_move[1].fromCol, m_move[1].die)) {
      for (int k = 1; k <= 4; ++k) m_move[k].Clear();
      return 0;
    }
    m0.die = pips;
    return 1;
  };

  if (a < s) {
    if (roll.CountUnused(a) > 0) {
      m0.die = a;
      m0.inUse = 1;
      if (m0.toCol == kTray && BearOffDie(0) == 0) return 0;
      return acceptOneStep(a);
    }
    if (m0.toCol == kTray) {
      if (a <= d0 || a <= d1) {
        m0.inUse = 1;
        const int v = BearOffDie(0);
        if (v == 0) return 0;
        m0.die = v;
        return acceptOneStep(v);
      }
      if (d0 != d1) {
        // Both dice smaller than the distance, together larger.
        if (roll.CountUnused(d0) == 0 || roll.CountUnused(d1) == 0) return 0;
        m0.inUse = 1;
        for (const int firstDie : {d0, d1}) {
          m_move[1] = m0;
          m_move[1].fromCol = m0.fromCol + firstDie;
          // The checker may not jump over an opposing checker on its way.
          if (HoldsOpponent(m0.fromRow, m_move[1].fromCol)) continue;
          // The second step bears off with the other die, not with the one
          // the first step has spent.
          if (!CanBearOff(PlayerToMove(), m_move[1].fromCol, s - firstDie)) continue;
          if (!IsStepLegalFrom(m0.fromRow, m0.fromCol, firstDie)) continue;
          m0.die = s;
          m_move[1] = m0;
          return 1;
        }
        m_move[1].Clear();
        return 0;
      }
    }
  }
  if (d0 == d1) {
    const int d = d0;
    if (d <= 0 || a > 4 * d) return 0;
    int q = a / d;
    if (a % d != 0) {
      if (m0.toCol != kTray) return 0;
      if (roll.CountUnused(d) < q + 1) return 0;
      return acceptSplit(d * (q + 1));
    }
    // One die stays for each checker still on the bar.
    if (barRule) q += MoverBarCount();
    if (roll.CountUnused(d) < q) return 0;
    return acceptSplit(a);
  }
  if (a == s && roll.CountUnused(d0) > 0 && roll.CountUnused(d1) > 0) {
    if (barRule) return 0;
    return acceptSplit(a);
  }
  return 0;
}

BOOL CBackGammonGame::CommitHumanMove() {
  if (!IsLegalHumanMove()) return 0;
  MoveRecord& m0 = m_move[0];
  const int player = PlayerToMove();
  const int kind = m_match.KindOf(player);
  int last = 0;
  while (last < 4 && m_move[last + 1].inUse) ++last;
  // Recording stops for the log and the history together, so that they
  // keep describing the same moves.
  if (!m_bFreeGame && (!m_history.HasRoomForMove() || m_moveLog.IsStopped())) {
    m_history.Stop();
    m_moveLog.Stop();
  }
  for (int k = 1; k <= last; ++k) {
    MoveRecord& step = m_move[k];
    if (!m_bFreeGame) m_match.m_diceRoll.UseDie(step.die, &step);
    m0.stepNo += 1;
    step.playerKind = kind;
    step.stepNo = m0.stepNo;
    step.hit = k == last ? m0.hit : 0;
    if (!m_bFreeGame) m_moveLog.AppendStep(step);
  }
  return 1;
}

int CBackGammonGame::PipCount(int player) {
  if (player == 2) MirrorPosition();
  BoardPoints position;
  GetEnginePosition(position);
  if (player == 2) MirrorPosition();
  int pips = 0;
  for (int i = 0; i <= 24; ++i) {
    if (position.points[i].owner == 1) pips += position.points[i].count * (25 - i);
  }
  return pips;
}

void CBackGammonGame::ComputeReachableCells(MoveRecord (&out)[9]) {
  const CDiceRoll& roll = m_match.m_diceRoll;
  const int player = PlayerToMove();
  const int direction = roll.Direction();
  int dice[4] = {};
  int n = 0;
  for (int i = 0; i < roll.DiceInUse(); ++i) {
    if (!roll.m_dice[i].used && roll.m_dice[i].value != 0) dice[n++] = roll.m_dice[i].value;
  }
  const MoveRecord& m0 = m_move[0];
  // The dice that the checkers still on the bar need are left out.
  const int skip = m0.fromCol == kBar && MoverBarCount() > 0 && n >= 2 ? std::min(MoverBarCount(), n - 1) : 0;
  int written = 0;
  // Returns false when the engine refuses the pass's first die.
  const auto pass = [&](int begin, int end, int stepBy) {
    int row = m0.fromCol == kBar ? 1 - m0.fromRow : m0.fromRow;
    int col = m0.fromCol;
    for (int i = begin; i != end; i += stepBy) {
      const int v = dice[i];
      const bool firstIndex = i == begin;
      if (firstIndex && !IsStepLegalFrom(row, col, v)) return false;
      int toRow = row;
      int t = col + v * direction * (row == 1 ? -1 : 1);
      if (t > kTray) t = kTray;
      if (t < 0) {
        t = -t - 1;
        toRow = 1 - row;
      }
      const GridCell& target = m_board.cells[toRow][t];
      const bool opposing = target.count > 0 && target.owner != player;
      if (opposing && target.count >= 2) return true;
      if (t >= 12 && !CanBearOff(player, col, v)) return true;
      if (t == 12) t = kTray;
      if (written < 9) {
        out[written++] = MoveRecord{col, t, row, toRow, firstIndex ? v : 0, 0, 1, 0, 0};
      }
      if (opposing) return true;  // a hit may end a chain, not pass through it
      row = toRow;
      col = t;
    }
    return true;
  };
  pass(skip, n, 1);
  pass(n - 1 - skip, -1, -1);
}
