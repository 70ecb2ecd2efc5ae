// The weights file reader over any file. A file it accepts gives a network
// whose fast passes (every instruction-set variant, one, two and four
// positions at once) agree to the bit with the straightforward pass.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "neural/guru_network.h"
#include "neural/guru_sigmoid.h"
#include "neural/guru_weights_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int kPositions = 4;

// Mostly zeros, like real positions, with ones, small counts and fractions.
std::array<GuruInputs, kPositions> MakeInputs() {
  // The seed is fixed, so every run builds the same four positions and a failing weights file
  // fails again when it is replayed.
  std::array<GuruInputs, kPositions> all{};
  std::mt19937 gen(2024);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (GuruInputs& in : all) {
    // The bound stops one short of the end, so the last input stays at the zero it was initialised
    // with.
    for (int i = 0; i < kGuruInputCount - 1; ++i) {
      const float r = unit(gen);
      if (r < 0.75f) continue;
      // Three quarters of the draws were skipped above. From 0.75 up to 0.9 the input is 1, from
      // 0.9 up to 0.95 it is 13 or 14 (0.92 * 15 = 13.8, cut to 13), and above that a fresh draw
      // gives a fraction.
      in[i] = r < 0.9f ? 1.0f : (r < 0.95f ? static_cast<float>(static_cast<int>(r * 15)) : unit(gen));
    }
  }
  return all;
}

void ExpectSame(const GuruOutputs& a, const GuruOutputs& b) {
  for (int k = 0; k < kGuruOutputCount; ++k) {
    // Comparing bit patterns tells 0.0 from -0.0 and lets a NaN equal the same NaN, neither of
    // which a float comparison does.
    if (std::bit_cast<std::uint32_t>(a[k]) != std::bit_cast<std::uint32_t>(b[k])) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::array<GuruInputs, kPositions> inputs = MakeInputs();
  // Kept across calls to save the allocation, so weights of an earlier file can still be in it
  // until a load succeeds.
  static const auto net = std::make_unique<GuruNetwork>();
  const std::string path = fuzz::WriteFile(kGuruWeightsFileName, data, size).string();
  if (!GuruLoadWeights(path, net->hiddenWeights, net->outputWeights)) return 0;
  // This follows each successful load and comes before the fast passes, which take the whole
  // network and not just the two weight arrays.
  GuruPrepareNetwork(*net);

  const GuruSigmoidTable& t = GuruSigmoid();
  std::array<GuruOutputs, kPositions> reference;
  for (int p = 0; p < kPositions; ++p) {
    // The pass gets a copy, so the shared inputs stay the same for the later passes and the next
    // file.
    GuruInputs in = inputs[p];
    GuruHiddenActivations hidden;
    GuruNetForward(in, net->hiddenWeights, hidden, net->outputWeights, reference[p], t.xMin, t.xMax, t.step,
                   t.range, t.knotX, t.knotY);
  }
  for (int variant = 0; variant < 3; ++variant) {
    GuruInputs in = inputs[0];
    GuruHiddenActivations hidden;
    GuruOutputs out;
    // A variant that returns false has given no result to compare, so it is skipped.
    if (GuruNetForwardFastVariant(variant, *net, in, hidden, out)) ExpectSame(out, reference[0]);
  }
  {
    std::array<GuruInputs, kPositions> in = inputs;
    std::array<GuruHiddenActivations, kPositions> hidden;
    std::array<GuruOutputs, kPositions> out;
    GuruNetForwardFastPair(*net, in[0], in[1], hidden[0], hidden[1], out[0], out[1]);
    ExpectSame(out[0], reference[0]);
    ExpectSame(out[1], reference[1]);
    GuruInputs* pi[kPositions];
    GuruHiddenActivations* ph[kPositions];
    GuruOutputs* po[kPositions];
    for (int p = 0; p < kPositions; ++p) {
      in[p] = inputs[p];
      pi[p] = &in[p];
      ph[p] = &hidden[p];
      po[p] = &out[p];
    }
    GuruNetForwardFastMany(*net, kPositions, pi, ph, po);
    for (int p = 0; p < kPositions; ++p) ExpectSame(out[p], reference[p]);
  }
  return 0;
}
