#include "tools/train/self_play.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "neural/guru_action.h"
#include "neural/guru_inputs.h"
#include "neural/guru_records.h"
#include "tools/train/strength_check.h"
#include "tools/train/train_net.h"

namespace {

// Plays n training games on one thread, as the trainer does.
void Train(train::TrainNet& model, int games, std::uint64_t seed, bool expectedTargets = false,
           float lambda = 0.0f) {
  auto policy = std::make_unique<GuruNetwork>();
  train::TrainingGame game;
  game.set_expected_targets(expectedTargets);
  game.set_lambda(lambda);
  for (int g = 0; g < games; ++g) {
    model.SnapshotTo(*policy);
    game.Start(seed * 1000 + g);
    auto step = [&](const GuruInputs& in, const train::Outputs& target) {
      for (float t : target) ASSERT_TRUE(t >= 0.0f && t <= 1.0f);
      model.Step(in, target, {0.1f, 0.03f});
    };
    while (game.PlayPly(*policy, step)) {
    }
    ASSERT_GE(game.winner(), 0);
    ASSERT_GE(game.result(), 1);
    ASSERT_LE(game.result(), 3);
  }
}

TEST(SelfPlay, AShortRunBeatsItsUntrainedSelf) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a few hundred games take minutes under the sanitizers; the plain build runs this";
#endif
  for (float lambda : {0.0f, 0.4f}) {
    SCOPED_TRACE(lambda);
    train::TrainNet untrained, trained;
    untrained.Randomize(42);
    trained.Randomize(42);
    Train(trained, 200, 9, false, lambda);
    const train::Comparison c = train::CompareNetworks(trained.network(), untrained.network(), 100, 17);
    EXPECT_GT(c.mean, 0.5);
    EXPECT_GT(c.mean, 3 * c.standardError);
  }
}

// Expected targets: where every roll ends the game the value is the result
// itself; where no roll can be played it is the network's value of the
// unchanged board with the other side on roll.
TEST(SelfPlay, ExpectedReplyValueAtTheEdges) {
  train::TrainNet net;
  net.Randomize(11);

  GuruBoard lastMan{};  // X's last man on its 2 point; O has none off
  lastMan[2] = -1;
  lastMan[kGuruXOff] = -14;
  lastMan[20] = 15;
  for (int lookAhead : {0, 3}) {
    SCOPED_TRACE(lookAhead);
    lastMan[20] = 15;
    lastMan[kGuruOOff] = 0;
    EXPECT_EQ(train::ExpectedReplyValue(net.network(), lastMan, lookAhead),
              (train::Outputs{1.0f, 1.0f, 0.0f, 0.0f}));
    lastMan[20] = 14;
    lastMan[kGuruOOff] = 1;
    EXPECT_EQ(train::ExpectedReplyValue(net.network(), lastMan, lookAhead),
              (train::Outputs{1.0f, 0.0f, 0.0f, 0.0f}));
  }

  GuruBoard closedOut{};  // X on the bar against a closed board
  closedOut[kGuruXBar] = -1;
  closedOut[6] = -14;
  for (int p = 19; p <= 24; ++p) closedOut[p] = 2;
  closedOut[13] = 3;
  GuruInputs in;
  std::int32_t xPips = 0, oPips = 0;
  GuruCountPips(closedOut, xPips, oPips);
  GuruEncodePosition(kGuruSideO, xPips, oPips, closedOut, GuruRolls, GuruRollWeights, in);
  in[train::kInputs - 1] = 1.0f;
  const train::Outputs direct = net.Forward(in);
  for (int lookAhead : {0, 3}) {
    const train::Outputs expected = train::ExpectedReplyValue(net.network(), closedOut, lookAhead);
    for (int o = 0; o < train::kOutputs; ++o) EXPECT_NEAR(expected[o], direct[o], 1e-4f) << o << " " << lookAhead;
  }
}

