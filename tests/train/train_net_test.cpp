/*
 * Checks that weights survive the trip from the trainer through a file into the playing network,
 * that training steps pull the outputs towards a target, and that a refused file changes nothing.
 * Weights and inputs come from fixed seeds, so a failure can be repeated. The first test runs the
 * trainer's network and a loaded one side by side; the last damages a saved file, tries to load it
 * and saves once more to see what the model holds.
 */
#include "tools/train/train_net.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "neural/guru_weights_file.h"
#include "tests/common/test_environment.h"

namespace {

std::vector<unsigned char> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// About one input in three gets a value between 0 and 2, the others stay exactly zero, and the
// last slot is always 1. Each call moves the generator on, so the next vector differs.
GuruInputs RandomInputs(std::mt19937& rng) {
  GuruInputs in{};
  std::uniform_real_distribution<float> v(0.0f, 2.0f);
  for (int i = 0; i < kGuruInputCount - 1; ++i) in[i] = rng() % 3 == 0 ? v(rng) : 0.0f;
  in[kGuruInputCount - 1] = 1.0f;
  return in;
}

TEST(TrainNet, SavedFileIsWhatTheEngineReads) {
  train::TrainNet model;
  model.Randomize(7);
  const auto path = testenv::FreshDir() / "GURU.BIN";
  ASSERT_TRUE(model.SaveWeightsFile(path.string()));
  EXPECT_EQ(std::filesystem::file_size(path), kGuruWeightsFileSize);

  auto engine = std::make_unique<GuruNetwork>();
  ASSERT_TRUE(GuruLoadWeights(path.string(), engine->hiddenWeights, engine->outputWeights));
  GuruPrepareNetwork(*engine);
  for (int i = 0; i < kGuruInputCount; ++i) EXPECT_EQ(engine->hiddenWeights[160][i], 0.0f);

  // The move choice during training and the engine after loading give the
  // same outputs to the bit, and both match the plain pass.
  const GuruNetwork& trained = model.network();
  const GuruSigmoidTable& t = GuruSigmoid();
  std::mt19937 rng(3);
  for (int k = 0; k < 200; ++k) {
    // Each pass gets its own copy, so one that writes to its inputs cannot disturb the next.
    GuruInputs a = RandomInputs(rng), b = a, c = a;
    GuruHiddenActivations ha, hb, hc;
    GuruOutputs oa, ob, oc;
    GuruNetForwardFast(trained, a, ha, oa);
    GuruNetForwardFast(*engine, b, hb, ob);
    GuruNetForward(c, engine->hiddenWeights, hc, engine->outputWeights, oc, t.xMin, t.xMax, t.step, t.range,
                   t.knotX, t.knotY);
    for (int o = 0; o < 4; ++o) {
      // Raw bytes are compared because == would let 0.0 and -0.0 pass as equal.
      EXPECT_EQ(std::memcmp(&oa[o], &ob[o], 4), 0);
      EXPECT_EQ(std::memcmp(&ob[o], &oc[o], 4), 0);
    }
  }
}

TEST(TrainNet, StepMovesOutputsTowardsTheTarget) {
  train::TrainNet model;
  model.Randomize(11);
  std::mt19937 rng(5);
  const GuruInputs in = RandomInputs(rng);
  const train::Outputs target = {1.0f, 0.0f, 0.0f, 1.0f};
  const train::Outputs before = model.Forward(in);
  for (int k = 0; k < 20; ++k) model.Step(in, target, {0.1f, 0.02f});
  const train::Outputs after = model.Forward(in);
  for (int o = 0; o < 4; ++o) {
    EXPECT_LT(std::fabs(after[o] - target[o]), std::fabs(before[o] - target[o])) << "output " << o;
  }
}

// The name is also the directory and the test's suffix, so it must be unique and fit a gtest name.
// A poisoned case needs at least 4004 bytes.
struct BadFile {
  const char* name;
  std::size_t bytes;
  bool poison;
};

// By name: the default printer would dump the struct's padding bytes.
void PrintTo(const BadFile& bad, std::ostream* os) { *os << bad.name; }

class TrainNetRefuses : public ::testing::TestWithParam<BadFile> {};

// Both models start from seed 1, so full.bin also tells what model holds. A load that wrote some
// weights before failing would show in again.bin.
TEST_P(TrainNetRefuses, AndKeepsItsWeights) {
  const BadFile& bad = GetParam();
  train::TrainNet good;
  good.Randomize(1);
  const auto dir = testenv::FreshDir(bad.name);
  const auto full = dir / "full.bin";
  ASSERT_TRUE(good.SaveWeightsFile(full.string()));
  std::vector<unsigned char> bytes = ReadAll(full);
  bytes.resize(bad.bytes);
  if (bad.poison) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&bytes[4 * 1000], &nan, 4);
  }
  const auto path = dir / "bad.bin";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  train::TrainNet model;
  model.Randomize(1);
  EXPECT_FALSE(model.LoadWeightsFile(path.string()));
  EXPECT_FALSE(model.LoadWeightsFile((dir / "missing.bin").string()));
  const auto again = dir / "again.bin";
  ASSERT_TRUE(model.SaveWeightsFile(again.string()));
  EXPECT_EQ(ReadAll(again), ReadAll(full));
}

INSTANTIATE_TEST_SUITE_P(Files, TrainNetRefuses,
                         ::testing::Values(BadFile{"empty", 0, false}, BadFile{"short", 179672, false},
                                           BadFile{"nan", 179676, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
