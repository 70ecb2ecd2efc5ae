// The saved game's body: a store, a load (read aside, checked whole, then
// handed to the game), and a load that is refused at its last check.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/backgammon_game.h"
#include "platform/afx/archive.h"

namespace {

std::string BodyPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("bench_") + name + ".body")).string();
}

std::unique_ptr<CBackGammonGame> GameInProgress() {
  auto game = std::make_unique<CBackGammonGame>();
  game->m_ptOrigin = {0, 0};  // no window: nothing drawn
  game->NewGame();
  return game;
}

void Store(const CBackGammonGame& game, const std::string& path) {
  CFile file;
  file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  game.Store(ar);
  ar.Close();
  file.Close();
}

bool Load(CBackGammonGame& game, const std::string& path) {
  CFile file;
  file.Open(path.c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  try {
    game.Load(ar);
  } catch (const CArchiveException&) {
    return false;
  }
  return true;
}

void BM_StoreBody(benchmark::State& state) {
  const auto game = GameInProgress();
  const std::string path = BodyPath("store");
  for (auto _ : state) Store(*game, path);
  std::filesystem::remove(path);
}

void BM_LoadBody(benchmark::State& state) {
  const auto game = GameInProgress();
  const std::string path = BodyPath("load");
  Store(*game, path);
  for (auto _ : state) benchmark::DoNotOptimize(Load(*game, path));
  std::filesystem::remove(path);
}

// The dice part, the last one checked, holds a face no die has.
void BM_LoadRefusedBody(benchmark::State& state) {
  const auto game = GameInProgress();
  const std::string path = BodyPath("refused");
  Store(*game, path);
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(203736);
    f.put(static_cast<char>(19));
  }
  for (auto _ : state) benchmark::DoNotOptimize(Load(*game, path));
  std::filesystem::remove(path);
}

BENCHMARK(BM_StoreBody)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBody)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadRefusedBody)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
