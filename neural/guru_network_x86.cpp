// The fast pass's x86 variants, each chosen only where the processor has its
// instructions.
#include "neural/guru_fast_pass.h"

#if defined(BG_NEURAL_X86)

// GCC 12 reports its own AVX-512 intrinsics' undefined pass-through operands
// as uninitialised; nothing of ours is.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <immintrin.h>

namespace guru_fast {
namespace {

// Each knot's value beside the next knot's, so that one 64-bit read fetches both.
struct KnotPair {
  float y0, y1;
};

const std::array<KnotPair, kGuruSigmoidKnots>& KnotPairs() {
  static const std::array<KnotPair, kGuruSigmoidKnots> pairs = [] {
    const GuruSigmoidTable& t = GuruSigmoid();
    std::array<KnotPair, kGuruSigmoidKnots> p{};
    for (int i = 0; i + 1 < kGuruSigmoidKnots; ++i) p[i] = {t.knotY[i], t.knotY[i + 1]};
    return p;
  }();
  return pairs;
}

__attribute__((always_inline, target("avx2"))) inline void GatherAvx2(const GuruInputs& inputs,
                                                                     SparseInputs& s) {
  s.count = 0;
  constexpr int kWhole = kGuruInputCount / 8 * 8;
  const __m256 zero = _mm256_setzero_ps();
  for (int c = 0; c < kWhole; c += 8) {
    const __m256 x = _mm256_loadu_ps(inputs.data() + c);
    unsigned bits = static_cast<unsigned>(_mm256_movemask_ps(_mm256_cmp_ps(x, zero, _CMP_NEQ_UQ)));
    while (bits != 0) {
      Append(inputs, c + __builtin_ctz(bits), s);
      bits &= bits - 1;
    }
  }
  for (int i = kWhole; i < kGuruInputCount; ++i) {
    if (inputs[i] != 0.0f) Append(inputs, i, s);
  }
}

__attribute__((always_inline, target("avx512f,avx512dq,avx512vl,avx2,fma"))) inline void GatherAvx512(
    const GuruInputs& inputs, SparseInputs& s) {
  constexpr int kWhole = kGuruInputCount / 16 * 16;
  int n = 0;
  __m512i index = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m512i sixteen = _mm512_set1_epi32(16);
  for (int c = 0; c < kWhole; c += 16) {
    const __m512 x = _mm512_loadu_ps(inputs.data() + c);
    const __mmask16 nonZero = _mm512_cmp_ps_mask(x, _mm512_setzero_ps(), _CMP_NEQ_UQ);
    _mm512_mask_compressstoreu_epi32(s.index + n, nonZero, index);
    _mm512_mask_compressstoreu_ps(s.single + n, nonZero, x);
    n += __builtin_popcount(nonZero);
    index = _mm512_add_epi32(index, sixteen);
  }
  for (int i = kWhole; i < kGuruInputCount; ++i) {
    s.index[n] = i;
    s.single[n] = inputs[i];
    n += inputs[i] != 0.0f ? 1 : 0;
  }
  s.count = n;
}

// float(prod / step + y0), the division and the addition in double precision,
// without the slow divider in the usual case. For a sum inside the table the
// quotient is below 16 in size and the result within [0, 1], so the estimate
// from the reciprocal lies within 2^-48 of the double result; where the
// estimate's neighbours 2^-47 either side round to the same float, so does
// that result, rounding being monotonic. Lanes marked done need no care; the
// others, rare, take the real division.
__attribute__((always_inline, target("avx512f,avx512dq,avx512vl,avx2,fma"))) inline __m256 Interpolate(
    __m512d prod, __m512d y0, __m512d step, __m512d perStep, __mmask8 done) {
  const __m512d estimate = _mm512_fmadd_pd(prod, perStep, y0);
  const __m512d margin = _mm512_set1_pd(0x1p-47);
  const __m256 below = _mm512_cvtpd_ps(_mm512_sub_pd(estimate, margin));
  const __m256 above = _mm512_cvtpd_ps(_mm512_add_pd(estimate, margin));
  const __mmask8 sure = _mm256_cmp_ps_mask(below, above, _CMP_EQ_OQ) | done;
  if (sure == 0xFF) return above;
  const __m256 exact = _mm512_cvtpd_ps(_mm512_add_pd(_mm512_div_pd(prod, step), y0));
  return _mm256_mask_blend_ps(sure, exact, above);
}

// trunc(a / range) as the division would give it, for a >= 0: the product
// with the reciprocal lies within 1e-13 of the quotient, so where its
// fraction keeps clear of whole numbers both truncate alike; other lanes,
// rare, divide. Lanes marked done need no care.
__attribute__((always_inline, target("avx512f,avx512dq,avx512vl,avx2,fma"))) inline __m512d KnotPosition(
    __m512d a, __m512d range, __m512d perRange, __mmask8 done) {
  __m512d pos = _mm512_mul_pd(a, perRange);
  const __m512d whole = _mm512_roundscale_pd(pos, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
  const __m512d fraction = _mm512_sub_pd(pos, whole);
  const __mmask8 clear = _mm512_cmp_pd_mask(fraction, _mm512_set1_pd(1e-9), _CMP_GT_OQ) &
                         _mm512_cmp_pd_mask(fraction, _mm512_set1_pd(1.0 - 1e-9), _CMP_LT_OQ);
  const __mmask8 sure = clear | done;
  if (sure != 0xFF) pos = _mm512_mask_blend_pd(sure, _mm512_div_pd(a, range), pos);
  return pos;
}

}  // namespace

// With 32 vector registers all 160 sums stay in registers across the inputs.
// A float times a float is exact in double precision, so a fused
// multiply-add rounds exactly as the multiplication and addition would.
__attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma"))) void ForwardAvx512(
    const GuruNetwork& net, GuruInputs& inputs, GuruHiddenActivations& hidden, GuruOutputs& outputs) {
  constexpr int kGroups = kGuruHiddenUnits / 8;
  inputs[kGuruInputCount - 1] = 1.0f;
  SparseInputs s;
  GatherAvx512(inputs, s);
  __m512d sums[kGroups];
#pragma GCC unroll 20
  for (int g = 0; g < kGroups; ++g) sums[g] = _mm512_setzero_pd();
  for (int n = 0; n < s.count; ++n) {
    const double* w = net.hiddenByInput[s.index[n]].data();
    const __m512d x = _mm512_set1_pd(s.single[n]);
#pragma GCC unroll 20
    for (int g = 0; g < kGroups; ++g) {
      sums[g] = _mm512_fmadd_pd(x, _mm512_loadu_pd(w + 8 * g), sums[g]);
    }
  }

  const GuruSigmoidTable& t = GuruSigmoid();
  const KnotPair* pairs = KnotPairs().data();
  const __m512d range = _mm512_set1_pd(t.range);
  const __m512d xMin = _mm512_set1_pd(t.xMin);
  const __m512d xMax = _mm512_set1_pd(t.xMax);
  const __m512d step = _mm512_set1_pd(t.step);
  const __m512d perRange = _mm512_set1_pd(1.0 / t.range);
  const __m512d perStep = _mm512_set1_pd(1.0 / t.step);
  const __m512d knotsPerRange = _mm512_set1_pd(499.0);
  const __m512d lastInterval = _mm512_set1_pd(498.0);
  const __m256 floor = _mm256_set1_ps(0.0002f);
  const __m256 ceiling = _mm256_set1_ps(0.9998f);
  // The groups are independent until the output sums: first every knot index,
  // then every interpolation, so that their divisions overlap.
  __m512d values[kGroups];
  __m512i entries[kGroups];
  for (int g = 0; g < kGroups; ++g) {
    const __m512d v = _mm512_cvtps_pd(_mm512_cvtpd_ps(sums[g]));
    const __mmask8 low = _mm512_cmp_pd_mask(v, xMin, _CMP_NGE_UQ);
    __m512d pos = KnotPosition(_mm512_mul_pd(_mm512_sub_pd(v, xMin), knotsPerRange), range, perRange,
                               low | _mm512_cmp_pd_mask(v, xMax, _CMP_GE_OQ));
    pos = _mm512_mask_blend_pd(low, pos, _mm512_setzero_pd());
    pos = _mm512_min_pd(pos, lastInterval);
    __m512i k = _mm512_cvttpd_epi64(pos);
    values[g] = v;
    entries[g] = k;
  }
  // The output sums take the activations in unit order; each group's share is
  // added while the next group is being squashed, which hides the additions'
  // latency behind that work. The activations are kept widened to double as
  // well, so that each is a single broadcast read; weight times activation is
  // a float product, exact, so the fused multiply-add rounds as the addition.
  alignas(64) double wide[kGuruHiddenUnits];
  __m256d out = _mm256_setzero_pd();
  for (int g = 0; g <= kGroups; ++g) {
    if (g > 0) {
#pragma GCC unroll 8
      for (int j = 8 * (g - 1); j < 8 * g; ++j) {
        const __m256d w = _mm256_loadu_pd(net.outputByUnit[j].data());
        out = _mm256_fmadd_pd(w, _mm256_broadcast_sd(&wide[j]), out);
      }
    }
    if (g == kGroups) break;
    const __m512d v = values[g];
    const __mmask8 low = _mm512_cmp_pd_mask(v, xMin, _CMP_NGE_UQ);
    const __mmask8 high = _mm512_cmp_pd_mask(v, xMax, _CMP_GT_OQ);
    const __m512d x0 = _mm512_cvtps_pd(_mm512_i64gather_ps(entries[g], t.knotX.data(), 4));
    const __m512i pair = _mm512_i64gather_epi64(entries[g], pairs, 8);
    const __m512d y0 = _mm512_cvtps_pd(_mm256_castsi256_ps(_mm512_cvtepi64_epi32(pair)));
    const __m512d y1 =
        _mm512_cvtps_pd(_mm256_castsi256_ps(_mm512_cvtepi64_epi32(_mm512_srli_epi64(pair, 32))));
    const __m512d dy = _mm512_sub_pd(y1, y0);
    __m256 f = Interpolate(_mm512_mul_pd(_mm512_sub_pd(v, x0), dy), y0, step, perStep, low | high);
    f = _mm256_mask_blend_ps(high, f, ceiling);
    f = _mm256_mask_blend_ps(low, f, floor);
    _mm256_storeu_ps(&hidden[8 * g], f);
    _mm512_store_pd(&wide[8 * g], _mm512_cvtps_pd(f));
  }
  hidden[kGuruHiddenUnits] = 1.0f;
  out = _mm256_add_pd(out, _mm256_loadu_pd(net.outputByUnit[kGuruHiddenUnits].data()));
  alignas(32) double o[4];
  _mm256_store_pd(o, out);
  for (int k = 0; k < kGuruOutputCount; ++k) outputs[k] = GuruSigmoidLookup(static_cast<float>(o[k]), t);
}

// P positions at once (four is the fastest), as a move choice values its moves: the inputs any of
// them uses are walked once in index order, each weight row read once for
// all, and an input of 0 in one of them multiplies to a zero that leaves its
// sum as it is (+0.0 or -0.0 added to a sum that is never -0.0). The
// positions' look-ups and output sums are independent and run interleaved.
template <int P>
__attribute__((always_inline, target("avx512f,avx512dq,avx512vl,avx2,fma"))) inline void ForwardManyAvx512(
    const GuruNetwork& net, GuruInputs* const* inputs, GuruHiddenActivations* const* hiddens,
    GuruOutputs* const* outputs) {
  constexpr int kGroups = kGuruHiddenUnits / 8;
  constexpr int kPerPass = 20 / P;  // accumulators per position in one pass
  static_assert(kGroups % kPerPass == 0);
  for (int p = 0; p < P; ++p) (*inputs[p])[kGuruInputCount - 1] = 1.0f;
  int count = 0;
  int index[kGuruInputCount];
  alignas(64) float value[P][kGuruInputCount + 16];
  {
    constexpr int kWhole = kGuruInputCount / 16 * 16;
    __m512i iota = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i sixteen = _mm512_set1_epi32(16);
    for (int c = 0; c < kWhole; c += 16) {
      __m512 x[P];
      __mmask16 used = 0;
      for (int p = 0; p < P; ++p) {
        x[p] = _mm512_loadu_ps(inputs[p]->data() + c);
        used |= _mm512_cmp_ps_mask(x[p], _mm512_setzero_ps(), _CMP_NEQ_UQ);
      }
      _mm512_mask_compressstoreu_epi32(index + count, used, iota);
      for (int p = 0; p < P; ++p) _mm512_mask_compressstoreu_ps(value[p] + count, used, x[p]);
      count += __builtin_popcount(used);
      iota = _mm512_add_epi32(iota, sixteen);
    }
    for (int i = kWhole; i < kGuruInputCount; ++i) {
      bool any = false;
      index[count] = i;
      for (int p = 0; p < P; ++p) {
        value[p][count] = (*inputs[p])[i];
        any = any || (*inputs[p])[i] != 0.0f;
      }
      count += any ? 1 : 0;
    }
  }
  alignas(64) double sums[P][kGuruHiddenUnits];
  for (int first = 0; first < kGroups; first += kPerPass) {
    __m512d acc[P][kPerPass];
#pragma GCC unroll 20
    for (int q = 0; q < P * kPerPass; ++q) acc[q / kPerPass][q % kPerPass] = _mm512_setzero_pd();
    for (int n = 0; n < count; ++n) {
      const double* w = net.hiddenByInput[index[n]].data() + 8 * first;
      __m512d x[P];
#pragma GCC unroll 4
      for (int p = 0; p < P; ++p) x[p] = _mm512_set1_pd(value[p][n]);
#pragma GCC unroll 20
      for (int g = 0; g < kPerPass; ++g) {
        const __m512d wv = _mm512_loadu_pd(w + 8 * g);
#pragma GCC unroll 4
        for (int p = 0; p < P; ++p) acc[p][g] = _mm512_fmadd_pd(x[p], wv, acc[p][g]);
      }
    }
#pragma GCC unroll 20
    for (int q = 0; q < P * kPerPass; ++q) {
      _mm512_store_pd(&sums[q / kPerPass][8 * (first + q % kPerPass)], acc[q / kPerPass][q % kPerPass]);
    }
  }

  const GuruSigmoidTable& t = GuruSigmoid();
  const KnotPair* pairs = KnotPairs().data();
  const __m512d xMin = _mm512_set1_pd(t.xMin);
  const __m512d xMax = _mm512_set1_pd(t.xMax);
  const __m512d range = _mm512_set1_pd(t.range);
  const __m512d step = _mm512_set1_pd(t.step);
  const __m512d perRange = _mm512_set1_pd(1.0 / t.range);
  const __m512d perStep = _mm512_set1_pd(1.0 / t.step);
  const __m512d knotsPerRange = _mm512_set1_pd(499.0);
  const __m512d lastInterval = _mm512_set1_pd(498.0);
  const __m256 floor = _mm256_set1_ps(0.0002f);
  const __m256 ceiling = _mm256_set1_ps(0.9998f);
  // As in the one-position pass: the output sums take each group's share
  // while the next group is squashed, by fused multiply-adds of exact products.
  __m256d out[P];
  for (int p = 0; p < P; ++p) out[p] = _mm256_setzero_pd();
  for (int g = 0; g <= kGroups; ++g) {
    if (g > 0) {
#pragma GCC unroll 8
      for (int j = 8 * (g - 1); j < 8 * g; ++j) {
        const __m256d w = _mm256_loadu_pd(net.outputByUnit[j].data());
#pragma GCC unroll 4
        for (int p = 0; p < P; ++p) {
          out[p] = _mm256_fmadd_pd(w, _mm256_broadcast_sd(&sums[p][j]), out[p]);
        }
      }
    }
    if (g == kGroups) break;
#pragma GCC unroll 4
    for (int p = 0; p < P; ++p) {
      const __m512d v = _mm512_cvtps_pd(_mm512_cvtpd_ps(_mm512_load_pd(&sums[p][8 * g])));
      const __mmask8 low = _mm512_cmp_pd_mask(v, xMin, _CMP_NGE_UQ);
      const __mmask8 high = _mm512_cmp_pd_mask(v, xMax, _CMP_GT_OQ);
      __m512d pos = KnotPosition(_mm512_mul_pd(_mm512_sub_pd(v, xMin), knotsPerRange), range, perRange,
                               low | _mm512_cmp_pd_mask(v, xMax, _CMP_GE_OQ));
      pos = _mm512_mask_blend_pd(low, pos, _mm512_setzero_pd());
      pos = _mm512_min_pd(pos, lastInterval);
      const __m512i k = _mm512_cvttpd_epi64(pos);
      const __m512d x0 = _mm512_cvtps_pd(_mm512_i64gather_ps(k, t.knotX.data(), 4));
      const __m512i pair = _mm512_i64gather_epi64(k, pairs, 8);
      const __m512d y0 = _mm512_cvtps_pd(_mm256_castsi256_ps(_mm512_cvtepi64_epi32(pair)));
      const __m512d y1 =
          _mm512_cvtps_pd(_mm256_castsi256_ps(_mm512_cvtepi64_epi32(_mm512_srli_epi64(pair, 32))));
      __m256 f = Interpolate(_mm512_mul_pd(_mm512_sub_pd(v, x0), _mm512_sub_pd(y1, y0)), y0, step,
                             perStep, low | high);
      f = _mm256_mask_blend_ps(high, f, ceiling);
      f = _mm256_mask_blend_ps(low, f, floor);
      _mm256_storeu_ps(hiddens[p]->data() + 8 * g, f);
      // The sums read, their places hold the activations widened to double.
      _mm512_store_pd(&sums[p][8 * g], _mm512_cvtps_pd(f));
    }
  }
  const __m256d bias = _mm256_loadu_pd(net.outputByUnit[kGuruHiddenUnits].data());
  for (int p = 0; p < P; ++p) {
    (*hiddens[p])[kGuruHiddenUnits] = 1.0f;
    const __m256d o = _mm256_add_pd(out[p], bias);
    alignas(32) double sum[4];
    _mm256_store_pd(sum, o);
    for (int k = 0; k < kGuruOutputCount; ++k) {
      (*outputs[p])[k] = GuruSigmoidLookup(static_cast<float>(sum[k]), t);
    }
  }
}

__attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma"))) void ForwardPairAvx512(
    const GuruNetwork& net, GuruInputs* const* inputs, GuruHiddenActivations* const* hiddens,
    GuruOutputs* const* outputs) {
  ForwardManyAvx512<2>(net, inputs, hiddens, outputs);
}

__attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma"))) void ForwardQuadAvx512(
    const GuruNetwork& net, GuruInputs* const* inputs, GuruHiddenActivations* const* hiddens,
    GuruOutputs* const* outputs) {
  ForwardManyAvx512<4>(net, inputs, hiddens, outputs);
}

__attribute__((target("avx2"))) void ForwardAvx2(const GuruNetwork& net, GuruInputs& inputs,
                                                 GuruHiddenActivations& hidden,
                                                 GuruOutputs& outputs) {
  inputs[kGuruInputCount - 1] = 1.0f;
  SparseInputs s;
  GatherAvx2(inputs, s);
  ForwardBody<4, 8>(net, s, hidden, outputs);
}

bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

bool CpuHasAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
         __builtin_cpu_supports("avx512vl");
}

}  // namespace guru_fast

#endif  // BG_NEURAL_X86
