#include "neural/guru_network.h"

namespace {

typedef double Double4 __attribute__((vector_size(32)));
typedef float Float4 __attribute__((vector_size(16)));

constexpr int kGroups = kGuruHiddenUnits / 4;

// Adds input x times its weights into every hidden unit's sum. The product of
// two floats is exact in double, so only the order of the additions matters,
// and that stays the index order of the inputs for every unit.
__attribute__((always_inline)) inline void AccumulateHidden(const GuruNetwork& net,
                                                            const GuruInputs& inputs,
                                                            Double4* sums) {
  for (int g = 0; g < kGroups; ++g) sums[g] = Double4{0.0, 0.0, 0.0, 0.0};
  for (int i = 0; i < kGuruInputCount; ++i) {
    const float x = inputs[i];
    if (x == 0.0f) continue;
    const double xd = x;
    const Double4 xv = {xd, xd, xd, xd};
    const float* w = net.hiddenByInput[i].data();
    for (int g = 0; g < kGroups; ++g) {
      Float4 wf;
      __builtin_memcpy(&wf, w + 4 * g, sizeof wf);
      sums[g] += xv * __builtin_convertvector(wf, Double4);
    }
  }
}

__attribute__((always_inline)) inline void AccumulateOutputs(const GuruNetwork& net,
                                                             const GuruHiddenActivations& hidden,
                                                             double* out) {
  Double4 sum = {0.0, 0.0, 0.0, 0.0};
  for (int j = 0; j <= kGuruHiddenUnits; ++j) {
    const double a = hidden[j];
    Float4 wf;
    __builtin_memcpy(&wf, net.outputByUnit[j].data(), sizeof wf);
    sum += __builtin_convertvector(wf, Double4) * Double4{a, a, a, a};
  }
  for (int o = 0; o < kGuruOutputCount; ++o) out[o] = sum[o];
}

__attribute__((always_inline)) inline void ForwardBody(const GuruNetwork& net, GuruInputs& inputs,
                                                       GuruHiddenActivations& hidden,
                                                       GuruOutputs& outputs) {
  const GuruSigmoidTable& table = GuruSigmoid();
  inputs[kGuruInputCount - 1] = 1.0f;
  Double4 sums[kGroups];
  AccumulateHidden(net, inputs, sums);
  for (int g = 0; g < kGroups; ++g) {
    for (int k = 0; k < 4; ++k) {
      hidden[4 * g + k] = GuruSigmoidLookup(static_cast<float>(sums[g][k]), table);
    }
  }
  hidden[kGuruHiddenUnits] = 1.0f;
  double out[kGuruOutputCount];
  AccumulateOutputs(net, hidden, out);
  for (int o = 0; o < kGuruOutputCount; ++o) {
    outputs[o] = GuruSigmoidLookup(static_cast<float>(out[o]), table);
  }
}

__attribute__((target("avx2"))) void ForwardAvx2(const GuruNetwork& net, GuruInputs& inputs,
                                                 GuruHiddenActivations& hidden,
                                                 GuruOutputs& outputs) {
  ForwardBody(net, inputs, hidden, outputs);
}

void ForwardPlain(const GuruNetwork& net, GuruInputs& inputs, GuruHiddenActivations& hidden,
                  GuruOutputs& outputs) {
  ForwardBody(net, inputs, hidden, outputs);
}

using ForwardFunction = void (*)(const GuruNetwork&, GuruInputs&, GuruHiddenActivations&,
                                 GuruOutputs&);

ForwardFunction PickForward() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? ForwardAvx2 : ForwardPlain;
}

const ForwardFunction g_forward = PickForward();

}  // namespace

void GuruNetForwardFast(const GuruNetwork& net, GuruInputs& inputs, GuruHiddenActivations& hidden,
                        GuruOutputs& outputs) {
  g_forward(net, inputs, hidden, outputs);
}
