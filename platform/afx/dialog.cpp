#include "platform/afx/dialog.h"

#include <QAbstractButton>
#include <QApplication>

#include "platform/afx/controls.h"
#include "platform/afx/win_app.h"
#include "platform/wnd/window_handle.h"

namespace {

// Hands Escape (reject) and Enter on the default button (accept) to the
// dialog object as the commands Windows sends.
class DialogWidget : public QDialog {
 public:
  DialogWidget(CDialog* owner, QWidget* parent) : QDialog(parent), owner_(owner) {}
  void accept() override { owner_->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
  void reject() override { owner_->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }
  void Finish(int result) { QDialog::done(result); }

 private:
  CDialog* owner_;
};

}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() { m_controls.clear(); }

QDialog* CDialog::GetDialogWidget() const { return qobject_cast<QDialog*>(GetWidget()); }

void CDialog::CreateControls(QDialog*) {}

CWnd* CDialog::AddControl(int nID, QWidget* control) {
  auto wrapper = std::make_unique<CWnd>();
  wrapper->Attach(control);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    HWND self = m_hWnd;
    HWND child = wrapper->m_hWnd;
    QObject::connect(button, &QAbstractButton::clicked, button, [self, child, nID] {
      ::SendMessage(self, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), BN_CLICKED), reinterpret_cast<LPARAM>(child));
    });
  }
  afx_controls::ConnectNotifications(m_hWnd, wrapper->m_hWnd, nID, control);
  CWnd* raw = wrapper.get();
  m_controls[nID] = std::move(wrapper);
  return raw;
}

CWnd* CDialog::GetDlgItem(int nID) const {
  const auto it = m_controls.find(nID);
  return it == m_controls.end() || !IsWindow(it->second->m_hWnd) ? nullptr : it->second.get();
}

INT_PTR CDialog::DoModal() {
  if (m_hWnd != nullptr || QApplication::instance() == nullptr) return -1;
  QWidget* parent = m_pParentWnd != nullptr ? m_pParentWnd->GetWidget() : nullptr;
  if (parent == nullptr && AfxGetMainWnd() != nullptr) parent = AfxGetMainWnd()->GetWidget();
  auto* widget = new DialogWidget(this, parent);
  widget->setModal(true);
  widget->setWindowTitle(QStringLiteral("Dialog"));
  Attach(widget, TRUE);
  m_bEnded = false;
  m_nModalResult = -1;
  CreateControls(widget);
  OnInitDialog();
  if (!m_bEnded) widget->exec();
  const int result = m_nModalResult;
  m_controls.clear();
  DestroyWindow();
  return result;
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bEnded = true;
  if (auto* widget = static_cast<DialogWidget*>(GetDialogWidget())) widget->Finish(nResult);
}

void CDialog::OnClose() {
  // The close box of a dialog is its Cancel.
  SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
  }
}
