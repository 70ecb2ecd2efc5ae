// The program's start-up to its first drawn board (the splash left out, as
// with "-Embedding"), and the processor time the program takes while it
// waits, with no game in progress, over 10 seconds.
//   bench_startup [--benchmark_...]   (offscreen; QT_QPA_PLATFORM=xcb under an X server)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/backgammon_doc.h"
#include "app/main_frame.h"
#include "app/backgammon_app.h"
#include "app/splash_window.h"
#include "platform/afx/view.h"

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Counts the paints of a widget.
struct Paints : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

// The program started as far as its first drawn board; null on failure.
std::unique_ptr<CBackGammonApp> StartToFirstBoard() {
  CSplashWindow::s_nPicture = 0;
  auto app = std::make_unique<CBackGammonApp>();
  app->m_args = {"-Embedding"};
  if (!app->InitInstance()) return nullptr;
  auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
  if (frame == nullptr || frame->GetActiveView() == nullptr) return nullptr;
  Paints paints;
  frame->GetActiveView()->GetWidget()->installEventFilter(&paints);
  // Drawn: the board's full paint has written the panes and reached the screen.
  QElapsedTimer waited;
  waited.start();
  while ((frame->m_wndStatusBar.GetPaneText(3).IsEmpty() || paints.count < 1) && waited.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  frame->GetActiveView()->GetWidget()->removeEventFilter(&paints);
  return app;
}

void Stop(std::unique_ptr<CBackGammonApp>& app) {
  if (app != nullptr && app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
  app.reset();
}

void BM_StartUpToFirstBoard(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<CBackGammonApp> app = StartToFirstBoard();
    state.PauseTiming();
    if (app == nullptr) {
      state.SkipWithError("the program did not start");
      return;
    }
    Stop(app);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstBoard)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IdleProcessorShare(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<CBackGammonApp> app = StartToFirstBoard();
    if (app == nullptr) {
      state.SkipWithError("the program did not start");
      return;
    }
    // Settled first: the music's first fill and the first idle passes.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    const double cpu0 = ProcessCpuSeconds();
    QEventLoop wait;
    QTimer::singleShot(10000, &wait, &QEventLoop::quit);
    wait.exec();
    const double cpu = ProcessCpuSeconds() - cpu0;
    state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / 10.0;
    state.PauseTiming();
    Stop(app);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_IdleProcessorShare)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // Its own settings, no sound device, the screen Qt is given (offscreen unless set).
  const std::filesystem::path home = std::filesystem::temp_directory_path() / ("bench_startup." + std::to_string(::getpid()));
  std::filesystem::create_directories(home / ".config");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(home);
  return 0;
}
