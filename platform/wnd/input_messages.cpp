/*
 * Turns Qt mouse, key and resize events into the message, wParam and lParam of their Windows
 * counterparts, and answers key state queries from Qt's modifiers and buttons. EnableInputMessages
 * only marks the window's record and turns on mouse tracking. TranslateInputEvent sends nothing
 * itself: it fills the three outputs and leaves delivery to its caller.
 */
#include "platform/wnd/input_messages.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWidget>

#include "platform/core/win_messages.h"
#include "platform/wnd/input_translation.h"
#include "platform/wnd/window_handle.h"
#include "platform/wnd/window_record.h"

namespace {

// Flags add up: the left button held with Shift gives MK_LBUTTON | MK_SHIFT.
WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  WPARAM flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

// Rounds to whole pixels, x in the low word and y in the high word: (-5, 10) becomes 0x000AFFFB.
LPARAM PackPoint(QPointF p) {
  // Negative positions (a captured pointer left of the window) keep their sign in 16 bits.
  const auto x = static_cast<WORD>(static_cast<SHORT>(qRound(p.x())));
  const auto y = static_cast<WORD>(static_cast<SHORT>(qRound(p.y())));
  return MAKELPARAM(x, y);
}

// A type that is neither a press nor a double click counts as a release. The second press of a
// fast middle double click comes out as another WM_MBUTTONDOWN. Other buttons give 0, which
// TranslateInputEvent takes as "no message".
UINT ButtonMessage(QEvent::Type type, Qt::MouseButton button) {
  const bool down = type == QEvent::MouseButtonPress;
  const bool dbl = type == QEvent::MouseButtonDblClick;
  switch (button) {
    case Qt::LeftButton: return dbl ? WM_LBUTTONDBLCLK : (down ? WM_LBUTTONDOWN : WM_LBUTTONUP);
    case Qt::RightButton: return dbl ? WM_RBUTTONDBLCLK : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
    case Qt::MiddleButton: return dbl || down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return 0;
  }
}

}  // namespace

namespace wnd {

// Digits, letters and function keys are consecutive in both numberings, so an offset is enough:
// Qt::Key_F5 gives VK_F1 + 4. Qt reports Shift+Tab as Key_Backtab, hence its mapping to VK_TAB.
// Keys not listed return 0 and produce no key message.
UINT VirtualKeyFromQt(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
  }
}

// The outputs count only when this returns true; on false, *message may already have been
// overwritten with 0.
bool TranslateInputEvent(const QEvent* event, const QWidget* widget, UINT* message, WPARAM* wParam,
                         LPARAM* lParam) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      const auto* e = static_cast<const QMouseEvent*>(event);
      *message = ButtonMessage(e->type(), e->button());
      if (*message == 0) return false;
      *wParam = MouseKeyFlags(e->buttons(), e->modifiers());
      *lParam = PackPoint(e->position());
      return true;
    }
    case QEvent::MouseMove: {
      const auto* e = static_cast<const QMouseEvent*>(event);
      *message = WM_MOUSEMOVE;
      *wParam = MouseKeyFlags(e->buttons(), e->modifiers());
      *lParam = PackPoint(e->position());
      return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* e = static_cast<const QKeyEvent*>(event);
      const UINT vk = VirtualKeyFromQt(e->key());
      if (vk == 0) return false;
      // Alt held down turns other keys into the WM_SYSKEY messages, while the press and release of
      // Alt itself stay WM_KEYDOWN and WM_KEYUP.
      const bool alt = (e->modifiers() & Qt::AltModifier) && vk != VK_MENU;
      const bool down = e->type() == QEvent::KeyPress;
      *message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
      *wParam = vk;
      // The low bits hold a repeat count of 1. A first press gives 0x00000001, an automatic repeat
      // 0x40000001 and a release 0xC0000001.
      LPARAM bits = 1;
      if (down && e->isAutoRepeat()) bits |= LPARAM{1} << 30;
      if (!down) bits |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
      *lParam = bits;
      return true;
    }
    case QEvent::Resize: {
      const QSize size = static_cast<const QResizeEvent*>(event)->size();
      *message = WM_SIZE;
      *wParam = SIZE_RESTORED;
      // Without a widget the state stays SIZE_RESTORED. The size is packed with the width low: 800
      // x 600 becomes 0x02580320.
      if (widget != nullptr && widget->isMinimized()) *wParam = SIZE_MINIMIZED;
      if (widget != nullptr && widget->isMaximized()) *wParam = SIZE_MAXIMIZED;
      *lParam = MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height()));
      return true;
    }
    default: return false;
  }
}

// Fails for a handle without a window record. Calling it again changes nothing further.
BOOL EnableInputMessages(HWND hwnd) {
  detail::WindowGuard* guard = detail::Find(hwnd);
  if (guard == nullptr) return FALSE;
  guard->inputMessages = true;
  // Windows reports pointer moves without a button held.
  guard->Widget()->setMouseTracking(true);
  return TRUE;
}

}  // namespace wnd

SHORT GetKeyState(int virtualKey) {
  // 0x8000 is the sign bit of a SHORT, so callers can test either "< 0" or "& 0x8000". The low bit
  // is never set.
  constexpr SHORT kDown = static_cast<SHORT>(0x8000);
  // Asks the window system for the modifiers at this moment, whereas mouseButtons() follows the
  // events Qt has already processed.
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  switch (virtualKey) {
    case VK_SHIFT: return (mods & Qt::ShiftModifier) ? kDown : 0;
    case VK_CONTROL: return (mods & Qt::ControlModifier) ? kDown : 0;
    case VK_MENU: return (mods & Qt::AltModifier) ? kDown : 0;
    case VK_LBUTTON: return (buttons & Qt::LeftButton) ? kDown : 0;
    case VK_RBUTTON: return (buttons & Qt::RightButton) ? kDown : 0;
    case VK_MBUTTON: return (buttons & Qt::MiddleButton) ? kDown : 0;
    default: return 0;
  }
}
