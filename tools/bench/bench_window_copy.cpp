// The full-window copy: a 1024 x 768 8-bit window surface turned into the RGB32
// picture the widget paints. The game does this on every animation step and
// every repaint, so it must run far above the display's 60 frames a second.
#include <benchmark/benchmark.h>

#include <QImage>

#include "platform/gdi/surface.h"

namespace {

void BM_WindowCopy(benchmark::State& state) {
  gdi::Surface surface(1024, 768);
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) surface.Row(y)[x] = static_cast<BYTE>((x * 7 + y * 3) & 0xFF);
  QImage image(1024, 768, QImage::Format_RGB32);
  const RECT all{0, 0, 1024, 768};
  for (auto _ : state) {
    gdi::ConvertToRgb32(surface, all, &image);
    benchmark::DoNotOptimize(image.constBits());
    benchmark::ClobberMemory();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
