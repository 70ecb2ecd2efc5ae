/*
 * Moves values between a dialog's members and its controls. UpdateData fixes the direction for one
 * pass, and each DDX function reaches its control through the dialog by id.
 */
#include "platform/afx/data_exchange.h"

#include "platform/wnd/window_procedure.h"

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control) {
  // A live handle is kept, so later passes leave the binding alone; a stale one from an earlier
  // run is replaced.
  if (IsWindow(control.m_hWnd)) return;
  const CWnd* item = pDX->m_pDlgWnd->GetDlgItem(nIDC);
  control.m_hWnd = item != nullptr ? item->m_hWnd : nullptr;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(pDX->m_pDlgWnd->IsDlgButtonChecked(nIDC));
  } else {
    pDX->m_pDlgWnd->CheckDlgButton(nIDC, static_cast<UINT>(value));
  }
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(pDX->m_pDlgWnd->SendDlgItemMessage(nIDC, TBM_GETPOS));
  } else {
    pDX->m_pDlgWnd->SendDlgItemMessage(nIDC, TBM_SETPOS, TRUE, value);
  }
}
