// The board's two costly operations: composing the whole picture (every full
// redraw: a new position, a repaint, each status refresh) and building the
// scaled pictures of a new board size (each change of the window's size).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "game/backgammon_game.h"
#include "platform/wnd/window_handle.h"
#include "res/bitmap_resources.h"

namespace {

// A game with its graphics in a hidden view, at the size the client area gives.
struct Board {
  explicit Board(int width, int height) {
    widget.resize(width, height);
    view = wnd::AttachWindow(&widget);
    game = std::make_unique<CBackGammonGame>();
    game->LoadGraphics(view, nullptr);
    game->LayoutBoard(width - 60, height - 40);
    game->NewGame();
  }
  QWidget widget;
  HWND view = nullptr;
  std::unique_ptr<CBackGammonGame> game;
};

void BM_ComposeBoard(benchmark::State& state) {
  Board board(1004, 700);  // size 0, the largest picture
  for (auto _ : state) {
    board.game->RenderBoard(1);
    benchmark::ClobberMemory();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComposeBoard)->Unit(benchmark::kMillisecond);

void BM_BuildScaledSize(benchmark::State& state) {
  Board board(1004, 700);
  const int size = static_cast<int>(state.range(0));
  for (auto _ : state) {
    board.game->SetSizeIndex(size);
    board.game->SetSizeIndex(0);
  }
}
BENCHMARK(BM_BuildScaledSize)->Arg(3)->Arg(15)->Arg(23)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  res::InitBitmapResources();
  // No application object: the game's settings read as their defaults and
  // nothing is written to the user's profile.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
