#pragma once
// Dialog data exchange: CWnd::UpdateData runs the window's DoDataExchange,
// which moves values between members and controls in one direction.
//
//   void CMyDlg::DoDataExchange(CDataExchange* pDX) {
//     DDX_Control(pDX, 1022, m_slider);
//     DDX_Slider(pDX, 1022, m_nVolume);
//   }
#include "platform/afx/controls.h"
#include "platform/afx/cwnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate) : m_pDlgWnd(dlgWnd), m_bSaveAndValidate(saveAndValidate) {}
  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;  // TRUE: controls to members
};

// Binds the control object to the dialog's control of that id.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control);
// A check box's state, BST_UNCHECKED or BST_CHECKED.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// A trackbar's position.
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