// Looking further among a roll's best moves can only find one the ranking
// values at least as highly, so the mean over the rolls cannot fall.
TEST(SelfPlay, WiderLookAheadNeverValuesAPositionLower) {
  train::TrainNet net;
  net.Randomize(5);
  std::mt19937_64 dice(8);
  GuruBoard board = kGuruStartBoard;
  GuruCandidates candidates;
  auto rank = [](const train::Outputs& y) { return (y[0] - y[2]) + 2.0f * (y[1] - y[3]); };
  for (int ply = 0; ply < 4; ++ply) {
    const float one = rank(train::ExpectedReplyValue(net.network(), board, 1));
    const float three = rank(train::ExpectedReplyValue(net.network(), board, 3));
    EXPECT_GE(three, one - 1e-5f) << ply;
    int d1 = 0, d2 = 0;
    train::RollDice(dice, ply == 0, d1, d2);
    train::PlayRankedMove(net.network(), board, d1, d2, candidates);
    GuruBoard next;
    GuruMirrorBoard(board, next);
    board = next;
  }
}

TEST(SelfPlay, ExpectedTargetsLearnTooAndStayFinite) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "21 move choices a ply take minutes under the sanitizers; the plain build runs this";
#endif
  train::TrainNet untrained, trained;
  untrained.Randomize(42);
  trained.Randomize(42);
  Train(trained, 200, 9, true);
  const train::Comparison c = train::CompareNetworks(trained.network(), untrained.network(), 100, 17);
  EXPECT_GT(c.mean, 3 * c.standardError);
}

// With lambda 1 every afterstate's return is the game's result, seen from
// the side that made it; the steps come only once the game is over.
TEST(SelfPlay, LambdaOneTeachesEveryAfterstateTheResult) {
  train::TrainNet net;
  net.Randomize(21);
  train::TrainingGame game;
  game.set_lambda(1.0f);
  game.Start(77);
  std::vector<train::Outputs> targets;
  auto step = [&](const GuruInputs&, const train::Outputs& t) { targets.push_back(t); };
  bool more = true;
  while (more) {
    more = game.PlayPly(net.network(), step);
    if (more) {
      ASSERT_TRUE(targets.empty()) << "a step before the game's end";
    }
  }
  ASSERT_GE(game.winner(), 0);
  ASSERT_EQ(targets.size(), 2u * game.plies());  // each afterstate and its mirror image
  const float g = game.result() >= 2 ? 1.0f : 0.0f;
  const train::Outputs won{1.0f, g, 0.0f, 0.0f}, lost{0.0f, 0.0f, 1.0f, g};
  for (std::size_t k = 0; k < targets.size(); k += 2) {
    const bool byWinner = (game.plies() - 1 - k / 2) % 2 == 0;  // the last move was the winner's
    EXPECT_EQ(targets[k], byWinner ? won : lost) << k;
    EXPECT_EQ(targets[k + 1], byWinner ? lost : won) << k;
  }
}

TEST(SelfPlay, EqualNetworksOnSharedDiceComeOutEven) {
  train::TrainNet a;
  a.Randomize(3);
  const train::Comparison c = train::CompareNetworks(a.network(), a.network(), 2, 5);
  EXPECT_EQ(c.mean, 0.0);
}

TEST(SelfPlay, StartBoardHoldsFifteenMenASide) {
  const GuruBoard b = kGuruStartBoard;
  int x = 0, o = 0;
  for (int v : b) (v < 0 ? x : o) += v;
  EXPECT_EQ(x, -15);
  EXPECT_EQ(o, 15);
}

TEST(StrengthCheck, ReadsTheRunnersReport) {
  train::CheckResult r;
  EXPECT_TRUE(train::ParseRunnerReport("neural vs classic:2: 100 games\n  points per game for neural: -0.1250 +- 0.0312 (standard error)\n", &r));
  EXPECT_DOUBLE_EQ(r.pointsPerGame, -0.125);
  EXPECT_DOUBLE_EQ(r.standardError, 0.0312);
  EXPECT_FALSE(train::ParseRunnerReport("points per game for classic:1: +0.1 +- 0.1", &r));
  EXPECT_FALSE(train::ParseRunnerReport("", &r));
}

}  // namespace
