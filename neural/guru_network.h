#pragma once
// The feed-forward network: 275 inputs, 160 hidden units plus a bias unit,
// 4 outputs, every unit squashed by the table sigmoid. Sums are taken in
// double precision in index order and stored in single precision.
#include <array>

#include "neural/guru_inputs.h"
#include "neural/guru_sigmoid.h"

inline constexpr int kGuruHiddenUnits = 160;  // unit 160 is the constant bias unit
inline constexpr int kGuruOutputCount = 4;

using GuruHiddenWeights = std::array<std::array<float, kGuruInputCount>, kGuruHiddenUnits + 1>;
using GuruOutputWeights = std::array<std::array<float, kGuruHiddenUnits + 1>, kGuruOutputCount>;
using GuruHiddenActivations = std::array<float, kGuruHiddenUnits + 1>;
// P(X wins), P(X wins a gammon), P(O wins), P(O wins a gammon).
using GuruOutputs = std::array<float, kGuruOutputCount>;

// The straightforward pass; sets input 274 and hidden unit 160 to 1.0.
void GuruNetForward(GuruInputs& inputs, const GuruHiddenWeights& hiddenWeights,
                    GuruHiddenActivations& hidden, const GuruOutputWeights& outputWeights,
                    GuruOutputs& outputs, double xMin, double xMax, double step, double range,
                    const GuruKnots& knotX, const GuruKnots& knotY);

// A set of weights with the copies the fast pass reads. After the weights are
// written, GuruPrepareNetwork must run once; the network is then read-only and
// may be shared by any number of threads.
struct GuruNetwork {
  GuruHiddenWeights hiddenWeights{};
  GuruOutputWeights outputWeights{};
  // hiddenByInput[i][h] = hiddenWeights[h][i] and outputByUnit[j][o] =
  // outputWeights[o][j], widened to double (exactly) once.
  alignas(64) std::array<std::array<double, kGuruHiddenUnits>, kGuruInputCount> hiddenByInput{};
  alignas(64) std::array<std::array<double, kGuruOutputCount>, kGuruHiddenUnits + 1> outputByUnit{};
};

void GuruPrepareNetwork(GuruNetwork& net);

// Gives outputs bit-identical to GuruNetForward for finite weights: each
// unit's sum still runs in index order (the work is spread across units, not
// across inputs), and inputs of 0 are skipped, which adds nothing.
void GuruNetForwardFast(const GuruNetwork& net, GuruInputs& inputs,
                        GuruHiddenActivations& hidden, GuruOutputs& outputs);

// One of the fast pass's instruction-set variants (0 plain, 1 AVX2, 2
// AVX-512), for their tests; false when this processor or this build lacks it.
bool GuruNetForwardFastVariant(int variant, const GuruNetwork& net, GuruInputs& inputs,
                               GuruHiddenActivations& hidden, GuruOutputs& outputs);

// Two positions in one pass, each with exactly the outputs of GuruNetForwardFast.
void GuruNetForwardFastPair(const GuruNetwork& net, GuruInputs& inputsA, GuruInputs& inputsB,
                            GuruHiddenActivations& hiddenA, GuruHiddenActivations& hiddenB,
                            GuruOutputs& outputsA, GuruOutputs& outputsB);

// n positions, each with exactly the outputs of GuruNetForwardFast.
void GuruNetForwardFastMany(const GuruNetwork& net, int n, GuruInputs* const* inputs,
                            GuruHiddenActivations* const* hiddens, GuruOutputs* const* outputs);

// The weights of the program's own player, loaded by the entry point.
GuruNetwork& GuruEngineNetwork();
