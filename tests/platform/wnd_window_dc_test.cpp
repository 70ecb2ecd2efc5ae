/*
 * Checks when drawing through a window's device context reaches the screen and how paint messages
 * are merged. The fixture shows a 120 by 80 window with a surface, waits for its first WM_PAINT
 * and prepares a 20 by 20 memory bitmap to copy from. Tests put code in handler_ and send WM_USER,
 * so that it runs inside the window procedure with no return to the event loop. The screen is then
 * read back as an image and compared by colour.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "platform/core/tick_time.h"
#include "platform/core/win_messages.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/wnd/win_user.h"

namespace {

// Indexes of the default colour table.
constexpr BYTE kRed = 0xE0;
constexpr BYTE kGreen = 0x1C;

void PumpUntil(const std::function<bool()>& done, int timeoutMs = 2000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class WndWindowDc : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(120, 80);
    hwnd_ = wnd::AttachWindow(&window_, [this](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
      if (m == WM_PAINT) {
        ++paints_;
        PAINTSTRUCT ps{};
        // BeginPaint takes the pending area as ps.rcPaint and marks it as painted; without it the
        // window would stay invalid and GetUpdateRect would go on reporting an area.
        BeginPaint(hwnd_, &ps);
        lastPaint_ = ps.rcPaint;
        EndPaint(hwnd_, &ps);
      }
      if (m == WM_USER && handler_) handler_();
      return 0;
    });
    ASSERT_NE(wnd::EnableWindowSurface(hwnd_), nullptr);
    window_.show();
    // Gets the first expose over with, so that the tests count paints from a settled window.
    PumpUntil([this] { return paints_ > 0; });

    memDc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(memDc_, 20, 20);
    old_ = SelectObject(memDc_, reinterpret_cast<HGDIOBJ>(bitmap_));
  }

  void TearDown() override {
    // The bitmap has to be out of the device context before it is deleted, so the old object goes
    // back in first.
    SelectObject(memDc_, old_);
    DeleteObject(reinterpret_cast<HGDIOBJ>(bitmap_));
    DeleteDC(memDc_);
  }

  // What the screen shows of the window: the backing store, not a new rendering.
  QRgb OnScreen(int x, int y) {
    const QImage shot = window_.screen()->grabWindow(window_.winId()).toImage();
    // Drops the alpha byte, so results compare with plain 0xRRGGBB values.
    return shot.pixel(x, y) & 0xFFFFFF;
  }

  // Fills the source bitmap, not the window; a BitBlt from memDc_ has to follow.
  void Paint(BYTE index) { gdi::BitmapSurface(bitmap_)->Fill(index); }

  QWidget window_;
  HWND hwnd_ = nullptr;
  int paints_ = 0;
  RECT lastPaint_{};
  std::function<void()> handler_;
  HDC memDc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(WndWindowDc, DrawingIsOnScreenBeforeTheHandlerReturns) {
  // Shows that the handler ran at all; otherwise its checks would be skipped without a failure.
  bool ran = false;
  handler_ = [&] {
    ran = true;
    Paint(kRed);
    HDC dc = GetDC(hwnd_);
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(BitBlt(dc, 10, 10, 20, 20, memDc_, 0, 0, SRCCOPY));
    EXPECT_NE(OnScreen(15, 15), 0xFF0000u);  // drawn, not yet released
    // Releasing the context is what brings the drawing to the screen. The copy covers 10 to 29 in
    // both directions, so (15, 15) turns red and (5, 5) stays black.
    ReleaseDC(hwnd_, dc);
    EXPECT_EQ(OnScreen(15, 15), 0xFF0000u);
    EXPECT_EQ(OnScreen(5, 5), 0x000000u);

    // Drawing followed by a sleep, with the context still held, as an animation step does.
    Paint(kGreen);
    dc = GetDC(hwnd_);
    BitBlt(dc, 60, 30, 20, 20, memDc_, 0, 0, SRCCOPY);
    // Sleep also brings pending drawing to the screen, so an animation that holds its context
    // shows each step.
    Sleep(1);
    EXPECT_EQ(OnScreen(65, 35), 0x00FF00u);
    ReleaseDC(hwnd_, dc);
  };
  SendMessage(hwnd_, WM_USER, 0, 0);
  EXPECT_TRUE(ran);
}

TEST_F(WndWindowDc, ExposesQueueOneWmPaintAndUpdateWindowSendsItAtOnce) {
  const int before = paints_;
  RECT part{0, 0, 30, 30};
  InvalidateRect(hwnd_, &part, TRUE);
  InvalidateRect(hwnd_, nullptr, TRUE);
  PumpUntil([&] { return paints_ > before; });
  // Extra passes give a second WM_PAINT the chance to arrive, which would show that the two
  // invalidations were not merged.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(paints_, before + 1);
  EXPECT_EQ(lastPaint_.right, 120);  // the whole client area, merged
  EXPECT_FALSE(GetUpdateRect(hwnd_, nullptr, FALSE));

  // An expose painted now queues WM_PAINT; UpdateWindow delivers it at once,
  // and the queued one then finds nothing left to paint.
  window_.repaint(QRect(0, 0, 10, 10));
  EXPECT_EQ(paints_, before + 1);
  EXPECT_TRUE(GetUpdateRect(hwnd_, nullptr, FALSE));
  UpdateWindow(hwnd_);
  EXPECT_EQ(paints_, before + 2);
  EXPECT_EQ(lastPaint_.right, 10);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(paints_, before + 2);
}

TEST_F(WndWindowDc, TheSurfaceFollowsTheClientSizeAndKeepsItsPixels) {
  gdi::Surface* surface = wnd::WindowSurface(hwnd_);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->Width(), 120);
  EXPECT_EQ(surface->Height(), 80);
  // Pixel (5, 5) lies inside both 120 by 80 and 200 by 40, so it has to survive the resize. The
  // surface pointer is kept across the resize too, so the surface must change in place.
  surface->Row(5)[5] = kRed;
  window_.resize(200, 40);
  PumpUntil([&] { return surface->Width() == 200; });
  EXPECT_EQ(surface->Width(), 200);
  EXPECT_EQ(surface->Height(), 40);
  EXPECT_EQ(surface->Row(5)[5], kRed);
  EXPECT_EQ(GetDC(nullptr), nullptr);
}

}  // namespace
