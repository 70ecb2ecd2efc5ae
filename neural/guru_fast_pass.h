#pragma once
// The parts of the fast pass that every instruction-set variant shares, and the
// variants this build has. Only the neural folder includes it.
#include <array>

#include "neural/guru_network.h"

// The x86 vector variants (AVX2, AVX-512), chosen at run time by what the
// processor has, unless the build switches them off. Elsewhere the plain
// variant, built from the compiler's portable vector types, gives the same bits.
#if defined(__x86_64__) && !defined(BG_NO_SIMD)
#define BG_NEURAL_X86 1
#endif

// The fast pass works on blocks of hidden units held in vector registers. For
// each unit the products input i x weight (unit, i) are still added in the
// index order of i, so every sum, and so every output, is exactly that of the
// reference pass. The product of two floats is exact in double precision, and
// skipping an input of 0 adds nothing
// (a sum that starts at +0.0 never becomes -0.0), as long as the weights are
// finite.

namespace guru_fast {

template <int N>
struct Vec {
  typedef double Double __attribute__((vector_size(8 * N)));
  typedef float Float __attribute__((vector_size(4 * N)));
  typedef long long Index __attribute__((vector_size(8 * N)));
};

struct SparseInputs {
  int count = 0;
  int index[kGuruInputCount];
  double value[kGuruInputCount];
  float single[kGuruInputCount];
};

// The knots as the interpolation reads them: abscissa, value, and the rise to
// the next knot, all in double precision.
struct Knot {
  double x0, y0, dy, unused;
};

inline const std::array<Knot, kGuruSigmoidKnots>& Knots() {
  static const std::array<Knot, kGuruSigmoidKnots> knots = [] {
    const GuruSigmoidTable& t = GuruSigmoid();
    std::array<Knot, kGuruSigmoidKnots> k{};
    for (int i = 0; i + 1 < kGuruSigmoidKnots; ++i) {
      k[i].x0 = t.knotX[i];
      k[i].y0 = t.knotY[i];
      k[i].dy = static_cast<double>(t.knotY[i + 1]) - static_cast<double>(t.knotY[i]);
    }
    return k;
  }();
  return knots;
}

__attribute__((always_inline)) inline void Append(const GuruInputs& inputs, int i, SparseInputs& s) {
  s.index[s.count] = i;
  s.value[s.count] = inputs[i];
  ++s.count;
}

__attribute__((always_inline)) inline void GatherPlain(const GuruInputs& inputs, SparseInputs& s) {
  s.count = 0;
  for (int i = 0; i < kGuruInputCount; ++i) {
    if (inputs[i] != 0.0f) Append(inputs, i, s);
  }
}

// The table look-up of `count` sums (a multiple of N), each first rounded to
// single precision: the divisions run N lanes at a time, the knot reads one
// by one.
template <int N, int kCount>
__attribute__((always_inline)) inline void Squash(const double* sums, const GuruSigmoidTable& t,
                                                  const std::array<Knot, kGuruSigmoidKnots>& knots,
                                                  float* out) {
  using D = typename Vec<N>::Double;
  using F = typename Vec<N>::Float;
  using I = typename Vec<N>::Index;
  alignas(64) double value[kCount], x0[kCount], y0[kCount], dy[kCount];
  alignas(64) long long knot[kCount];
  for (int h = 0; h < kCount; h += N) {
    D s;
    __builtin_memcpy(&s, sums + h, sizeof s);
    const D v = __builtin_convertvector(__builtin_convertvector(s, F), D);
    D pos = (v - t.xMin) * 499.0 / t.range;
    pos = v >= t.xMin ? pos : D{};
    pos = pos > 498.0 ? D{} + 498.0 : pos;
    const I k = __builtin_convertvector(pos, I);
    __builtin_memcpy(value + h, &v, sizeof v);
    __builtin_memcpy(knot + h, &k, sizeof k);
  }
  for (int h = 0; h < kCount; ++h) {
    const Knot& k = knots[knot[h]];
    x0[h] = k.x0;
    y0[h] = k.y0;
    dy[h] = k.dy;
  }
  for (int h = 0; h < kCount; h += N) {
    D v, a, b, d;
    __builtin_memcpy(&v, value + h, sizeof v);
    __builtin_memcpy(&a, x0 + h, sizeof a);
    __builtin_memcpy(&b, y0 + h, sizeof b);
    __builtin_memcpy(&d, dy + h, sizeof d);
    const D r = (v - a) * d / t.step + b;
    F f = __builtin_convertvector(r, F);
    const I low = !(v >= t.xMin);
    const I high = v > t.xMax;
    for (int lane = 0; lane < N; ++lane) {
      if (high[lane]) f[lane] = 0.9998f;
      if (low[lane]) f[lane] = 0.0002f;
    }
    __builtin_memcpy(out + h, &f, sizeof f);
  }
}

// One block of N * B hidden units: their sums, their activations, and their
// share of the output sums, which run on in the units' index order.
template <int N, int B>
__attribute__((always_inline)) inline void HiddenBlock(const GuruNetwork& net, const SparseInputs& s,
                                                       int first, const GuruSigmoidTable& t,
                                                       const std::array<Knot, kGuruSigmoidKnots>& knots,
                                                       GuruHiddenActivations& hidden,
                                                       Vec<4>::Double& outputSums) {
  using D = typename Vec<N>::Double;
  D sums[B];
  for (int b = 0; b < B; ++b) sums[b] = D{};
  for (int n = 0; n < s.count; ++n) {
    const double* w = net.hiddenByInput[s.index[n]].data() + first;
    const D x = D{} + s.value[n];
#pragma GCC unroll 16
    for (int b = 0; b < B; ++b) {
      D wv;
      __builtin_memcpy(&wv, w + N * b, sizeof wv);
      sums[b] += x * wv;
    }
  }
  alignas(64) double flat[N * B];
  __builtin_memcpy(flat, sums, sizeof flat);
  Squash<N, N * B>(flat, t, knots, &hidden[first]);
  using D4 = Vec<4>::Double;
  for (int j = first; j < first + N * B; ++j) {
    D4 w;
    __builtin_memcpy(&w, net.outputByUnit[j].data(), sizeof w);
    outputSums += w * (D4{} + static_cast<double>(hidden[j]));
  }
}

template <int N, int B>
__attribute__((always_inline)) inline void ForwardBody(const GuruNetwork& net, const SparseInputs& s,
                                                       GuruHiddenActivations& hidden,
                                                       GuruOutputs& outputs) {
  static_assert(kGuruHiddenUnits % (N * B) == 0);
  const GuruSigmoidTable& t = GuruSigmoid();
  const std::array<Knot, kGuruSigmoidKnots>& knots = Knots();
  using D4 = Vec<4>::Double;
  D4 out = D4{};
  for (int first = 0; first < kGuruHiddenUnits; first += N * B) {
    HiddenBlock<N, B>(net, s, first, t, knots, hidden, out);
  }
  hidden[kGuruHiddenUnits] = 1.0f;
  D4 bias;
  __builtin_memcpy(&bias, net.outputByUnit[kGuruHiddenUnits].data(), sizeof bias);
  out += bias * (D4{} + 1.0);
  alignas(32) double flat[4];
  __builtin_memcpy(flat, &out, sizeof flat);
  Squash<4, 4>(flat, t, knots, outputs.data());
}

using ForwardFunction = void (*)(const GuruNetwork&, GuruInputs&, GuruHiddenActivations&,
                                 GuruOutputs&);

void ForwardPlain(const GuruNetwork& net, GuruInputs& inputs, GuruHiddenActivations& hidden,
                  GuruOutputs& outputs);

#if defined(BG_NEURAL_X86)
bool CpuHasAvx2();
bool CpuHasAvx512();  // with the DQ and VL extensions
void ForwardAvx2(const GuruNetwork& net, GuruInputs& inputs, GuruHiddenActivations& hidden,
                 GuruOutputs& outputs);
void ForwardAvx512(const GuruNetwork& net, GuruInputs& inputs, GuruHiddenActivations& hidden,
                   GuruOutputs& outputs);
// Two and four positions in one pass.
void ForwardPairAvx512(const GuruNetwork& net, GuruInputs* const* inputs,
                       GuruHiddenActivations* const* hiddens, GuruOutputs* const* outputs);
void ForwardQuadAvx512(const GuruNetwork& net, GuruInputs* const* inputs,
                       GuruHiddenActivations* const* hiddens, GuruOutputs* const* outputs);
#endif

}  // namespace guru_fast
