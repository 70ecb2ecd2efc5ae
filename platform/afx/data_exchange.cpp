#include "platform/afx/data_exchange.h"

#include "platform/wnd/window_handle.h"

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

namespace {

HWND ControlOf(CDataExchange* pDX, int nIDC) {
  const CWnd* item = pDX != nullptr && pDX->m_pDlgWnd != nullptr ? pDX->m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
  return item != nullptr ? item->m_hWnd : nullptr;
}

}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control) {
  if (IsWindow(control.m_hWnd)) return;
  control.m_hWnd = ControlOf(pDX, nIDC);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  CButton button;
  button.m_hWnd = ControlOf(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = button.GetCheck();
  } else {
    button.SetCheck(value);
  }
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  CSliderCtrl slider;
  slider.m_hWnd = ControlOf(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = slider.GetPos();
  } else {
    slider.SetPos(value);
  }
}
