/*
 * Draws four squares into a Qt window from inside a single WM_USER handler and reads each one back
 * from the X server, so the pixels have to arrive without a return to the event loop. The test
 * body first handles events until a WM_PAINT has come, then sends WM_USER; handler and body share
 * the paint and step counters.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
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

TEST(WndXcbDrawing, EachStepOfAnAnimationInsideOneHandlerReachesTheXServer) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  QWidget window;
  window.resize(140, 60);
  int checked = 0;
  int paints = 0;
  // Declared before the handler so the lambda can capture it by reference; it is assigned by the
  // time WM_USER is sent.
  HWND hwnd = nullptr;
  hwnd = wnd::AttachWindow(&window, [&](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
    if (m == WM_PAINT) ++paints;
    if (m != WM_USER) return 0;
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(mem, 20, 20);
    HGDIOBJ old = SelectObject(mem, reinterpret_cast<HGDIOBJ>(bitmap));
    // What the X server holds of the window.
    auto onScreen = [&](int x, int y) {
      return window.screen()->grabWindow(window.winId()).toImage().pixel(x, y) & 0xFFFFFF;
    };
    for (int step = 0; step < 4; ++step) {
      const bool green = step % 2 != 0;
      gdi::BitmapSurface(bitmap)->Fill(green ? 0x1C : 0xE0);
      HDC dc = GetDC(hwnd);
      // Each step has its own square, so the black check below cannot meet an earlier step's
      // colour: step 2 fills x 70 to 89 and samples (75, 25).
      BitBlt(dc, 10 + step * 30, 20, 20, 20, mem, 0, 0, SRCCOPY);
      EXPECT_EQ(onScreen(15 + step * 30, 25), 0x000000u) << step;  // not yet released
      ReleaseDC(hwnd, dc);
      Sleep(20);  // an animation's pause: no events are handled
      EXPECT_EQ(onScreen(15 + step * 30, 25), green ? 0x00FF00u : 0xFF0000u) << step;
      ++checked;
    }
    SelectObject(mem, old);
    DeleteObject(reinterpret_cast<HGDIOBJ>(bitmap));
    DeleteDC(mem);
    return 0;
  });
  ASSERT_NE(wnd::EnableWindowSurface(hwnd), nullptr);
  window.show();
  QElapsedTimer clock;
  clock.start();
  // Exposed and painted once: the window is on the X server.
  while (paints == 0 && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_GT(paints, 0);
  SendMessage(hwnd, WM_USER, 0, 0);
  // Without this, a message that never reached the handler would pass.
  EXPECT_EQ(checked, 4);
}

}  // namespace
