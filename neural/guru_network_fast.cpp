/*
 * Routes each evaluation to the widest instruction set the processor offers, falling back to
 * portable code. The choice is made once, on the first call, and kept for the life of the program.
 * Batches use the several-position passes only when AVX-512 was chosen, and otherwise run one
 * position after another.
 */
#include "neural/guru_fast_pass.h"

namespace guru_fast {

void ForwardPlain(const GuruNetwork& net, GuruInputs& inputs, GuruHiddenActivations& hidden,
                  GuruOutputs& outputs) {
  // The bias input must be set before gathering, or it would be missing from the list of non-zero
  // inputs.
  inputs[kGuruInputCount - 1] = 1.0f;
  SparseInputs s;
  GatherPlain(inputs, s);
  ForwardBody<2, 8>(net, s, hidden, outputs);
}

}  // namespace guru_fast

namespace {

using guru_fast::ForwardFunction;

ForwardFunction PickForward() {
#if defined(BG_NEURAL_X86)
  if (guru_fast::CpuHasAvx512()) return guru_fast::ForwardAvx512;
  if (guru_fast::CpuHasAvx2()) return guru_fast::ForwardAvx2;
#endif
  return guru_fast::ForwardPlain;
}

const ForwardFunction& Forward() {
  // A function-local static is initialised once even when several threads arrive together.
  static const ForwardFunction forward = PickForward();
  return forward;
}

}  // namespace

void GuruNetForwardFast(const GuruNetwork& net, GuruInputs& inputs, GuruHiddenActivations& hidden,
                        GuruOutputs& outputs) {
  Forward()(net, inputs, hidden, outputs);
}

bool GuruNetForwardFastVariant(int variant, const GuruNetwork& net, GuruInputs& inputs,
                               GuruHiddenActivations& hidden, GuruOutputs& outputs) {
  switch (variant) {
    case 0:
      guru_fast::ForwardPlain(net, inputs, hidden, outputs);
      return true;
#if defined(BG_NEURAL_X86)
    case 1:
      // Without this test the call could die on an illegal instruction.
      if (!guru_fast::CpuHasAvx2()) return false;
      guru_fast::ForwardAvx2(net, inputs, hidden, outputs);
      return true;
    case 2:
      if (!guru_fast::CpuHasAvx512()) return false;
      guru_fast::ForwardAvx512(net, inputs, hidden, outputs);
      return true;
#endif
    default:
      return false;
  }
}

void GuruNetForwardFastPair(const GuruNetwork& net, GuruInputs& inputsA, GuruInputs& inputsB,
                            GuruHiddenActivations& hiddenA, GuruHiddenActivations& hiddenB,
                            GuruOutputs& outputsA, GuruOutputs& outputsB) {
#if defined(BG_NEURAL_X86)
  // The several-position passes come with the one-position AVX-512 pass.
  if (Forward() == guru_fast::ForwardAvx512) {
    GuruInputs* inputs[2] = {&inputsA, &inputsB};
    GuruHiddenActivations* hiddens[2] = {&hiddenA, &hiddenB};
    GuruOutputs* outputs[2] = {&outputsA, &outputsB};
    guru_fast::ForwardPairAvx512(net, inputs, hiddens, outputs);
    return;
  }
#endif
  Forward()(net, inputsA, hiddenA, outputsA);
  Forward()(net, inputsB, hiddenB, outputsB);
}

void GuruNetForwardFastMany(const GuruNetwork& net, int n, GuruInputs* const* inputs,
                            GuruHiddenActivations* const* hiddens, GuruOutputs* const* outputs) {
  // k counts the positions already done and carries over from one stage to the next: with n = 7,
  // four go together, then two, then the last alone.
  int k = 0;
#if defined(BG_NEURAL_X86)
  if (Forward() == guru_fast::ForwardAvx512) {
    for (; k + 4 <= n; k += 4) guru_fast::ForwardQuadAvx512(net, inputs + k, hiddens + k, outputs + k);
    // At most three positions remain here, so one pair is enough.
    if (k + 2 <= n) {
      guru_fast::ForwardPairAvx512(net, inputs + k, hiddens + k, outputs + k);
      k += 2;
    }
  }
#endif
  const ForwardFunction forward = Forward();
  for (; k < n; ++k) forward(net, *inputs[k], *hiddens[k], *outputs[k]);
}
