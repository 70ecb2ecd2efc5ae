#include "tools/train/self_play.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "neural/guru_action.h"
#include "tools/train/strength_check.h"
#include "tools/train/train_net.h"

namespace {

// Plays n training games on one thread, as the trainer does.
void Train(train::TrainNet& model, int games, std::uint64_t seed) {
  auto policy = std::make_unique<GuruNetwork>();
  train::TrainingGame game;
  for (int g = 0; g < games; ++g) {
    model.SnapshotTo(*policy);
    game.Start(seed * 1000 + g);
    auto step = [&](const GuruInputs& in, const train::Outputs& target) {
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
  train::TrainNet untrained, trained;
  untrained.Randomize(42);
  trained.Randomize(42);
  Train(trained, 200, 9);
  const train::Comparison c = train::CompareNetworks(trained.network(), untrained.network(), 100, 17);
  EXPECT_GT(c.mean, 0.5);
  EXPECT_GT(c.mean, 3 * c.standardError);
}

TEST(SelfPlay, EqualNetworksOnSharedDiceComeOutEven) {
  train::TrainNet a;
  a.Randomize(3);
  const train::Comparison c = train::CompareNetworks(a.network(), a.network(), 2, 5);
  EXPECT_EQ(c.mean, 0.0);
}

TEST(SelfPlay, StartBoardHoldsFifteenMenASide) {
  const GuruBoard b = train::StartBoard();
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
