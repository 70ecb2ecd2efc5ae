/*
 * Checks that loading weights from a file and running the fast forward passes give the same
 * numbers as the plain reference pass. The usual path is to fill a vector of floats, write it to a
 * fresh directory, load and prepare a network from it, then feed equal inputs to Reference and to
 * a fast entry point. Tests that set weights in memory instead have to call GuruPrepareNetwork
 * themselves before a fast pass. Input 274 and hidden unit 160 are bias units that the pass sets
 * to 1, so the input loops stop short of 274 and inputs needed again are copied first.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>

#include "neural/guru_network.h"
#include "neural/guru_weights_file.h"
#include "tests/common/test_environment.h"
#include "tests/common/guru_test_support.h"

namespace {

namespace fs = std::filesystem;
using guru_test::HiddenIndex;
using guru_test::OutputIndex;
using guru_test::WriteWeightsFile;
using guru_test::ZeroWeights;

// Returns null when the load is refused, so callers assert on the pointer before using it. Going
// through a real file puts the on-disk layout under test too. Preparation comes last because it
// needs the final weights.
std::unique_ptr<GuruNetwork> LoadNetwork(const std::vector<float>& values,
                                         std::size_t bytes = kGuruWeightsFileSize) {
  const fs::path path = testenv::FreshDir() / "GURU.BIN";
  WriteWeightsFile(path, values, bytes);
  auto net = std::make_unique<GuruNetwork>();
  if (!GuruLoadWeights(path.string(), net->hiddenWeights, net->outputWeights)) return nullptr;
  GuruPrepareNetwork(*net);
  return net;
}

// Takes the inputs by value because the pass writes 1 into input 274, which would otherwise change
// the caller's array. Only the two weight arrays of net are passed on, so nothing else in it
// affects the result.
GuruOutputs Reference(const GuruNetwork& net, GuruInputs inputs) {
  const GuruSigmoidTable& t = GuruSigmoid();
  GuruHiddenActivations hidden;
  GuruOutputs out;
  GuruNetForward(inputs, net.hiddenWeights, hidden, net.outputWeights, out, t.xMin, t.xMax, t.step,
                 t.range, t.knotX, t.knotY);
  return out;
}

GuruOutputs Fast(const GuruNetwork& net, GuruInputs inputs) {
  GuruHiddenActivations hidden;
  GuruOutputs out;
  GuruNetForwardFast(net, inputs, hidden, out);
  return out;
}

GuruInputs SomeInputs() {
  GuruInputs in{};
  // Sets 40 inputs, 0, 7, 14 and so on up to 273, and so stops just before the bias slot at 274.
  for (int i = 0; i < kGuruInputCount; i += 7) in[i] = 1.0f;
  return in;
}

TEST(GuruWeightsFile, LayoutAndForwardPass) {
  struct Case {
    const char* name;
    // Pairs of a float's index in the file and its value; weights not listed stay zero.
    std::vector<std::pair<std::size_t, float>> set;
    double o0;
  };
  const double half = 0.5;
  std::vector<std::pair<std::size_t, float>> smallHidden;
  // With all hidden weights zero the 160 hidden units sit at 0.5, so output 0 sums 160 * 0.01 *
  // 0.5 = 0.8, for which the table gives about 0.68997.
  for (int j = 0; j < 160; ++j) smallHidden.push_back({OutputIndex(0, j), 0.01f});
  // Column 274 is the bias input, so unit 3 sums to 1 and gives about 0.73105. Output 0 takes that
  // with weight 1 and ends at about 0.67503.
  const std::vector<std::pair<std::size_t, float>> viaHidden = {{HiddenIndex(3, 274), 1.0f},
                                                                {OutputIndex(0, 3), 1.0f}};
  const Case cases[] = {
      {"all zeros", {}, half},
      {"output 0 bias 1", {{OutputIndex(0, 160), 1.0f}}, 0.7310499548912048},
      {"output 0 bias 2", {{OutputIndex(0, 160), 2.0f}}, 0.8807933330535889},
      {"through a hidden bias", viaHidden, 0.6750321984291077},
      {"160 small output weights", smallHidden, 0.6899716258049011},
  };
  for (const Case& c : cases) {
    std::vector<float> w = ZeroWeights();
    for (auto [k, v] : c.set) w[k] = v;
    auto net = LoadNetwork(w);
    ASSERT_TRUE(net) << c.name;
    const GuruOutputs out = Reference(*net, GuruInputs{});
    // Widening a float to double is exact, so this compares the precise result without a
    // tolerance.
    EXPECT_EQ(static_cast<double>(out[0]), c.o0) << c.name;
    for (int o = 1; o < 4; ++o) EXPECT_EQ(out[o], 0.5f) << c.name;
    EXPECT_EQ(Fast(*net, GuruInputs{}), out) << c.name;
  }
}

TEST(GuruWeightsFile, HiddenWeightOffsets) {
  // Weight (h, i) sits at byte 4 (275 h + i); input i alone drives unit h.
  std::vector<float> w = ZeroWeights();
  // Index 275 * 7 + 12 = 1937, which is byte 7748 of the file.
  w[HiddenIndex(7, 12)] = 3.0f;
  w[OutputIndex(2, 7)] = 1.0f;
  auto net = LoadNetwork(w);
  ASSERT_TRUE(net);
  EXPECT_EQ(net->hiddenWeights[7][12], 3.0f);
  EXPECT_EQ(net->outputWeights[2][7], 1.0f);
  GuruInputs in{};
  in[12] = 1.0f;
  const GuruSigmoidTable& t = GuruSigmoid();
  const float h7 = GuruSigmoidLookup(3.0f, t);
  // Every other hidden unit sits at lookup(0) = 0.5 but has no output weight.
  EXPECT_EQ(Reference(*net, in)[2], GuruSigmoidLookup(h7, t));
}

TEST(GuruWeightsFile, HiddenRow160IsIgnored) {
  std::vector<float> w = guru_test::RandomWeights(7, 0.2f);
  auto plain = LoadNetwork(w);
  // The file has room for row 160, but that unit is the bias with a fixed activation of 1. A pass
  // that computed it from these weights would get at most the table's top value, 0.9998, and the
  // outputs would shift.
  for (int i = 0; i < 275; ++i) w[HiddenIndex(160, i)] = 50.0f;
  auto changed = LoadNetwork(w);
  ASSERT_TRUE(plain && changed);
  EXPECT_EQ(Reference(*plain, SomeInputs()), Reference(*changed, SomeInputs()));
  EXPECT_EQ(Fast(*plain, SomeInputs()), Fast(*changed, SomeInputs()));
}

TEST(GuruWeightsFile, RefusesShortFilesAndValuesThatAreNotFinite) {
  struct Case {
    const char* name;
    std::size_t bytes;
    float bad;
    std::size_t where;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // 177100 bytes are 161 rows of 275 four-byte floats, so that file ends where the output weights
  // should begin. The first three cases fail on size alone; the last three have the full size and
  // fail on one value.
  const Case cases[] = {
      {"empty", 0, 0, 0},
      {"hidden weights only", 177100, 0, 0},
      {"one byte short", kGuruWeightsFileSize - 1, 0, 0},
      {"NaN hidden weight", kGuruWeightsFileSize, nan, HiddenIndex(5, 5)},
      {"NaN in unused row 160", kGuruWeightsFileSize, nan, HiddenIndex(160, 0)},
      {"infinite output weight", kGuruWeightsFileSize, -inf, OutputIndex(3, 160)},
  };
  for (const Case& c : cases) {
    std::vector<float> w = ZeroWeights();
    // NaN compares unequal to 0, so the NaN cases do get their bad value, while a bad of 0 leaves
    // the weights alone.
    if (c.bad != 0) w[c.where] = c.bad;
    const fs::path path = testenv::FreshDir() / "GURU.BIN";
    WriteWeightsFile(path, w, c.bytes);
    auto net = std::make_unique<GuruNetwork>();
    // A marker for partial loads: the file holds 0 at this place, so copying hidden weights before
    // the whole file is accepted would wipe out the 9.
    net->hiddenWeights[1][1] = 9.0f;
    EXPECT_FALSE(GuruLoadWeights(path.string(), net->hiddenWeights, net->outputWeights)) << c.name;
    EXPECT_EQ(net->hiddenWeights[1][1], 9.0f) << c.name << ": the arrays stay as they were";
  }
  auto net = std::make_unique<GuruNetwork>();
  EXPECT_FALSE(GuruLoadWeights((testenv::FreshDir() / "missing").string(), net->hiddenWeights,
                               net->outputWeights));
}

TEST(GuruWeightsFile, LongerFileReadsOnlyTheWeights) {
  std::vector<float> w = ZeroWeights();
  w[OutputIndex(0, 160)] = 1.0f;
  // One float past the last weight, NaN so that a finiteness check running beyond the weights
  // would refuse the file. Passing w.size() * 4 below makes the file long enough to hold it.
  w.push_back(std::numeric_limits<float>::quiet_NaN());
  auto net = LoadNetwork(w, w.size() * 4);
  ASSERT_TRUE(net);
  EXPECT_EQ(net->outputWeights[0][160], 1.0f);
}

TEST(GuruWeightsFile, SearchPathMatchesTheNameWithoutCase) {
  const fs::path dir = testenv::FreshDir();
  const fs::path old = fs::current_path();
  std::vector<float> w = ZeroWeights();
  w[OutputIndex(1, 160)] = 2.0f;
  WriteWeightsFile(dir / "guru.bin", w);
  // The working directory belongs to the whole process, so it is restored at the end. The checks
  // in between use EXPECT, which continues after a failure; an ASSERT would return early and leave
  // later tests in this directory.
  fs::current_path(dir);
  auto net = std::make_unique<GuruNetwork>();
  EXPECT_TRUE(GuruLoadWeightsFromSearchPath("GURU.BIN", net->hiddenWeights, net->outputWeights));
  EXPECT_EQ(net->outputWeights[1][160], 2.0f);
  // A short file in the current directory counts as missing there.
  fs::remove(dir / "guru.bin");
  WriteWeightsFile(dir / "GURU.BIN", w, 100);
  EXPECT_FALSE(GuruLoadWeightsFromSearchPath("GURU.BIN", net->hiddenWeights, net->outputWeights));
  fs::current_path(old);
}

TEST(GuruNetForwardFast, BitIdenticalToTheReference) {
  std::mt19937 gen(12345);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int trial = 0; trial < 6; ++trial) {
    // Weight scales from mild to saturating, so that the table's clamps show too.
    const float scale = 0.05f * static_cast<float>(1 << trial);
    // Over the six trials the scale doubles from 0.05 to 1.6, each time with a new seed.
    auto net = LoadNetwork(guru_test::RandomWeights(100 + trial, scale));
    ASSERT_TRUE(net);
    for (int n = 0; n < 40; ++n) {
      GuruInputs in{};
      for (int i = 0; i < kGuruInputCount - 1; ++i) {
        const float r = unit(gen);
        // Mostly zeros, like real positions, with small integers and fractions.
        if (r < 0.7f) continue;
        // Of the inputs that get here about half become 1. From 0.85 to 0.9 the product r * 12
        // lies between 10.2 and 10.8, so the floor is 10. The rest are fractions, negative below
        // 0.95 and positive above.
        in[i] = r < 0.85f ? 1.0f : (r < 0.9f ? std::floor(r * 12) : unit(gen) * (r < 0.95f ? -1 : 1));
      }
      const GuruOutputs ref = Reference(*net, in);
      const GuruOutputs fast = Fast(*net, in);
      for (int o = 0; o < 4; ++o) {
        // Comparing bit patterns is stricter than comparing floats, for which 0 and -0 are equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(fast[o]), std::bit_cast<std::uint32_t>(ref[o]))
            << "trial " << trial << " input set " << n << " output " << o;
      }
    }
  }
}

TEST(GuruNetForwardFast, EveryInstructionSetVariantMatchesTheReference) {
  std::mt19937 gen(4);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto net = LoadNetwork(guru_test::RandomWeights(21, 0.4f));
  ASSERT_TRUE(net);
  for (int variant = 0; variant < 3; ++variant) {
    for (int n = 0; n < 20; ++n) {
      GuruInputs in{};
      for (int i = 0; i < kGuruInputCount - 1; ++i) {
        const float r = unit(gen);
        if (r > 0.8f) in[i] = r < 0.93f ? 1.0f : unit(gen) * 4 - 1;
        if (n >= 15) in[i] *= 6;  // sums beyond the table's ends
      }
      GuruInputs copy = in;
      GuruHiddenActivations hidden;
      GuruOutputs out;
      // A false return means the variant did not run, so its remaining input sets are skipped; the
      // break leaves only the inner loop and the next variant is still tried.
      if (!GuruNetForwardFastVariant(variant, *net, copy, hidden, out)) break;
      EXPECT_EQ(out, Reference(*net, in)) << "variant " << variant << " input set " << n;
    }
  }
}

TEST(GuruNetForwardFast, PairsGiveTheSameOutputs) {
  std::mt19937 gen(77);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto net = LoadNetwork(guru_test::RandomWeights(9, 0.3f));
  ASSERT_TRUE(net);
  for (int n = 0; n < 40; ++n) {
    GuruInputs a{}, b{};
    // About a tenth of b's inputs are drawn anew, evenly as 0 or 1, so the pair has inputs set in
    // both positions, in just one and in neither.
    for (int i = 0; i < kGuruInputCount - 1; ++i) {
      const float r = unit(gen);
      if (r > 0.75f) a[i] = r < 0.9f ? 1.0f : unit(gen) * 3;
      // b shares most of a's inputs, as the moves of one roll do.
      b[i] = unit(gen) < 0.9f ? a[i] : (unit(gen) < 0.5f ? 0.0f : 1.0f);
    }
    GuruHiddenActivations ha, hb;
    GuruOutputs oa, ob;
    GuruInputs ca = a, cb = b;
    GuruNetForwardFastPair(*net, ca, cb, ha, hb, oa, ob);
    EXPECT_EQ(oa, Reference(*net, a)) << n;
    EXPECT_EQ(ob, Reference(*net, b)) << n;
  }
}

TEST(GuruNetForwardFast, GroupsGiveTheSameOutputs) {
  std::mt19937 gen(78);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto net = LoadNetwork(guru_test::RandomWeights(10, 0.3f));
  ASSERT_TRUE(net);
  // Sizes 1 to 9 cover odd and even groups, so a group that does not divide evenly into batches is
  // tested as well.
  for (int n = 1; n <= 9; ++n) {
    std::vector<GuruInputs> in(n), copy;
    for (GuruInputs& x : in) {
      x.fill(0.0f);
      for (int i = 0; i < kGuruInputCount - 1; ++i) {
        const float r = unit(gen);
        if (r > 0.8f) x[i] = r < 0.9f ? 1.0f : -unit(gen) * 3;
      }
    }
    copy = in;
    std::vector<GuruHiddenActivations> hidden(n);
    std::vector<GuruOutputs> out(n);
    std::vector<GuruInputs*> pi;
    std::vector<GuruHiddenActivations*> ph;
    std::vector<GuruOutputs*> po;
    // The call takes arrays of pointers, one per position. The vectors already have their final
    // size, so the addresses stay valid until the results are read.
    for (int k = 0; k < n; ++k) {
      pi.push_back(&copy[k]);
      ph.push_back(&hidden[k]);
      po.push_back(&out[k]);
    }
    GuruNetForwardFastMany(*net, n, pi.data(), ph.data(), po.data());
    for (int k = 0; k < n; ++k) EXPECT_EQ(out[k], Reference(*net, in[k])) << n << " " << k;
  }
}

TEST(GuruNetForwardFast, LookUpsOverTheWholeTable) {
  // Input 0 alone drives every hidden unit, so the hidden sums are the
  // weights themselves, spread over the table and beyond.
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> sum(-9.0f, 9.0f);
  auto net = std::make_unique<GuruNetwork>();
  // Each output gets 40 hidden units at 0.05, so its sum is at most 2 and stays clear of the
  // table's upper clamp, where differences would be hidden.
  for (int j = 0; j < 160; ++j) net->outputWeights[j % 4][j] = 0.05f;
  const GuruSigmoidTable& table = GuruSigmoid();
  for (int trial = 0; trial < 60; ++trial) {
    for (int h = 0; h < 160; ++h) net->hiddenWeights[h][0] = sum(gen);
    // Sums at and beside the knots, where the look-up changes interval.
    if (trial % 2 == 1) {
      for (int h = 0; h < 160; ++h) {
        // Three neighbouring units share a knot and differ in side. In trial 1, units 2, 3 and 4
        // give 162, 163 and 164, all knot 54 after dividing by 3, with sides 2, 0 and 1: just
        // above, on and just below it.
        const float knot = table.knotX[(trial * 160 + h) / 3 % 500];
        const int side = h % 3;
        net->hiddenWeights[h][0] =
            side == 0 ? knot : std::nextafter(knot, side == 1 ? -100.0f : 100.0f);
      }
    }
    // Has to be repeated after each change of weights and before the fast pass, which takes the
    // whole network, while the reference reads the weight arrays directly.
    GuruPrepareNetwork(*net);
    GuruInputs in{};
    in[0] = 1.0f;
    const GuruSigmoidTable& t = GuruSigmoid();
    GuruHiddenActivations fast, ref;
    GuruOutputs o1, o2;
    GuruInputs copy = in;
    GuruNetForwardFast(*net, copy, fast, o1);
    copy = in;
    GuruNetForward(copy, net->hiddenWeights, ref, net->outputWeights, o2, t.xMin, t.xMax, t.step,
                   t.range, t.knotX, t.knotY);
    for (int h = 0; h < 160; ++h) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(fast[h]), std::bit_cast<std::uint32_t>(ref[h]))
          << "sum " << net->hiddenWeights[h][0];
    }
    EXPECT_EQ(o1, o2);
  }
}

TEST(GuruNetForwardFast, EveryPathLooksUpLikeTheTable) {
  // Position p has input p alone, so its hidden sums are the weights of
  // input p: a few hundred thousand sums across the table and past its ends,
  // the densest near the low end where results are closest to float ties.
  std::mt19937 gen(5);
  const GuruSigmoidTable& t = GuruSigmoid();
  std::uniform_real_distribution<float> wide(static_cast<float>(t.xMin) - 0.5f,
                                             static_cast<float>(t.xMax) + 0.5f);
  std::uniform_real_distribution<float> lowEnd(static_cast<float>(t.xMin), -6.0f);
  auto net = std::make_unique<GuruNetwork>();
  constexpr int kBatch = 4;
  for (int round = 0; round < 250; ++round) {
    for (int h = 0; h < kGuruHiddenUnits; ++h) {
      // Positions 0 and 2 draw from the whole range, 1 and 3 from the low end.
      for (int p = 0; p < kBatch; ++p) net->hiddenWeights[h][p] = p % 2 == 0 ? wide(gen) : lowEnd(gen);
    }
    GuruPrepareNetwork(*net);
    struct Path {
      const char* name;
      int size;  // positions per call
    };
    // The same four positions go through as four calls of one, two of two or one of four. Each
    // size divides kBatch, so the pointer offsets below stay inside the arrays.
    for (const Path& path : {Path{"one", 1}, Path{"pair", 2}, Path{"four", 4}}) {
      GuruInputs in[kBatch]{};
      GuruHiddenActivations hidden[kBatch];
      GuruOutputs out[kBatch];
      GuruInputs* pi[kBatch];
      GuruHiddenActivations* ph[kBatch];
      GuruOutputs* po[kBatch];
      for (int p = 0; p < kBatch; ++p) {
        in[p][p] = 1.0f;
        pi[p] = &in[p];
        ph[p] = &hidden[p];
        po[p] = &out[p];
      }
      for (int p = 0; p < kBatch; p += path.size) {
        GuruNetForwardFastMany(*net, path.size, pi + p, ph + p, po + p);
      }
      for (int p = 0; p < kBatch; ++p) {
        for (int h = 0; h < kGuruHiddenUnits; ++h) {
          // The bias column was left at zero, so the sum is exactly this weight times 1 and can be
          // looked up directly as the expected value.
          const float sum = net->hiddenWeights[h][p];
          ASSERT_EQ(std::bit_cast<std::uint32_t>(hidden[p][h]),
                    std::bit_cast<std::uint32_t>(GuruSigmoidLookup(sum, t)))
              << path.name << " sum " << sum;
        }
      }
    }
  }
}

TEST(GuruNetForward, SetsTheBiasUnits) {
  auto net = LoadNetwork(ZeroWeights());
  ASSERT_TRUE(net);
  // Both arrays start at zero, so the ones found afterwards in the bias slots were written by the
  // pass.
  GuruInputs in{};
  GuruHiddenActivations hidden{};
  GuruOutputs out;
  const GuruSigmoidTable& t = GuruSigmoid();
  GuruNetForward(in, net->hiddenWeights, hidden, net->outputWeights, out, t.xMin, t.xMax, t.step,
                 t.range, t.knotX, t.knotY);
  EXPECT_EQ(in[274], 1.0f);
  EXPECT_EQ(hidden[160], 1.0f);
  for (int h = 0; h < 160; ++h) EXPECT_EQ(hidden[h], 0.5f);
}

}  // namespace
