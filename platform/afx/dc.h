#pragma once
// The framework's device contexts: a handle and the calls that take it.
// CPaintDC brackets a WM_PAINT handler with BeginPaint / EndPaint; CClientDC
// draws into a window outside painting (GetDC / ReleaseDC).
#include "platform/gdi/gdi.h"
#include "platform/wnd/window_surface.h"

class CWnd;

class CDC {
 public:
  CDC() = default;
  explicit CDC(HDC dc) : m_hDC(dc) {}
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT: as the framework's

  HDC m_hDC = nullptr;
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps{};

 private:
  HWND m_hWnd;
};

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 private:
  HWND m_hWnd;
};
