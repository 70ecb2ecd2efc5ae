#pragma once
// Dialog data exchange: CWnd::UpdateData runs the window's DoDataExchange,
// which moves values between members and controls in one direction.
//
//   void CMyDlg::DoDataExchange(CDataExchange* pDX) {
//     DDX_Control(pDX, 1022, m_slider);
//     DDX_Slider(pDX, 1022, m_nVolume);
//   }
#include "platform/afx/cwnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate) : m_pDlgWnd(dlgWnd), m_bSaveAndValidate(saveAndValidate) {}
  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;  // TRUE: controls to members
};

// Gives the control object the handle of the dialog's control of that id, once.
// The dialog's own object (GetDlgItem's) stays the window's; the member's
// calls reach it as the control's messages.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control);
// A check box's state, BST_UNCHECKED or BST_CHECKED.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// A trackbar's position; a value outside its range shows at the nearer end.
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
