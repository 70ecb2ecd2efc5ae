#include "app/splash_window.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "app/main_frame.h"
#include "platform/afx/dc.h"
#include "platform/wnd/window_surface.h"

BOOL CSplashWindow::s_bEnabled = FALSE;
CSplashWindow* CSplashWindow::s_pSplashWnd = nullptr;
int CSplashWindow::s_nPicture = 0;
const UINT CSplashWindow::s_pictureIds[] = {311, 0};

namespace {

// How many ids of s_pictureIds are shown; its closing 0 is not counted.
constexpr int kPictureCount = 1;

bool IsPress(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
         type == QEvent::NonClientAreaMouseButtonPress;
}

// Any window of the program, a message box too: the first press ends the splash.
// The splash takes the keyboard as soon as it is on the screen: the main
// window is hidden and a window manager gives a splash no focus, so a key
// would otherwise go to no window of the program.
class SplashInputFilter : public QObject {
 public:
  explicit SplashInputFilter(QWidget* splash) : QObject(splash), splash_(splash) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!tookKeyboard_ && e->type() == QEvent::Expose && watched == splash_->windowHandle() &&
        splash_->windowHandle()->isExposed()) {
      // Once only, and not over a box that is already up (a damaged file
      // named on the command line): that box has the focus, and taking it
      // at every exposure would raise the splash over the box.
      tookKeyboard_ = true;
      if (QApplication::activeModalWidget() == nullptr) {
        splash_->activateWindow();
        splash_->grabKeyboard();
      }
      return false;
    }
    if (!watched->isWidgetType() || !IsPress(e->type())) return false;
    if (CSplashWindow::s_pSplashWnd == nullptr) return false;
    // Hidden once the press has been swallowed, out of the event's delivery.
    QTimer::singleShot(0, qApp, [] {
      if (CSplashWindow::s_pSplashWnd != nullptr) CSplashWindow::s_pSplashWnd->HideSplash();
    });
    return true;
  }

 private:
  QWidget* splash_;
  bool tookKeyboard_ = false;
};

}  // namespace

CSplashWindow::~CSplashWindow() {
  // Lets ShowSplash, called from PostNcDestroy after the delete, get past its test for a live
  // instance.
  s_pSplashWnd = nullptr;
  m_bitmap.DeleteObject();
  m_palette.DeleteObject();
}

void CSplashWindow::EnableSplash(BOOL bEnable) { s_bEnabled = bEnable; }

void CSplashWindow::ShowSplash(CWnd* pMainWnd) {
  if (!s_bEnabled || s_pSplashWnd != nullptr) return;
  s_pSplashWnd = new CSplashWindow;
  if (!s_pSplashWnd->Create(pMainWnd)) {
    // The destructor resets s_pSplashWnd, so a failed start leaves no dangling pointer and doesn't
    // block a later try.
    delete s_pSplashWnd;
  } else {
    s_pSplashWnd->UpdateWindow();
  }
  if (pMainWnd != nullptr) pMainWnd->SetForegroundWindow();
}

BOOL CSplashWindow::FilterAppMessage(MSG* pMsg) {
  if (s_pSplashWnd == nullptr || pMsg == nullptr) return FALSE;
  switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      s_pSplashWnd->HideSplash();
      return TRUE;
    default: return FALSE;
  }
}

BOOL CSplashWindow::Create(CWnd* pMainWnd) {
  const UINT id = s_pictureIds[s_nPicture];
  auto* picture = static_cast<HBITMAP>(LoadImageA(nullptr, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (picture == nullptr || !m_bitmap.Attach(picture)) return FALSE;
  BITMAP info{};
  m_bitmap.GetObject(sizeof(info), &info);
  m_pPalette = nullptr;
  m_hMainWnd = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;

  // A popup without a title, owned by the main window.
  QWidget* owner = pMainWnd != nullptr ? pMainWnd->GetWidget() : nullptr;
  auto* widget = new QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint);
  widget->setCursor(Qt::ArrowCursor);
  widget->resize(info.bmWidth, info.bmHeight);
  if (!Attach(widget, TRUE)) {
    delete widget;
    return FALSE;
  }
  wnd::EnableWindowSurface(m_hWnd);
  CREATESTRUCT cs{};
  cs.cx = info.bmWidth;
  cs.cy = info.bmHeight;
  cs.style = static_cast<LONG>(WS_POPUP | WS_VISIBLE);
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) return FALSE;
  m_inputFilter = new SplashInputFilter(widget);
  widget->show();
  return TRUE;
}

int CSplashWindow::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // In the middle of the screen (not of its owner, the hidden main window).
  RECT outer{};
  GetWindowRect(&outer);
  // A picture 640 wide on a screen 1920 wide starts at (1920 - 640) / 2 = 640.
  const int x = (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2;
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetTimer(kTimerId, kShowMs, nullptr);
  return 0;
}

void CSplashWindow::OnPaint() {
  CPaintDC dc(this);
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  BITMAP info{};
  m_bitmap.GetObject(sizeof(info), &info);
  // The display has true colour: the picture keeps its own colours without a palette.
  HGDIOBJ old = SelectObject(memory, m_bitmap);
  BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  // The old bitmap goes back before DeleteDC, so that m_bitmap isn't left selected in a DC and can
  // be deleted later.
  SelectObject(memory, old);
  DeleteDC(memory);
}

void CSplashWindow::OnTimer(UINT_PTR) { HideSplash(); }

CPalette* CSplashWindow::SetPalette(CPalette* pPalette) {
  CPalette* previous = m_pPalette;
  m_pPalette = pPalette;
  return previous;
}

void CSplashWindow::HideSplash() {
  // Copied to a local because DestroyWindow deletes this object; nothing after that call may touch
  // a non-static member.
  const HWND main = m_hMainWnd;
  KillTimer(kTimerId);
  DestroyWindow();  // PostNcDestroy deletes this
  // PostNcDestroy has already counted this picture: ending the first one takes the index from 0 to
  // 1, so the frame is shown.
  if (s_nPicture >= 1) {
    auto* frame = dynamic_cast<CMainFrame*>(CWnd::FromHandle(main));
    if (frame == nullptr) return;
    // Always normally, at the chosen size.
    if (!frame->RestoreWindowPlacement()) frame->ShowWindow(SW_SHOWNORMAL);
    frame->UpdateWindow();
  }
}

void CSplashWindow::PostNcDestroy() {
  // Read before the delete; s_nPicture and ShowSplash are static and stay usable after it.
  const HWND main = m_hMainWnd;
  delete this;
  ++s_nPicture;
  if (s_nPicture < kPictureCount) ShowSplash(CWnd::FromHandle(main));
}
