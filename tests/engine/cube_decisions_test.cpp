// The computer's double and take: who answers by level, the classic rules on
// the match score and the win chance, and the race take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "engine/cube_decisions.h"
#include "engine/engine.h"
#include "engine/evaluation.h"
#include "engine/move_choice.h"
#include "engine/neural_adapter.h"
#include "platform/crt/crt.h"
#include "tests/engine/test_positions.h"

namespace {

using testpos::ToPoints;

// Sets the generator so that its next draw is `value` (0..32767).
void ForceNextDraw(int value) {
  // The generator steps by state * 214013 + 2531011 mod 2^32, and a draw is taken from bits 16 to
  // 30 of the new state.
  constexpr std::uint32_t kMultiplier = 214013u;
  constexpr std::uint32_t kIncrement = 2531011u;
  std::uint32_t inverse = kMultiplier;  // Newton's iteration for the inverse mod 2^32
  // An odd number is its own inverse in the lowest 3 bits, and each round doubles the correct
  // bits: 6, 12, 24, 48. Five rounds therefore cover all 32.
  for (int i = 0; i < 5; ++i) inverse *= 2u - kMultiplier * inverse;
  const std::uint32_t next = static_cast<std::uint32_t>(value) << 16;
  // Solves the step backwards: the state set here is the one whose successor is `next`, so the
  // coming draw yields `value`.
  crt::SetRandState((next - kIncrement) * inverse);
}

bool GameGoesOn(const EngineBoard& b) {
  bool one = false, two = false;
  for (int i = 0; i < 26; ++i) {
    one |= b[i] > 0;
    two |= b[i] < 0;
  }
  return one && two;
}

// Positions with contact, spread over the win chances.
const std::vector<EngineBoard>& ContactPositions() {
  // Built once, on first use, from a fixed seed, so all tests see the same positions in the same
  // order. Random boards are thrown away until 600 have checkers on both sides and are no race.
  static const std::vector<EngineBoard> positions = [] {
    std::mt19937 rng(2024);
    std::vector<EngineBoard> out;
    while (out.size() < 600) {
      const EngineBoard b = testpos::RandomPosition(rng);
      if (GameGoesOn(b) && IsRace(b) == 0) out.push_back(b);
    }
    return out;
  }();
  return positions;
}

// Races: player 1 (positive) on 13..24, player 2 on 1..12, some borne off.
const std::vector<EngineBoard>& RacePositions() {
  static const std::vector<EngineBoard> positions = [] {
    std::mt19937 rng(77);
    std::vector<EngineBoard> out;
    for (int n = 0; n < 120; ++n) {
      EngineBoard b{};
      // At least three checkers a side, so neither side has finished. Player 1 moves up from 13 or
      // higher and player 2 down from 12 or lower, so they can never meet.
      const int mine = std::uniform_int_distribution<int>(3, 15)(rng);
      const int theirs = std::uniform_int_distribution<int>(3, 15)(rng);
      for (int k = 0; k < mine; ++k) ++b[std::uniform_int_distribution<int>(13, 24)(rng)];
      for (int k = 0; k < theirs; ++k) --b[std::uniform_int_distribution<int>(1, 12)(rng)];
      out.push_back(b);
    }
    return out;
  }();
  return positions;
}

int OwnWinChance(const EngineBoard& b) { return EvaluateWinChance(b, +1, 2); }
int DoublerWinChance(const EngineBoard& b) { return EvaluateWinChance(b, -1, 2); }

TEST(CubeShareAtLevel, LevelThreeHandsEverythingOver) {
  const struct {
    // Levels outside 0..5, here -1 and 8, get the full share too.
    int level, share;
  } cases[] = {{0, 0}, {1, 0}, {2, 35}, {3, 100}, {4, 100}, {5, 100}, {-1, 100}, {8, 100}};
  for (const auto& c : cases) EXPECT_EQ(CubeShareAtLevel(c.level), c.share) << "level " << c.level;
}

enum class Answer { ByWinChance, Always, Never };

struct DoubleCase {
  int ownAway, oppAway, cube;
  Answer answer;
};

TEST(DecideDouble, MatchScoreThenWinChance) {
  // Two tests on the score come before the win chance. In {3, 2, 2} the opponent needs 2 and the
  // cube is worth 2, so doubling costs nothing. In {2, 1, 2} both sides would win the match with
  // this game, and the computer's own need decides: no double.
  const DoubleCase cases[] = {
      {8, 8, 1, Answer::ByWinChance},  // the usual single game
      {5, 5, 4, Answer::ByWinChance},
      {5, 1, 1, Answer::Always},   // the leader wins the match with this game anyway
      {3, 2, 2, Answer::Always},
      {2, 5, 2, Answer::Never},    // winning this game wins the match already
      {1, 5, 1, Answer::Never},
      {2, 1, 2, Answer::Never},
      {1, 1, 1, Answer::Never},
  };
  std::set<int> chances;
  for (const EngineBoard& b : ContactPositions()) chances.insert(OwnWinChance(b));
  // The window is 69 to 88. Without positions on both sides of each edge, a limit that is off by
  // one would pass unnoticed.
  for (int edge : {68, 69, 88, 89}) ASSERT_TRUE(chances.count(edge)) << "no position with " << edge;

  // The expected answer does not use the level, so the classic rule must give the same result at
  // each of these.
  for (int level : {0, 1, 4}) {
    SetEngineLevel(level);
    for (const DoubleCase& c : cases) {
      for (const EngineBoard& b : ContactPositions()) {
        const int w = OwnWinChance(b);
        const int want = c.answer == Answer::Always ? 1
                         : c.answer == Answer::Never ? 0
                                                     : (w > 68 && w <= 88 ? 1 : 0);
        const std::uint32_t state = crt::GetRandState();
        ASSERT_EQ(DecideDouble(ToPoints(b), c.ownAway, c.oppAway, c.cube), want)
            << "away " << c.ownAway << "/" << c.oppAway << " cube " << c.cube << " w " << w;
        ASSERT_EQ(crt::GetRandState(), state) << "the classic double draws nothing";
      }
    }
  }
}

// The doubler's win chance against a threshold drawn anew for every take:
// six values per level, from the draw's lowest sixth to its highest.
TEST(DecideTake, ThresholdByLevelAndDraw) {
  // Each entry is 68 + k * (5 - level), with k falling from 3 to -2 across the sixths. Level 0
  // thus runs from 68 + 15 = 83 down to 68 - 10 = 58, and level 5 stays at 68 whatever is drawn.
  const int thresholds[6][6] = {
      {83, 78, 73, 68, 63, 58}, {80, 76, 72, 68, 64, 60}, {77, 74, 71, 68, 65, 62},
      {74, 72, 70, 68, 66, 64}, {71, 70, 69, 68, 67, 66}, {68, 68, 68, 68, 68, 68},
  };
  for (int level = 0; level <= 5; ++level) {
    SetEngineLevel(level);
    for (int sixth = 0; sixth < 6; ++sixth) {
      // Draws near both ends of each sixth. The division rounds down: 32768 / 6 gives 5461, which
      // still belongs to the first sixth because 6 * 5461 = 32766, so the second one is entered at
      // 5462.
      for (int draw : {sixth * 32768 / 6 + 1, (sixth + 1) * 32768 / 6 - 1}) {
        for (const EngineBoard& b : ContactPositions()) {
          // Forced twice: the first time to learn the state after exactly one draw, the second
          // time for the take itself. Working out the doubler's win chance in between must not
          // draw, or the take would see another number.
          ForceNextDraw(draw);
          crt::rand();
          const std::uint32_t afterOneDraw = crt::GetRandState();
          ForceNextDraw(draw);
          const int want = DoublerWinChance(b) <= thresholds[level][sixth] ? 1 : 0;
          ASSERT_EQ(DecideTake(ToPoints(b), 8, 8, 1), want)
              << "level " << level << " draw " << draw << " w " << DoublerWinChance(b);
          ASSERT_EQ(crt::GetRandState(), afterOneDraw);
        }
      }
    }
  }
}

TEST(DecideTake, TheSamePositionIsTakenAndPassedAtLevelZero) {
  SetEngineLevel(0);
  crt::srand(3);
  int positionsBoth = 0;
  for (const EngineBoard& b : ContactPositions()) {
    std::set<int> answers;
    // The generator runs on between the takes, so each has its own threshold; a set of two means
    // the position was both taken and passed.
    for (int i = 0; i < 60; ++i) answers.insert(DecideTake(ToPoints(b), 8, 8, 1));
    if (answers.size() == 2) ++positionsBoth;
  }
  EXPECT_GT(positionsBoth, 0);
}

TEST(DecideTake, TheDoublerWinningTheMatchIsTakenAboveLevelZero) {
  int passedAtLevelZero = 0;
  for (const EngineBoard& b : ContactPositions()) {
    for (int level = 1; level <= 5; ++level) {
      SetEngineLevel(level);
      const std::uint32_t state = crt::GetRandState();
      // The doubler needs 2 points and the cube is at 2, so passing would lose the match at once
      // and taking risks nothing more.
      EXPECT_EQ(DecideTake(ToPoints(b), 5, 2, 2), 1) << "level " << level;
      const std::uint32_t after = crt::GetRandState();
      crt::SetRandState(state);
      crt::rand();
      EXPECT_EQ(after, crt::GetRandState()) << "one draw, needed or not";
    }
    SetEngineLevel(0);
    passedAtLevelZero += DecideTake(ToPoints(b), 5, 2, 2) == 0 ? 1 : 0;
  }
  EXPECT_GT(passedAtLevelZero, 0) << "level 0 judges the position";
}

// At levels 0 and 1 no draw hands a take over, yet every race goes to the
// neural player; the classic threshold would have answered otherwise.
TEST(ShouldComputerTake, ARaceIsTheNeuralPlayersAtEveryLevel) {
  for (int level : {0, 1, 2, 4}) {
    SetEngineLevel(level);
    crt::srand(11 + level);
    int differs = 0;
    for (const EngineBoard& b : RacePositions()) {
      ASSERT_EQ(IsRace(b), 1);
      const BoardPoints points = ToPoints(b);
      const std::uint32_t state = crt::GetRandState();
      // Draws in the same order as the call under test: first the share, then the threshold. A
      // threshold draw of 0 gives k = 3 and one of 32767 gives k = -2.
      crt::rand();  // the share draw
      const int k = 3 - 6 * crt::rand() / 32768;
      const int classic = DoublerWinChance(b) <= 68 + k * (5 - level) ? 1 : 0;
      const int neural = NeuralShouldTake(points, 8, 8, 1);
      crt::SetRandState(state);
      const int answer = ShouldComputerTake(points, 8, 8, 1);
      ASSERT_EQ(answer, neural) << "level " << level;
      differs += classic != neural ? 1 : 0;
    }
    // If both rules agreed on every race, the test could not tell which of them had answered.
    EXPECT_GT(differs, 0) << "level " << level;
  }
}

// The match-winning take comes before the race hand-off.
TEST(DecideTake, TheMatchWinningTakeComesBeforeTheRace) {
  for (const EngineBoard& b : RacePositions()) {
    const BoardPoints points = ToPoints(b);
    SetEngineLevel(1);
    EXPECT_EQ(DecideTake(points, 5, 2, 2), 1);
    // At level 0 the match-winning rule does not apply, so the same race falls through to the
    // neural player.
    SetEngineLevel(0);
    EXPECT_EQ(DecideTake(points, 5, 2, 2), NeuralShouldTake(points, 5, 2, 2));
  }
}

// Who answers a cube question: the share draw, peeked before the call; the
// neural player's answer is compared where the draw hands it over.
TEST(ShouldComputerDouble, TheShareDrawDecidesWhoAnswers) {
  const auto& positions = ContactPositions();
  for (int level = 0; level <= 5; ++level) {
    SetEngineLevel(level);
    crt::srand(40 + level);
    int neuralCount = 0;
    for (std::size_t i = 0; i < 80; ++i) {
      const BoardPoints points = ToPoints(positions[i]);
      const std::uint32_t state = crt::GetRandState();
      // A remainder of 0 is raised to 1, so r is 1..99. A share of 0 therefore never hands over, a
      // share of 100 does so every time, and 35 does so for remainders 0 to 35.
      const int r = std::max(crt::rand() % 100, 1);
      const bool neural = r <= CubeShareAtLevel(level);
      // The expected answer is computed right after the share draw, so it consumes the same draws
      // as the real call. The state is then rewound, and both the answer and the final state must
      // match.
      const int wantDouble =
          neural ? NeuralShouldDouble(points, 7, 5, 1) : DecideDouble(points, 7, 5, 1);
      const std::uint32_t afterDouble = crt::GetRandState();
      crt::SetRandState(state);
      ASSERT_EQ(ShouldComputerDouble(points, 7, 5, 1), wantDouble) << "level " << level;
      ASSERT_EQ(crt::GetRandState(), afterDouble);

      const int wantTake =
          neural ? NeuralShouldTake(points, 7, 5, 1) : DecideTake(points, 7, 5, 1);
      const std::uint32_t afterTake = crt::GetRandState();
      crt::SetRandState(state);
      ASSERT_EQ(ShouldComputerTake(points, 7, 5, 1), wantTake) << "level " << level;
      ASSERT_EQ(crt::GetRandState(), afterTake);
      neuralCount += neural ? 1 : 0;
    }
    if (level <= 1) {
      EXPECT_EQ(neuralCount, 0);
    }
    if (level >= 3) {
      EXPECT_EQ(neuralCount, 80);
    }
    // Only level 2 mixes the two players, so both must turn up among the 80 positions.
    if (level == 2) {
      EXPECT_GT(neuralCount, 0);
      EXPECT_LT(neuralCount, 80);
    }
  }
}

}  // namespace
