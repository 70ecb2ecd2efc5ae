// The headless match runner: whole games and matches between the computer
// players, every turn checked against the rules engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/search.h"
#include "tests/common/test_weights.h"
#include "tools/matchrun/players.h"
#include "tools/matchrun/position.h"
#include "tools/matchrun/runner.h"

namespace {

// Registered while globals are initialised, so the weights are set up before the first test.
// GoogleTest takes ownership and deletes the object.
const ::testing::Environment* const kTestWeights =
    ::testing::AddGlobalTestEnvironment(new testweights::TestWeightsEnvironment);

// A name that does not parse is recorded as a failure, but the player is still returned, because a
// function with a result cannot use ASSERT.
matchrun::SeatedPlayer Player(const std::string& text) {
  matchrun::SeatedPlayer p;
  EXPECT_TRUE(matchrun::ParsePlayer(text, &p)) << text;
  return p;
}

// The turn is one of the rules engine's longest turns for the dice, with the
// larger die where only one die can be played and the larger can be.
void CheckTurn(const matchrun::TurnInfo& turn, std::string& fault) {
  // Shared by all calls because it is static, so this check must not run on two threads at once.
  static MoveList list;
  EngineBoard board;
  // Moves are listed and applied for side +1 whoever is playing, so both boards have to be given
  // as the mover sees them.
  BoardFromPoints(turn.before, board);
  EngineBoard after;
  BoardFromPoints(turn.after, after);
  EngineDice dice{};
  dice[0] = static_cast<std::int8_t>(turn.d0);
  dice[1] = static_cast<std::int8_t>(turn.d1);
  // A double is played four times: 3-3 becomes 3, 3, 3, 3, while 3-5 stays 3, 5, 0, 0.
  if (turn.d0 == turn.d1) dice[2] = dice[3] = dice[0];
  ListLegalMoves(board, list, +1, dice);
  if (list.count == 0) {
    if (!(after == board)) fault = "moved without a legal turn";
    return;
  }
  const int larger = std::max(turn.d0, turn.d1);
  bool largerPlayable = false;
  for (int i = 0; i < list.count; ++i) largerPlayable |= list.candidates[i].steps[0].die == larger;
  // Applies when a turn is one step long, the dice differ and the larger can be played. With 6-2
  // and room for either die but not both, candidates that play the 2 are then skipped below.
  const bool onlyLarger = list.maxSteps == 1 && turn.d0 != turn.d1 && largerPlayable;
  for (int i = 0; i < list.count; ++i) {
    const MoveCandidate& c = list.candidates[i];
    if (onlyLarger && c.steps[0].die != larger) continue;
    // ApplyCandidate changes the board it is given, so each candidate starts from a fresh copy.
    EngineBoard played = board;
    ApplyCandidate(played, c, +1);
    // Positions are compared, not steps, so it does not matter in which order the player used the
    // dice.
    if (played == after) return;
  }
  fault = "the position after the turn is not one the rules allow";
}

struct RunCase {
  const char* a;
  const char* b;
  int units;
  // Zero means that a unit is a single game; otherwise it is a match to this many points.
  int matchLength;
};

// GoogleTest finds this by its name and uses it to show the parameter in its output.
void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.a << " vs " << c.b;
  if (c.matchLength > 0) *os << ", matches to " << c.matchLength;
}

class MatchRunGames : public ::testing::TestWithParam<RunCase> {};

TEST_P(MatchRunGames, EveryTurnLegalEveryGameFinished) {
  const RunCase& c = GetParam();
  matchrun::RunConfig cfg;
  cfg.a = Player(c.a);
  cfg.b = Player(c.b);
  cfg.units = c.units;
  cfg.matchLength = c.matchLength;
  cfg.seed = 9;
  long turns = 0;
  std::string fault;
  const matchrun::TurnObserver check = [&](const matchrun::TurnInfo& turn) {
    ++turns;
    // Keeps the first fault, as later turns would otherwise overwrite it.
    if (fault.empty()) CheckTurn(turn, fault);
  };
  for (int unit = 0; unit < cfg.units; ++unit) {
    const long turnsBefore = turns;
    const matchrun::UnitResult r = matchrun::PlayUnit(cfg, unit, check);
    ASSERT_EQ(fault, "") << "unit " << unit;
    ASSERT_EQ(r.illegal, 0) << "unit " << unit;
    ASSERT_GE(r.games, 1);
    EXPECT_EQ(r.aWins + r.bWins, r.games);
    // The observer must have been called once for each turn the runner counted.
    EXPECT_EQ(r.turns, turns - turnsBefore);
    if (c.matchLength == 0) {
      EXPECT_EQ(r.games, 1);
      // A single game is worth 1, 2 or 3 points, negative when b wins, and cannot be drawn. A
      // match counts as 1 or -1 whatever its games were worth.
      EXPECT_TRUE(r.aPoints != 0 && std::abs(r.aPoints) <= 3) << r.aPoints;
    } else {
      EXPECT_TRUE(r.aPoints == 1 || r.aPoints == -1) << r.aPoints;
    }
  }
}

