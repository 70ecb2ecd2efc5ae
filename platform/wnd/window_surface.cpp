/*
 * Gives a window an 8-bit surface to draw in and moves the result to its widget. Drawing goes
 * through GetDC into the surface; ReleaseDC or the sleep hook leads to Flush, which converts the
 * changed part to RGB and repaints the widget at once. A paint event from Qt copies the RGB image
 * and, unless Flush caused it, adds its area to invalid and sees that one WM_PAINT is queued.
 * BeginPaint hands that area to the program and empties it, and EndPaint flushes what was drawn.
 */
#include "platform/wnd/window_surface.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "platform/core/tick_time.h"
#include "platform/core/win_messages.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/wnd/window_handle.h"
#include "platform/wnd/window_record.h"

namespace wnd::detail {

struct SurfaceState {
  gdi::Surface surface{0, 0};
  // The surface as RGB, what the widget paints from.
  QImage rgb;
  // The colour table rgb was made with; a new one converts everything again.
  gdi::ColorTable convertedWith{};
  // Area waiting for WM_PAINT, and whether one is queued.
  RECT invalid{0, 0, 0, 0};
  bool paintQueued = false;
  // Set while the layer itself repaints the widget.
  bool flushing = false;
};

namespace {

std::set<HWND>& SurfaceWindows() {
  static std::set<HWND> windows;
  return windows;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The bounding box: {0,0,10,10} and {20,20,30,30} give {0,0,30,30}. Without the empty tests,
// {0,0,0,0} would stretch {50,50,60,60} to the origin.
RECT Union(const RECT& a, const RECT& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Saves the common top-left part, one byte per pixel and keepW bytes per row, then writes it back.
// From 640x480 to 800x400 it keeps 640x400, 256000 bytes, with row 1 at offset 640.
void ResizeKeepingPixels(SurfaceState* s, int width, int height) {
  gdi::Surface& surface = s->surface;
  if (surface.Width() == width && surface.Height() == height) return;
  const int keepW = std::min(surface.Width(), width);
  const int keepH = std::min(surface.Height(), height);
  std::vector<BYTE> kept(static_cast<size_t>(std::max(keepW, 0)) * static_cast<size_t>(std::max(keepH, 0)));
  for (int y = 0; y < keepH; ++y) std::memcpy(&kept[static_cast<size_t>(y * keepW)], surface.Row(y), keepW);
  // Resized in place: a device context may point at this surface.
  surface.Resize(width, height);
  for (int y = 0; y < keepH; ++y) std::memcpy(surface.Row(y), &kept[static_cast<size_t>(y * keepW)], keepW);
  s->rgb = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  s->rgb.fill(Qt::black);
  // The new image is black, so the whole surface has to be converted again.
  surface.MarkAllDirty();
}

// Converts the drawn part to RGB; the area to repaint (empty: nothing new).
RECT Convert(SurfaceState* s) {
  RECT dirty = s->surface.TakeDirty();
  // Pixels are indices into the colour table, so a new table changes the picture even where
  // nothing was drawn.
  if (std::memcmp(s->convertedWith.data(), s->surface.Colors().data(), sizeof(gdi::ColorTable)) != 0) {
    s->convertedWith = s->surface.Colors();
    dirty = RECT{0, 0, s->surface.Width(), s->surface.Height()};
  }
  if (!IsEmpty(dirty)) gdi::ConvertToRgb32(s->surface, dirty, &s->rgb);
  return dirty;
}

void Flush(HWND hwnd, SurfaceState* s) {
  const RECT dirty = Convert(s);
  QWidget* widget = WidgetOf(hwnd);
  if (IsEmpty(dirty) || widget == nullptr || !widget->isVisible() || s->flushing) return;
  // repaint() delivers the paint event before it returns. Without the flag that event would queue
  // a WM_PAINT, whose EndPaint would flush and queue the next, for as long as the procedure draws.
  s->flushing = true;
  widget->repaint(ToQRect(dirty));
  s->flushing = false;
}

void QueuePaint(HWND hwnd, SurfaceState* s, const RECT& area) {
  // Merged even when a WM_PAINT is already queued, so that one message covers both areas.
  s->invalid = Union(s->invalid, area);
  if (s->paintQueued || IsEmpty(s->invalid)) return;
  s->paintQueued = true;
  PostMessage(hwnd, WM_PAINT, 0, 0);
}

// Installed again with every new surface window, in case someone replaced it.
void InstallSleepFlush() { core::SetSleepFlushHook([] { wnd::FlushWindowDrawing(); }); }

}  // namespace

void DeleteSurfaceState(SurfaceState* state) { delete state; }

bool TakeQueuedPaint(SurfaceState* s) {
  // Cleared before the procedure runs, so an expose during its drawing can queue another WM_PAINT.
  s->paintQueued = false;
  return !IsEmpty(s->invalid);
}

bool FilterSurfaceEvent(HWND hwnd, SurfaceState* s, QEvent* e) {
  switch (e->type()) {
    case QEvent::Resize: {
      const QSize size = static_cast<QResizeEvent*>(e)->size();
      ResizeKeepingPixels(s, size.width(), size.height());
      return false;  // the widget's own resize handling (WM_SIZE) follows
    }
    case QEvent::Paint: {
      auto* paint = static_cast<QPaintEvent*>(e);
      QWidget* widget = WidgetOf(hwnd);
      Convert(s);
      QPainter painter(widget);
      const QRect area = paint->rect();
      painter.drawImage(area, s->rgb, area);
      // QRect's right() is the last column inside, RECT's right the first one outside: a width of
      // 100 from 0 gives 99, then 100.
      if (!s->flushing) {
        // Exposed, shown or invalidated: the program redraws it in its own time.
        QueuePaint(hwnd, s, RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
      }
      return true;
    }
    default: return false;
  }
}

SurfaceState* StateOf(HWND hwnd) {
  WindowGuard* guard = Find(hwnd);
  return guard != nullptr ? guard->surface.get() : nullptr;
}

}  // namespace wnd::detail

namespace wnd {

gdi::Surface* EnableWindowSurface(HWND hwnd) {
  detail::WindowGuard* guard = detail::Find(hwnd);
  if (guard == nullptr) return nullptr;
  if (!guard->surface) {
    guard->surface.reset(new detail::SurfaceState);
    QWidget* widget = guard->Widget();
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    // Resize events before this call did not reach the surface, so the present size is taken here.
    detail::ResizeKeepingPixels(guard->surface.get(), widget->width(), widget->height());
    detail::SurfaceWindows().insert(hwnd);
    detail::InstallSleepFlush();
  }
  return &guard->surface->surface;
}

gdi::Surface* WindowSurface(HWND hwnd) {
  detail::SurfaceState* s = detail::StateOf(hwnd);
  return s != nullptr ? &s->surface : nullptr;
}

void FlushWindowDrawing() {
  auto& windows = detail::SurfaceWindows();
  for (auto it = windows.begin(); it != windows.end();) {
    detail::SurfaceState* s = detail::StateOf(*it);
    if (s == nullptr) {
      it = windows.erase(it);
      continue;
    }
    detail::Flush(*it, s);
    ++it;
  }
}

}  // namespace wnd

HDC GetDC(HWND hwnd) {
  gdi::Surface* surface = wnd::EnableWindowSurface(hwnd);
  return surface != nullptr ? gdi::CreateSurfaceDC(surface) : nullptr;
}

int ReleaseDC(HWND hwnd, HDC dc) {
  if (dc == nullptr) return 0;
  // Freed even when the window has died in the meantime; only the flush needs the window.
  DeleteDC(dc);
  if (wnd::detail::SurfaceState* s = wnd::detail::StateOf(hwnd)) wnd::detail::Flush(hwnd, s);
  return 1;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  HDC dc = GetDC(hwnd);
  wnd::detail::SurfaceState* s = wnd::detail::StateOf(hwnd);
  if (dc == nullptr || s == nullptr) return nullptr;
  if (paint != nullptr) {
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = s->invalid;
  }
  // Emptied before the program draws, so an area exposed meanwhile is kept for the next WM_PAINT.
  s->invalid = RECT{0, 0, 0, 0};
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  ReleaseDC(hwnd, paint->hdc);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  wnd::detail::SurfaceState* s = wnd::detail::StateOf(hwnd);
  const RECT area = s != nullptr ? s->invalid : RECT{0, 0, 0, 0};
  // Written even when FALSE is returned, as an empty rectangle; the waiting area itself stays.
  if (rect != nullptr) *rect = area;
  return wnd::detail::IsEmpty(area) ? FALSE : TRUE;
}

// A WM_PAINT already queued is not recalled; TakeQueuedPaint drops it on arrival if invalid is
// still empty.
BOOL ValidateRect(HWND hwnd, LPCRECT) {
  wnd::detail::SurfaceState* s = wnd::detail::StateOf(hwnd);
  if (s == nullptr) return FALSE;
  s->invalid = RECT{0, 0, 0, 0};
  return TRUE;
}
