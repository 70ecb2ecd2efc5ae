// The neural player's hot paths on positions from real games: the network's
// forward pass (fast and reference), the input encoder, and whole move
// choices. The positions come from self-play with fixed random weights.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "neural/guru_inputs.h"
#include "neural/guru_network.h"
#include "neural/guru_ranking.h"

namespace {

struct Turn {
  GuruBoard board;  // before the move
  // 0 or 1, so 1 - side is the opponent.
  int side;
  int d1, d2;
};

// Everything the benchmarks read, built once by Games and constant afterwards. Entries of
// positions, onRoll and inputs with the same index belong together, so they must be appended
// together.
struct Corpus {
  std::unique_ptr<GuruNetwork> net = std::make_unique<GuruNetwork>();
  std::vector<Turn> turns;
  std::vector<GuruBoard> positions;  // after each move, the opponent on roll
  std::vector<int> onRoll;
  std::vector<GuruInputs> inputs;
  std::vector<GuruInputs> ranked;  // every position some move choices valued, in their order
};

// The opening position, fifteen checkers a side: negative counts for one, positive for the other.
GuruBoard Start() {
  GuruBoard b{};
  b[24] = -2;
  b[13] = -5;
  b[8] = -3;
  b[6] = -5;
  b[1] = 2;
  b[12] = 5;
  b[17] = 3;
  b[19] = 5;
  return b;
}

const Corpus& Games() {
  // Threads that arrive while this is being built wait for it, so threaded benchmarks share one
  // corpus. They ask for it before their timed loops.
  static const Corpus corpus = [] {
    Corpus c;
    // A fixed seed for both weights and dice, so that the games repeat from run to run with the
    // same standard library.
    std::mt19937 gen(2024);
    std::uniform_real_distribution<float> w(-0.1f, 0.1f);
    for (auto& row : c.net->hiddenWeights) {
      for (float& v : row) v = w(gen);
    }
    for (auto& row : c.net->outputWeights) {
      for (float& v : row) v = w(gen);
    }
    // Called once all weights are set and before the first move choice uses the network.
    GuruPrepareNetwork(*c.net);
    std::uniform_int_distribution<int> die(1, 6);
    for (int game = 0; game < 100; ++game) {
      GuruBoard b = Start();
      int side = game % 2;
      // A game ends when either side has all fifteen checkers off, or after 400 plies, which
      // bounds the games that random weights might drag out.
      for (int ply = 0; ply < 400 && b[kGuruXOff] != -15 && b[kGuruOOff] != 15; ++ply) {
        const int d1 = die(gen), d2 = die(gen);
        c.turns.push_back({b, side, d1, d2});
        // Index of the last candidate rather than their number: -1 means there is no move, 0 means
        // one.
        int count = -1;
        GuruCandidates cand;
        GuruFindBestMove(side, b, d1, d2, *c.net, false, count, GuruRolls, GuruRollWeights, cand);
        // Takes its samples from every tenth game. The limit is tested once per turn, so the last
        // turn accepted may carry the total past 4000.
        if (game % 10 == 0 && c.ranked.size() < 4000) {
          // Holds the working data of the move choice just made on this thread, so it has to be
          // read before the next choice is made.
          const GuruScratch& s = GuruThreadScratch();
          for (int k = 0; k <= count; ++k) {
            GuruBoard after = b;
            // kept lists positions in the move arrays; kind and halfMoves are both looked up
            // through it.
            const int m = s.moves.kept[k];
            GuruMakeMove(s.moves.kind[m], side, s.moves.halfMoves[m], after);
            std::int32_t x = 0, o = 0;
            GuruCountPips(after, x, o);
            GuruInputs in;
            // Encoded with the opponent on roll, since the move has already been made.
            GuruEncodePosition(1 - side, x, o, after, GuruRolls, GuruRollWeights, in);
            c.ranked.push_back(in);
          }
        }
        // With no move the board is unchanged, but the turn still passes and the position is still
        // recorded.
        if (count >= 0) GuruMakeMove(cand.best[0].halfMoveCount, side, cand.best[0].halfMoves, b);
        // Flipped before encoding, so the stored side is the one about to roll.
        side = 1 - side;
        std::int32_t x = 0, o = 0;
        GuruCountPips(b, x, o);
        GuruInputs in;
        GuruEncodePosition(side, x, o, b, GuruRolls, GuruRollWeights, in);
        c.positions.push_back(b);
        c.onRoll.push_back(side);
        c.inputs.push_back(in);
      }
    }
    return c;
  }();
  return corpus;
}

// The positions as move choices value them: every kept move of a turn after
// the other, a few thousand in all.
std::vector<GuruInputs> CachedInputs() { return Games().ranked; }

void BM_NetForwardFast(benchmark::State& state) {
  const Corpus& c = Games();
  GuruHiddenActivations hidden;
  GuruOutputs out;
  std::size_t k = 0;
  // Each thread copies the inputs, so no two threads work on the same input arrays.
  std::vector<GuruInputs> inputs = CachedInputs();
  // Counters are added up over the threads, so these totals are set by one thread only; otherwise
  // four threads would report four times the value.
  if (state.thread_index() == 0) {
    double nonZero = 0;
    for (const GuruInputs& in : c.ranked) {
      // Adds 1 for each input that is not exactly zero; divided by the number of positions, this
      // gives the average per evaluation.
      for (float x : in) nonZero += x != 0.0f;
    }
    state.counters["nonzero inputs"] = nonZero / static_cast<double>(c.ranked.size());
    state.counters["positions"] = static_cast<double>(c.ranked.size());
  }
  for (auto _ : state) {
    GuruNetForwardFast(*c.net, inputs[k], hidden, out);
    benchmark::DoNotOptimize(out);
    if (++k == inputs.size()) k = 0;
  }
  // Each thread reports its own iterations, and the library adds them up and divides by time.
  state.counters["evaluations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NetForwardFast)->ThreadRange(1, 4);

void BM_NetForwardFastPair(benchmark::State& state) {
  const Corpus& c = Games();
  GuruHiddenActivations hiddenA, hiddenB;
  GuruOutputs outA, outB;
  std::size_t k = 0;
  std::vector<GuruInputs> inputs = CachedInputs();
  for (auto _ : state) {
    GuruNetForwardFastPair(*c.net, inputs[k], inputs[k + 1], hiddenA, hiddenB, outA, outB);
    benchmark::DoNotOptimize(outA);
    benchmark::DoNotOptimize(outB);
    k += 2;
    // Wraps as soon as no full pair is left. With 5 inputs the pairs are 0-1 and 2-3, then k = 4
    // fails the test and the last input is skipped.
    if (k + 1 >= inputs.size()) k = 0;
  }
  state.counters["evaluations/s"] =
      benchmark::Counter(2.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NetForwardFastPair)->ThreadRange(1, 4);

void BM_NetForwardFastFour(benchmark::State& state) {
  const Corpus& c = Games();
  GuruHiddenActivations hidden[4];
  GuruOutputs out[4];
  // The call takes arrays of pointers; the outputs stay in place while the input pointers move
  // along with k.
  GuruHiddenActivations* hiddens[4] = {&hidden[0], &hidden[1], &hidden[2], &hidden[3]};
  GuruOutputs* outs[4] = {&out[0], &out[1], &out[2], &out[3]};
  std::size_t k = 0;
  std::vector<GuruInputs> inputs = CachedInputs();
  for (auto _ : state) {
    GuruInputs* in[4] = {&inputs[k], &inputs[k + 1], &inputs[k + 2], &inputs[k + 3]};
    GuruNetForwardFastMany(*c.net, 4, in, hiddens, outs);
    benchmark::DoNotOptimize(out);
    k += 4;
    // Leaves out up to three inputs at the end instead of reading past it.
    if (k + 3 >= inputs.size()) k = 0;
  }
  state.counters["evaluations/s"] =
      benchmark::Counter(4.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NetForwardFastFour)->ThreadRange(1, 4);

// Runs the plain weights and the sigmoid table on the same inputs as the fast versions, so the
// rates can be compared directly.
void BM_NetForwardReference(benchmark::State& state) {
  const Corpus& c = Games();
  const GuruSigmoidTable& t = GuruSigmoid();
  GuruHiddenActivations hidden;
  GuruOutputs out;
  std::size_t k = 0;
  std::vector<GuruInputs> inputs = CachedInputs();
  for (auto _ : state) {
    GuruNetForward(inputs[k], c.net->hiddenWeights, hidden, c.net->outputWeights, out, t.xMin,
                   t.xMax, t.step, t.range, t.knotX, t.knotY);
    benchmark::DoNotOptimize(out);
    if (++k == inputs.size()) k = 0;
  }
  state.counters["evaluations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NetForwardReference);

void BM_EncodePosition(benchmark::State& state) {
  const Corpus& c = Games();
  GuruInputs in;
  std::size_t k = 0;
  for (auto _ : state) {
    std::int32_t x = 0, o = 0;
    // The pip counts are arguments of the encoder, so their cost is included in the measurement.
    GuruCountPips(c.positions[k], x, o);
    GuruEncodePosition(c.onRoll[k], x, o, c.positions[k], GuruRolls, GuruRollWeights, in);
    benchmark::DoNotOptimize(in);
    if (++k == c.positions.size()) k = 0;
  }
  state.counters["positions/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncodePosition);

// The cost of valuing one position from the bare board, encoding included, whereas the forward
// benchmarks start from ready inputs.
void BM_EncodeAndForward(benchmark::State& state) {
  const Corpus& c = Games();
  GuruInputs in;
  GuruHiddenActivations hidden;
  GuruOutputs out;
  std::size_t k = 0;
  for (auto _ : state) {
    std::int32_t x = 0, o = 0;
    GuruCountPips(c.positions[k], x, o);
    GuruEncodePosition(c.onRoll[k], x, o, c.positions[k], GuruRolls, GuruRollWeights, in);
    GuruNetForwardFast(*c.net, in, hidden, out);
    benchmark::DoNotOptimize(out);
    if (++k == c.positions.size()) k = 0;
  }
  state.counters["evaluations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncodeAndForward)->ThreadRange(1, 4);

void BM_FindBestMove(benchmark::State& state) {
  const Corpus& c = Games();
  std::size_t k = 0;
  std::int64_t kept = 0;
  GuruCandidates cand;
  for (auto _ : state) {
    const Turn& t = c.turns[k];
    // Reset for every turn, so that a turn without moves counts as -1 + 1 = 0 below.
    int count = -1;
    GuruFindBestMove(t.side, t.board, t.d1, t.d2, *c.net, false, count, GuruRolls, GuruRollWeights,
                     cand);
    benchmark::DoNotOptimize(cand);
    // count is the last index, so one more is the number of moves. Turns differ in this number,
    // which is why moves and choices get separate rates.
    kept += count + 1;
    if (++k == c.turns.size()) k = 0;
  }
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(kept), benchmark::Counter::kIsRate);
  state.counters["choices/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FindBestMove)->ThreadRange(1, 4);

void BM_GenerateMoves(benchmark::State& state) {
  const Corpus& c = Games();
  // Allocated once outside the timed loop and reused, so allocating the list is not part of the
  // measured time.
  auto list = GuruNewMoveList();
  std::size_t k = 0;
  for (auto _ : state) {
    const Turn& t = c.turns[k];
    int count = -1;
    GuruGenerateMoves(t.side, t.board, t.d1, t.d2, *list, count);
    benchmark::DoNotOptimize(count);
    // Goes round the recorded turns, so the mix of positions and rolls is that of the played
    // games.
    if (++k == c.turns.size()) k = 0;
  }
  state.counters["rolls/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateMoves);

}  // namespace

BENCHMARK_MAIN();
