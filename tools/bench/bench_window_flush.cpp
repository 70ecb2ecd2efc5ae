// Drawing into a window and putting it on the screen at once, as every
// animation step does: a transfer into the window's context, then ReleaseDC
// (the drawn part turned into RGB and the widget repainted before it returns).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/wnd/win_user.h"

namespace {

void BM_WindowFlush(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  QWidget window;
  window.resize(1024, 768);
  HWND hwnd = wnd::AttachWindow(&window);
  wnd::EnableWindowSurface(hwnd);
  window.show();
  QCoreApplication::processEvents();
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(mem, 1024, 768);
  HGDIOBJ old = SelectObject(mem, reinterpret_cast<HGDIOBJ>(bitmap));
  gdi::BitmapSurface(bitmap)->Fill(0xE0);
  for (auto _ : state) {
    HDC dc = GetDC(hwnd);
    BitBlt(dc, 0, 0, side, side * 3 / 4, mem, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
  }
  state.counters["flushes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  SelectObject(mem, old);
  DeleteObject(reinterpret_cast<HGDIOBJ>(bitmap));
  DeleteDC(mem);
}
// A die-sized step, a checker's path strip, the whole board.
BENCHMARK(BM_WindowFlush)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
