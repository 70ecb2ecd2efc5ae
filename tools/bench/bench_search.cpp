// The classic search: one decision per level row over a corpus of contact
// positions, on one thread. Prints the bench figure of every row first (nodes
// and checksum, as the regression test pins them), then the median and worst
// time of one decision per row.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/evaluation.h"
#include "tools/bench/search_corpus.h"

namespace {

MoveList g_list;

void BM_SearchDecision(benchmark::State& state) {
  const LevelParams row = BenchRow(static_cast<int>(state.range(0)));
  std::vector<double> times;
  times.reserve(kSearchCorpusSize);
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    times.clear();
    for (int i = 0; i < kSearchCorpusSize; ++i) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(SearchCorpusPosition(i, row, g_list));
      const auto stop = std::chrono::steady_clock::now();
      times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
      nodes += LastSearchStats().nodes;
    }
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["worst_ms"] = times.back();
  state.counters["decisions"] = static_cast<double>(times.size());
  state.counters["nodes_per_decision"] = static_cast<double>(nodes) / static_cast<double>(times.size());
}

BENCHMARK(BM_SearchDecision)->DenseRange(0, kCustomLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

// The leaf cost that bounds the deep rows: one static evaluation of a
// contact position.
void BM_EvaluatePosition(benchmark::State& state) {
  std::vector<EngineBoard> boards;
  for (const auto& position : kSearchCorpus) boards.push_back(CorpusBoard(position));
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EvaluatePosition(boards[next], +1, kBenchStyle));
    next = next + 1 == boards.size() ? 0 : next + 1;
  }
}

BENCHMARK(BM_EvaluatePosition);

}  // namespace

int main(int argc, char** argv) {
  for (int row = 0; row <= kCustomLevel; ++row) {
    const BenchFigure figure = SearchBenchFigure(BenchRow(row), g_list);
    std::printf("bench row %d: nodes %llu checksum %08x\n", row,
                static_cast<unsigned long long>(figure.nodes), figure.checksum);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
