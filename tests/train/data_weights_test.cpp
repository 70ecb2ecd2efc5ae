// The weights the program ships with: the file itself, where the build puts
// it, and how the network in it behaves on positions it was not trained on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "neural/guru_weights_file.h"
#include "tools/train/net_checks.h"

namespace {

const std::filesystem::path kShipped = std::filesystem::path(BG_SOURCE_DIR) / "data" / "GURU.BIN";
const std::filesystem::path kBesideProgram = std::filesystem::path(BG_BINARY_DIR) / "bin" / "GURU.BIN";

std::vector<char> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<GuruNetwork> LoadShipped() {
  auto net = std::make_unique<GuruNetwork>();
  if (!GuruLoadWeights(kShipped.string(), net->hiddenWeights, net->outputWeights)) return nullptr;
  GuruPrepareNetwork(*net);
  return net;
}

TEST(ShippedWeights, HaveTheExactSizeAndOnlyNumbers) {
  ASSERT_TRUE(std::filesystem::exists(kShipped));
  EXPECT_EQ(std::filesystem::file_size(kShipped), kGuruWeightsFileSize);
  // The loader refuses a value that is not finite anywhere in the file.
  EXPECT_NE(LoadShipped(), nullptr);
}

TEST(ShippedWeights, StandBesideTheProgramWhereTheSearchFindsThem) {
  ASSERT_TRUE(std::filesystem::exists(kBesideProgram));
  EXPECT_EQ(ReadAll(kBesideProgram), ReadAll(kShipped));
  const auto before = std::filesystem::current_path();
  ASSERT_EQ(chdir(kBesideProgram.parent_path().c_str()), 0);
  auto net = std::make_unique<GuruNetwork>();
  EXPECT_TRUE(GuruLoadWeightsFromSearchPath("guru.bin", net->hiddenWeights, net->outputWeights));
  std::filesystem::current_path(before);
}

TEST(ShippedWeights, HangTogetherOnFreshPositions) {
  const auto net = LoadShipped();
  ASSERT_NE(net, nullptr);
  const train::NetReport r = train::CheckNetwork(*net, 150, 2026);
  SCOPED_TRACE(r.Format());
  ASSERT_GT(r.positions, 5000);
  EXPECT_LT(r.meanSumError, 0.03);        // the two sides' wins add up to one
  EXPECT_GE(r.gammonsBelowWins, 0.99);    // a gammon is never likelier than a win
  EXPECT_LT(r.calibrationWorst, 0.06);    // predicted wins come true as often as said
  EXPECT_LT(r.mirrorMean, 0.03);          // a position and its mirror image agree
  EXPECT_EQ(r.finishedPositions, 150);
  EXPECT_GT(r.finishedMinWin, 0.95);      // a finished game is valued as won
  EXPECT_GT(r.cubeQuestions, 0);
  EXPECT_EQ(r.cubeNotANumber, 0);
}

}  // namespace
