#pragma once
// The framework's modal dialog over QDialog. A dialog class builds the
// controls of its template in CreateControls (the program's dialog layouts are
// code or data, see dialog_template.h) and registers each under its control
// id; buttons then send WM_COMMAND with their id, and IDOK / IDCANCEL end the
// dialog through OnOK / OnCancel. Escape and the close box cancel, as on
// Windows. A dialog class maps its controls' notifications in its constructor:
//
//   CNewGameDlg::CNewGameDlg(CWnd* parent) : CDialog(192, parent) {
//     AddControlHandler(2035, CBN_SELCHANGE, &CNewGameDlg::OnSelchangeBlack);
//     AddCommandHandler(2103, &CNewGameDlg::OnOptions);          // a button's click
//     AddNotifyHandler(2010, UDN_DELTAPOS, &CNewGameDlg::OnDeltaposSpin);
//   }
//
// A trackbar's WM_HSCROLL comes to OnHScroll, as any window's. Members bound
// with DDX_Control (data_exchange.h) are set up by OnInitDialog.
//
// The window has a dialog's frame (wnd/dialog_frame.h): a title and a close
// box, the size the template or the program gives it, widened only when the
// caption needs it.
#include <map>
#include <memory>

#include <QDialog>

#include "platform/afx/cwnd.h"
#include "platform/afx/dialog_controls.h"
#include "platform/afx/dialog_template.h"

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Runs the dialog: its result (EndDialog's), or -1 when it cannot be created.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  // Writes the members into the controls (UpdateData(FALSE)), which also binds
  // the DDX_Control members. TRUE.
  virtual BOOL OnInitDialog();
  // Reads the controls into the members (UpdateData(TRUE)), then ends with IDOK.
  virtual void OnOK();
  virtual void OnCancel() { EndDialog(IDCANCEL); }

  void OnClose() override;
  CWnd* GetDlgItem(int nID) const override;
  // Dialog units to pixels.
  void MapDialogRect(LPRECT lpRect) const;

  UINT m_nIDHelp;  // the template's id

 protected:
  // Creates the template's controls in the dialog's widget.
  virtual void CreateControls(QDialog* dialog);
  // Registers a control (a child of the dialog widget) under its id.
  CWnd* AddControl(int nID, QWidget* control);
  // Makes the template's controls, its caption, its size and its font.
  void CreateFromTemplate(QDialog* dialog, const DialogTemplate& dialogTemplate);
  QDialog* GetDialogWidget() const;

 private:
  CWnd* m_pParentWnd;
  std::map<int, std::unique_ptr<CWnd>> m_controls;
  int m_nModalResult = -1;
  bool m_bEnded = false;
};
