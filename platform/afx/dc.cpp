/*
 * Ties a window's device context to the object's lifetime; the handle is copied, so the destructor
 * releases it without the CWnd.
 */
#include "platform/afx/dc.h"

#include "platform/afx/cwnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd != nullptr ? wnd->GetSafeHwnd() : nullptr) {
  m_hDC = BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
  if (m_hDC != nullptr) EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd != nullptr ? wnd->GetSafeHwnd() : nullptr) { m_hDC = GetDC(m_hWnd); }

CClientDC::~CClientDC() {
  if (m_hDC != nullptr) ReleaseDC(m_hWnd, m_hDC);
}
