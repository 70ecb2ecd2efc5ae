/*
 * Holds the plain reference pass of the network, the step that derives the fast pass's weight
 * copies, and the one shared network object. Weights must be in place before GuruPrepareNetwork
 * runs, and it must run again after any change to them, or the two passes would disagree.
 */
#include "neural/guru_network.h"

void GuruNetForward(GuruInputs& inputs, const GuruHiddenWeights& hiddenWeights,
                    GuruHiddenActivations& hidden, const GuruOutputWeights& outputWeights,
                    GuruOutputs& outputs, double xMin, double xMax, double step, double range,
                    const GuruKnots& knotX, const GuruKnots& knotY) {
  inputs[kGuruInputCount - 1] = 1.0f;
  hidden[kGuruHiddenUnits] = 1.0f;
  for (int h = 0; h < kGuruHiddenUnits; ++h) {
    double sum = 0.0;
    for (int i = 0; i < kGuruInputCount; ++i) {
      sum += static_cast<double>(inputs[i]) * static_cast<double>(hiddenWeights[h][i]);
    }
    // The sum is narrowed to float before the look-up; a double passed on could round to another
    // activation.
    hidden[h] = GuruSigmoidLookup(static_cast<float>(sum), xMin, xMax, step, range, knotX, knotY);
  }
  for (int o = 0; o < kGuruOutputCount; ++o) {
    double sum = 0.0;
    for (int j = 0; j <= kGuruHiddenUnits; ++j) {
      sum += static_cast<double>(outputWeights[o][j]) * static_cast<double>(hidden[j]);
    }
    outputs[o] = GuruSigmoidLookup(static_cast<float>(sum), xMin, xMax, step, range, knotX, knotY);
  }
}

void GuruPrepareNetwork(GuruNetwork& net) {
  for (int i = 0; i < kGuruInputCount; ++i) {
    for (int h = 0; h < kGuruHiddenUnits; ++h) net.hiddenByInput[i][h] = net.hiddenWeights[h][i];
  }
  for (int j = 0; j <= kGuruHiddenUnits; ++j) {
    for (int o = 0; o < kGuruOutputCount; ++o) net.outputByUnit[j][o] = net.outputWeights[o][j];
  }
}

GuruNetwork& GuruEngineNetwork() {
  // Built on first use, thread-safely, with all weights zero until they are loaded.
  static GuruNetwork network;
  return network;
}
