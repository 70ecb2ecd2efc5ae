// The board's own rules for the human's moves against the rules engine's
// list of legal turns, over random positions and rolls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/crt/crt.h"
#include "tests/game/legal_turns.h"

namespace {

using gametest::GameFixture;
using gametest::LegalTurns;
using gametest::Stack;

int Rand(int n) { return crt::rand() % n; }

// 15 checkers a side spread at random; in the bear-off phase the side to
// move keeps its checkers in or near its home board.
std::vector<Stack> RandomPosition(int mover, bool bearOff) {
  int owner[26] = {};
  int count[26] = {};
  for (int p = 1; p <= 2; ++p) {
    int left = 15 - (bearOff && p == mover ? Rand(8) : Rand(3));
    while (left > 0) {
      int point;
      if (Rand(12) == 0) {
        point = p == 1 ? 0 : 25;
      } else if (bearOff && p == mover) {
        const int depth = Rand(10) == 0 ? 6 + Rand(4) : Rand(6);
        point = p == 1 ? 24 - depth : 1 + depth;
      } else {
        point = 1 + Rand(24);
      }
      if (point != 0 && point != 25 && count[point] > 0 && owner[point] != p) continue;
      owner[point] = p;
      count[point] += 1;
      left -= 1;
    }
  }
  std::vector<Stack> stacks;
  for (int i = 0; i < 26; ++i)
    if (count[i] > 0) stacks.push_back({i, owner[i], count[i]});
  return stacks;
}

int FixturePoint(int player, int to) { return to > 24 || to < 1 ? (player == 1 ? 26 : -1) : to; }

// Whether some legal turn carries a checker from `from` to `to` with `dice`
// of its steps (the engine lists each set of steps once, in an order of its
// own, so the checker's steps may stand anywhere in the turn, in order).
bool SomeTurnCarries(const LegalTurns& legal, int player, int from, int to, int dice) {
  for (const MoveCandidate& c : legal.turns) {
    for (int first = 0; first < c.stepCount; ++first) {
      if (c.steps[first].from != from) continue;
      int at = c.steps[first].to;
      int used = 1;
      for (int i = first + 1; i < c.stepCount && used < dice; ++i) {
        if (c.steps[i].from == at) {
          at = c.steps[i].to;
          ++used;
        }
      }
      if (used == dice && FixturePoint(player, at) == to) return true;
    }
  }
  return false;
}

struct Trial {
  int player;
  int face0, face1;
  std::vector<Stack> stacks;
};

std::string Describe(const Trial& t) {
  std::string s = "player " + std::to_string(t.player) + " rolls " + std::to_string(t.face0) + "-" +
                  std::to_string(t.face1) + ":";
  for (const Stack& st : t.stacks)
    s += " " + std::to_string(st.point) + "/" + std::to_string(st.owner) + "x" + std::to_string(st.count);
  return s;
}

std::vector<Trial> RandomTrials(int n) {
  crt::srand(31337);
  std::vector<Trial> trials;
  for (int i = 0; i < n; ++i) {
    Trial t;
    t.player = 1 + Rand(2);
    t.face0 = 1 + Rand(6);
    t.face1 = Rand(5) == 0 ? t.face0 : 1 + Rand(6);
    t.stacks = RandomPosition(t.player, i % 2 == 1);
    trials.push_back(t);
  }
  return trials;
}

class RulesAgainstEngine : public ::testing::Test {
 protected:
  void SetUpTrial(GameFixture& f, const Trial& t, LegalTurns& legal) {
    f.SetPosition(t.stacks);
    legal = gametest::ListTurns(f.game(), t.player, t.face0, t.face1);
    f.Roll(t.player, t.face0, t.face1, legal.playable, legal.forced);
  }
};

TEST_F(RulesAgainstEngine, EveryAcceptedMoveIsPartOfALegalTurn) {
  auto f = std::make_unique<GameFixture>();
  auto scratch = std::make_unique<GameFixture>();
  int accepted = 0;
  for (const Trial& t : RandomTrials(300)) {
    LegalTurns legal;
    SetUpTrial(*f, t, legal);
    for (int from = 0; from <= 25; ++from) {
      if (from == (t.player == 1 ? 25 : 0)) continue;  // the other side's bar
      for (int to = -1; to <= 26; ++to) {
        if (to == 0 || to == 25 || to == (t.player == 1 ? -1 : 26)) continue;
        gametest::CopyPlayState(f->game(), scratch->game());
        if (!scratch->DragPoints(from, to)) continue;
        ++accepted;
        const int dice = scratch->game().m_match.m_diceRoll.m_nUsed;
        EXPECT_TRUE(SomeTurnCarries(legal, t.player, from, to, dice))
            << Describe(t) << " accepted " << from << " -> " << to << " over " << dice << " dice";
      }
    }
  }
  EXPECT_GT(accepted, 1000);
}

TEST_F(RulesAgainstEngine, EveryLegalTurnCanBeEnteredStepByStep) {
  auto f = std::make_unique<GameFixture>();
  auto scratch = std::make_unique<GameFixture>();
  int entered = 0;
  for (const Trial& t : RandomTrials(300)) {
    LegalTurns legal;
    SetUpTrial(*f, t, legal);
    const int limit = std::min<int>(legal.turns.size(), 12);
    for (int i = 0; i < limit; ++i) {
      const MoveCandidate& turn = legal.turns[i * legal.turns.size() / limit];
      const std::vector<MoveStep> order = gametest::EnterableOrder(f->game(), turn, *scratch);
      EXPECT_FALSE(order.empty()) << Describe(t) << " turn " << i;
      if (!order.empty()) ++entered;
    }
  }
  EXPECT_GT(entered, 500);
}

// A human who drags checkers at random, one accepted move after another, is
// never left with dice that no move can use before the turn is complete, and
// plays as many dice as the engine says the roll allows.
TEST_F(RulesAgainstEngine, RandomDragsAlwaysCompleteTheTurn) {
  auto f = std::make_unique<GameFixture>();
  auto scratch = std::make_unique<GameFixture>();
  int turns = 0;
  for (const Trial& t : RandomTrials(200)) {
    LegalTurns legal;
    SetUpTrial(*f, t, legal);
    CDiceRoll& roll = f->game().m_match.m_diceRoll;
    for (int guard = 0; guard < 8 && !roll.IsAllUsed(); ++guard) {
      std::vector<std::pair<int, int>> accepted;
      for (int from = 0; from <= 25; ++from) {
        if (from == (t.player == 1 ? 25 : 0)) continue;
        for (int to = -1; to <= 26; ++to) {
          if (to == 0 || to == 25 || to == (t.player == 1 ? -1 : 26)) continue;
          gametest::CopyPlayState(f->game(), scratch->game());
          if (scratch->DragPoints(from, to)) accepted.emplace_back(from, to);
        }
      }
      if (accepted.empty()) break;
      const auto [from, to] = accepted[crt::rand() % accepted.size()];
      ASSERT_TRUE(f->DragPoints(from, to));
    }
    EXPECT_TRUE(roll.IsAllUsed()) << Describe(t) << ": stuck with " << roll.m_nUsed << " of "
                                  << roll.m_nPlayable << " dice played";
    EXPECT_EQ(f->CheckersOf(1), 15);
    EXPECT_EQ(f->CheckersOf(2), 15);
    ++turns;
  }
  EXPECT_EQ(turns, 200);
}

// The cells listed for the legal-move badges of a picked-up checker are cells
// where putting it down stands.
TEST_F(RulesAgainstEngine, BadgeCellsAcceptTheCheckerDroppedThere) {
  auto f = std::make_unique<GameFixture>();
  auto scratch = std::make_unique<GameFixture>();
  int badges = 0;
  for (const Trial& t : RandomTrials(200)) {
    LegalTurns legal;
    SetUpTrial(*f, t, legal);
    const CBackGammonGame& g = f->game();
    const int barRow = t.player == 1 ? 0 : 1;
    const bool onBar = g.m_board.cells[barRow][kBarColumn].count > 0;
    for (int row = 0; row < kGridRows; ++row) {
      for (int col = 0; col <= kBarColumn; ++col) {
        const GridCell& cell = g.m_board.cells[row][col];
        if (cell.count == 0 || cell.owner != t.player || onBar != (col == kBarColumn)) continue;
        gametest::CopyPlayState(g, scratch->game());
        CBackGammonGame& s = scratch->game();
        s.m_move[0] = MoveRecord{col, 0, row, 0, 0, 0, 0, 1, 0};
        s.m_sprite.m_nOwner = t.player;
        s.m_board.cells[row][col].count -= 1;
        MoveRecord out[9] = {};
        s.ComputeReachableCells(out);
        for (int i = 0; i < 9 && out[i].inUse; ++i) {
          gametest::CopyPlayState(g, s);
          ++badges;
          EXPECT_TRUE(scratch->Drag(row, col, out[i].toRow, out[i].toCol))
              << Describe(t) << " badge from row " << row << " column " << col << " to row "
              << out[i].toRow << " column " << out[i].toCol;
        }
      }
    }
  }
  EXPECT_GT(badges, 500);
}

}  // namespace
