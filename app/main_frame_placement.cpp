// The main window's placement in the game profile, section
// "IDS_REG_WINDOW_SETTINGS": kept at close, restored when the window is first shown.
#include <QGuiApplication>
#include <QScreen>

#include "app/main_frame.h"
#include "app/screen_sizes.h"
#include "platform/afx/win_app.h"
#include "res/string_table.h"

namespace {

CString Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// The screen the window may use (the desktop's panels left out).
RECT AvailableArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const QRect a = screen->availableGeometry();
  return RECT{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
}

}  // namespace

BOOL CMainFrame::SaveWindowPlacement() {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof(wp);
  if (!GetWindowPlacement(&wp)) return FALSE;
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return FALSE;
  const CString section = Text(IDS_REG_WINDOW_SETTINGS);
  app->WriteProfileInt(section, Text(IDS_REG_FLAGS), static_cast<int>(wp.flags));
  app->WriteProfileInt(section, Text(IDS_REG_SHOW), static_cast<int>(wp.showCmd));
  app->WriteProfileInt(section, Text(IDS_REG_SIZE_INDEX), m_nScreenSize);
  app->WriteProfileInt(section, Text(IDS_REG_TOP), wp.rcNormalPosition.top);
  app->WriteProfileInt(section, Text(IDS_REG_LEFT), wp.rcNormalPosition.left);
  return TRUE;
}

BOOL CMainFrame::RestoreWindowPlacement() {
  CWinApp* app = AfxGetApp();
  const CString section = Text(IDS_REG_WINDOW_SETTINGS);
  const int max = GetMaxScreenSize();
  const int stored = app != nullptr ? static_cast<int>(app->GetProfileInt(section, Text(IDS_REG_SIZE_INDEX), -1)) : -1;
  UINT flags = 0;
  int top = 0;
  int left = 0;
  if (stored != -1 && stored <= max) {
    flags = app->GetProfileInt(section, Text(IDS_REG_FLAGS), 0);
    top = static_cast<int>(app->GetProfileInt(section, Text(IDS_REG_TOP), 0));
    left = static_cast<int>(app->GetProfileInt(section, Text(IDS_REG_LEFT), 0));
  }
  // A stored position off the screen (a display gone, say) comes back onto it.
  const screen_sizes::Placement placement = screen_sizes::RestoredPlacement(max, stored, flags, top, left, AvailableArea());
  m_nScreenSize = placement.index;
  WINDOWPLACEMENT wp{};
  wp.length = sizeof(wp);
  wp.flags = placement.flags;
  wp.showCmd = SW_SHOWNORMAL;
  wp.ptMinPosition = POINT{0, 0};
  wp.ptMaxPosition = POINT{0, 0};
  wp.rcNormalPosition = placement.rect;
  return SetWindowPlacement(&wp);
}