// The numbers are units and match length: "level:0" against "neural" with 4, 3 plays four matches
// to 3 points.
INSTANTIATE_TEST_SUITE_P(
    Players, MatchRunGames,
    ::testing::Values(RunCase{"classic:0", "level:0", 100, 0}, RunCase{"classic:0", "classic:1", 16, 0},
                      RunCase{"level:1", "level:0", 16, 0}, RunCase{"level:0", "neural", 20, 0},
                      RunCase{"neural", "classic:0", 16, 0}, RunCase{"level:1", "neural", 10, 0},
                      RunCase{"level:0", "neural", 4, 3}, RunCase{"classic:0", "level:1", 4, 3},
                      RunCase{"neural", "level:0", 4, 5}));

// Two games of a pair see the same dice with the seats swapped: one player
// against itself scores nothing over a pair.
TEST(MatchRun, APairOnTheSameDiceCancelsForEqualPlayers) {
  matchrun::RunConfig cfg;
  // The points cancel if both names play alike, so this also ties level:4 to the neural player.
  cfg.a = Player("level:4");
  cfg.b = Player("neural");
  for (int pair = 0; pair < 3; ++pair) {
    // Units 0 and 1 form the first pair, 2 and 3 the next; the odd unit has the seats swapped.
    const matchrun::UnitResult first = matchrun::PlayUnit(cfg, 2 * pair);
    const matchrun::UnitResult second = matchrun::PlayUnit(cfg, 2 * pair + 1);
    EXPECT_EQ(first.aPoints, -second.aPoints) << "pair " << pair;
    EXPECT_EQ(first.turns, second.turns) << "pair " << pair;
  }
}

TEST(MatchRun, WorkersReturnEveryUnit) {
  matchrun::RunConfig cfg;
  cfg.a = Player("neural");
  cfg.b = Player("classic:0");
  cfg.units = 6;
  cfg.workers = 3;
  cfg.progress = false;
  const matchrun::Summary s = matchrun::Run(cfg);
  // The same units played in order on this thread, as the measure for the workers: results must
  // not depend on which worker played a unit or when it finished.
  matchrun::Summary sequential;
  for (int unit = 0; unit < cfg.units; ++unit) sequential.Add(matchrun::PlayUnit(cfg, unit));
  EXPECT_EQ(s.units, 6);
  EXPECT_EQ(s.games, sequential.games);
  EXPECT_EQ(s.turns, sequential.turns);
  EXPECT_DOUBLE_EQ(s.points.Mean(), sequential.points.Mean());
  EXPECT_DOUBLE_EQ(s.points.StdError(), sequential.points.StdError());
}

TEST(PairedMean, StandardErrorOverPairs) {
  matchrun::PairedMean m;
  const int values[] = {2, 0, -1, 1, 1, 1, 0, -2};  // pair means 1, 0, 1, -1
  for (int unit = 0; unit < 8; ++unit) m.Add(unit, values[unit]);
  // The pair means add up to 1, and 1 over 4 pairs is 0.25. Their squared distances from it add up
  // to 2.75, and dividing by 3 gives the 11/12 used below.
  EXPECT_DOUBLE_EQ(m.Mean(), 0.25);
  // Sample variance of the pair means 11/12, over 4 pairs.
  EXPECT_NEAR(m.StdError(), std::sqrt(11.0 / 12.0 / 4.0), 1e-12);
}

TEST(ParsePlayer, Names) {
  // Levels run up to 5 and names are case-sensitive. "level:12" must be refused as a whole and not
  // read as level 1.
  const struct {
    const char* text;
    bool ok;
    matchrun::SeatedPlayer::Kind kind;
    int value;
  } cases[] = {
      {"level:0", true, matchrun::SeatedPlayer::Level, 0},
      {"level:5", true, matchrun::SeatedPlayer::Level, 5},
      {"classic:4", true, matchrun::SeatedPlayer::ClassicRow, 4},
      {"neural", true, matchrun::SeatedPlayer::Neural, 0},
      {"level:6", false, {}, 0},
      {"level:", false, {}, 0},
      {"level:12", false, {}, 0},
      {"classic:-1", false, {}, 0},
      {"Neural", false, {}, 0},
      {"", false, {}, 0},
  };
  for (const auto& c : cases) {
    matchrun::SeatedPlayer p;
    EXPECT_EQ(matchrun::ParsePlayer(c.text, &p), c.ok) << c.text;
    // A refused text promises nothing about the player's fields, so they are not looked at.
    if (!c.ok) continue;
    EXPECT_EQ(p.kind, c.kind) << c.text;
    EXPECT_EQ(p.value, c.value) << c.text;
    // The name has to come back exactly as it was typed.
    EXPECT_EQ(p.Name(), c.text);
  }
}

}  // namespace
