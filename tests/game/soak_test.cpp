// Computer against computer through the game object, many games and
// matches on the virtual clock, checked after every tick of the dice timer:
// 15 checkers a side, the pip counts, each turn's position one the rules
// engine allows for the roll and the one its logged steps give, no history,
// the dice marked, and every game ending with a result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/core/win_user_constants.h"
#include "platform/wnd/window_timers.h"
#include "tests/game/legal_turns.h"
#include "tests/game/turn_flow.h"

namespace {

using flowtest::Settings;
using flowtest::TurnFlow;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kShare = 10;  // of every hundred games, under the sanitizers
#else
constexpr int kShare = 100;
#endif
constexpr int kGameShards = 20;   // 20 x 100 single games
constexpr int kMatchShards = 10;  // 10 x 20 matches
constexpr int kGamesPerShard = 100 * kShare / 100;
constexpr int kMatchesPerShard = 20 * kShare / 100;

// Pips by the board's own layout: player 1 counts 25 - point, player 2 the point, the bar 25.
int Pips(const BoardGrid& grid, int player) {
  int pips = 0;
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 13; ++col) {
      const GridCell& cell = grid.cells[row][col];
      if (cell.count == 0 || cell.owner != player) continue;
      if (col == kBarColumn) {
        pips += 25 * cell.count;
        continue;
      }
      const int point = row == 0 ? 13 + col : 12 - col;
      pips += cell.count * (player == 1 ? 25 - point : point);
    }
  }
  return pips;
}

// A turn's steps played on a position the plain way: hits to the bar,
// targets beyond the board borne off.
BoardPoints Apply(BoardPoints p, int player, const std::vector<MoveStep>& steps) {
  const int other = 3 - player;
  for (const MoveStep& s : steps) {
    PointEntry& from = p.points[s.from];
    from.count -= 1;
    if (from.count == 0) from.owner = 0;
    if (s.to < 1 || s.to > 24) continue;
    PointEntry& to = p.points[s.to];
    if (to.owner == other) {
      PointEntry& bar = p.points[other == 1 ? 0 : 25];
      bar.owner = other;
      bar.count += to.count;
      to.count = 0;
    }
    to.owner = player;
    to.count += 1;
  }
  return p;
}

bool SamePosition(const BoardPoints& a, const BoardPoints& b) {
  for (int i = 0; i < 26; ++i) {
    if (a.points[i].count != b.points[i].count) return false;
    if (a.points[i].count != 0 && a.points[i].owner != b.points[i].owner) return false;
  }
  return true;
}

// The engine point of a logged record's cell for the player who played it.
int PointOf(int player, int row, int col) {
  if (col == kBarColumn) return player == 1 ? 0 : 25;
  if (col == kTrayColumn) return player == 1 ? 25 : 0;
  return row == 0 ? 13 + col : 12 - col;
}

class Soak {
 public:
  explicit Soak(TurnFlow& f) : f_(f), g_(f.game()) { Remember(); }

  // Run after every tick; counts what does not hold.
  void Check() {
    const CMoveLog& log = g_.m_moveLog;
    for (int p = 1; p <= 2; ++p) {
      if (gametest::CountCheckers(g_, p) != 15) Fail("checkers of player " + std::to_string(p));
      if (g_.PipCount(p) != Pips(g_.m_board, p)) Fail("pips of player " + std::to_string(p));
    }
    if (g_.m_history.m_nCurrent != 0 || g_.m_history.m_nLastMove != 0) Fail("history entries");
    const bool sameGame = gameStarts_ == starts_ && log.curRoll >= roll_;
    if (sameGame && log.curRoll == roll_ + 1) CheckTurn();
    Remember();
  }
  void CountStart() { ++starts_; }
  // Games ended: each one scored.
  int Games() const { return starts_; }
  int Turns() const { return turns_; }
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  // The roll that landed since the last tick: the logged steps lead from
  // the position before to the one now, and the rules engine lists it.
  void CheckTurn() {
    ++turns_;
    const CMoveLog& log = g_.m_moveLog;
    const int r = log.curRoll;
    const CDiceRoll& roll = g_.m_match.m_diceRoll;
    const int player = 3 - roll.m_nPlayer;  // the turn has passed already
    if (roll.m_nPlayer == 0 || log.dice[r][0] != roll.m_dice[1].value || log.dice[r][1] != roll.m_dice[0].value)
      Fail("logged dice");
    if (log.movesDone[r] != log.movesInRoll[r] || roll.m_nUsed != roll.m_nPlayable || roll.m_nPlayable != log.movesInRoll[r])
      Fail("steps of the roll");
    for (int i = 0; i < roll.DiceInUse(); ++i) {
      if (!roll.m_dice[i].used) Fail("a die left unmarked");
    }
    std::vector<MoveStep> steps;
    for (int i = move_; i < log.curMove; ++i) {
      const MoveRecord& m = log.moves[i];
      if (m.die <= 0 || m.playerKind != 2 || m.stepNo != 1) Fail("a logged record");
      MoveStep s{};
      s.from = static_cast<std::int8_t>(PointOf(player, m.fromRow, m.fromCol));
      s.to = static_cast<std::int8_t>(m.toCol == kTrayColumn ? (player == 1 ? 26 : -1) : PointOf(player, m.toRow, m.toCol));
      steps.push_back(s);
    }
    BoardPoints now{};
    GetEnginePosition(g_.m_board, now);
    if (!SamePosition(Apply(before_, player, steps), now)) Fail("the board and the logged steps");
    gametest::GameFixture& scratch = Scratch();
    scratch.game().m_board = board_;
    const gametest::LegalTurns legal = gametest::ListTurns(scratch.game(), player, log.dice[r][0], log.dice[r][1]);
    if (legal.playable != log.movesInRoll[r]) Fail("the playable count");
    bool listed = legal.turns.empty() && steps.empty();
    for (const MoveCandidate& c : legal.turns) {
      std::vector<MoveStep> turn(c.steps, c.steps + c.stepCount);
      for (MoveStep& s : turn) {
        if (s.to < 1 || s.to > 24) s.to = player == 1 ? 26 : -1;
      }
      listed |= SamePosition(Apply(before_, player, turn), now);
    }
    if (!listed) Fail("a turn the rules do not list");
  }

  void Remember() {
    roll_ = g_.m_moveLog.curRoll;
    move_ = g_.m_moveLog.curMove;
    board_ = g_.m_board;
    GetEnginePosition(board_, before_);
    gameStarts_ = starts_;
  }

  gametest::GameFixture& Scratch() {
    if (!scratch_) scratch_ = std::make_unique<gametest::GameFixture>();
    return *scratch_;
  }

  void Fail(const std::string& what) {
    if (problems_.size() < 20) problems_.push_back(what + " at roll " + std::to_string(g_.m_moveLog.curRoll));
  }

  TurnFlow& f_;
  CBackGammonGame& g_;
  std::unique_ptr<gametest::GameFixture> scratch_;
  int roll_ = 0, move_ = 0, starts_ = 0, gameStarts_ = 0, turns_ = 0;
  BoardGrid board_{};
  BoardPoints before_{};
  std::vector<std::string> problems_;
};

// One game or match from the clock's start to its end, checked tick by tick.
void PlayAndCheck(TurnFlow& f, Soak& soak) {
  CBackGammonGame& g = f.game();
  f.host.answer = [](const std::string&, UINT) { return IDOK; };
  int games = g.m_match.m_nScore[1] + g.m_match.m_nScore[2];
  f.Gesture();
  wnd::RunVirtualTimersUntil(
      [&] {
        // A new game of the match began inside the tick: its log starts afresh.
        const int scored = g.m_match.m_nScore[1] + g.m_match.m_nScore[2];
        if (scored != games) {
          games = scored;
          soak.CountStart();
        }
        soak.Check();
        return !f.TimerRunning();
      },
      0x7FFFFFFF);
}

class SoakGames : public ::testing::TestWithParam<int> {};

TEST_P(SoakGames, ComputerAgainstComputer) {
  const int shard = GetParam();
  int turns = 0;
  for (int i = 0; i < kGamesPerShard; ++i) {
    const int n = shard * kGamesPerShard + i;
    SCOPED_TRACE(testing::Message() << "game " << n);
    TurnFlow f(Settings{{"Automatic Doubling", n % 3 == 0 ? "1" : "0"}, {"ComputerSpeed", std::to_string(n % 41)}},
               20000000u + 104729u * static_cast<DWORD>(n));
    f.SetPlayers(3, 2, 2);
    CBackGammonGame& g = f.game();
    g.m_nComputerLevel = n % 5;
    g.NewGame();
    Soak soak(f);
    PlayAndCheck(f, soak);
    for (const std::string& p : soak.Problems()) ADD_FAILURE() << p;
    // Ended with a result: the winner's points are the result times the cube.
    ASSERT_EQ(g.m_match.m_bGameOver, 1);
    const int w = g.m_match.m_nWinner;
    ASSERT_TRUE(w == 1 || w == 2);
    BoardPoints end{};
    GetEnginePosition(g.m_board, end);
    const int result = GetGameResult(end);
    EXPECT_GE(result, 1);
    EXPECT_EQ(g.m_match.m_nScore[w], result * g.m_match.m_nCubeValue);
    EXPECT_EQ(g.m_board.cells[w == 1 ? 0 : 1][kTrayColumn].count, 15);
    EXPECT_FALSE(f.TimerRunning());
    turns += soak.Turns();
  }
  EXPECT_GT(turns, 20 * kGamesPerShard);
  RecordProperty("turns", turns);
}

INSTANTIATE_TEST_SUITE_P(Shards, SoakGames, ::testing::Range(0, kGameShards));

class SoakMatches : public ::testing::TestWithParam<int> {};

TEST_P(SoakMatches, ComputerAgainstComputer) {
  const int shard = GetParam();
  int games = 0, turns = 0;
  for (int i = 0; i < kMatchesPerShard; ++i) {
    const int n = shard * kMatchesPerShard + i;
    SCOPED_TRACE(testing::Message() << "match " << n);
    TurnFlow f(Settings{{"Automatic Doubling", "1"}, {"Crawford Rule", n % 2 == 0 ? "1" : "0"}, {"ComputerSpeed", "1"}},
               90000000u + 15485863u * static_cast<DWORD>(n));
    f.SetPlayers(3, 2, 2);
    CBackGammonGame& g = f.game();
    g.m_nComputerLevel = n % 5;
    g.m_bIsPointGame = 1;
    g.m_nTotalGamePoints = 3 + 2 * (n % 3);
    g.NewMatch();
    Soak soak(f);
    PlayAndCheck(f, soak);
    for (const std::string& p : soak.Problems()) ADD_FAILURE() << p;
    EXPECT_EQ(g.m_match.m_bMatchOver, 1);
    EXPECT_EQ(g.m_match.m_bMatchInProgress, 0);
    EXPECT_GE(g.m_match.LeadScore(), g.m_nTotalGamePoints);
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].caption, "End of session.");
    games += soak.Games();
    turns += soak.Turns();
  }
  RecordProperty("games", games);
  RecordProperty("turns", turns);
}

INSTANTIATE_TEST_SUITE_P(Shards, SoakMatches, ::testing::Range(0, kMatchShards));

}  // namespace
