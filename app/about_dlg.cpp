/*
 * Shows the version found in the program's own module and a button that opens the maker's web
 * page. The controls are built in CreateControls, and OnInitDialog then fills in the version text.
 * A click passes through the file-wide function pointer g_openUrl, which is shared by all
 * instances of the dialog and can be exchanged through SetOpenUrl.
 */
#include "app/about_dlg.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

#include "app/version_info.h"
#include "platform/afx/win_app.h"
#include "res/string_table.h"

namespace {

void OpenWithDesktop(const char* url) { QDesktopServices::openUrl(QUrl(QString::fromUtf8(url))); }

// Called without a null test in OnWebLink, so it must hold a function at all times; SetOpenUrl
// keeps that rule by turning null back into the desktop's handler.
CAboutDlg::OpenUrl g_openUrl = &OpenWithDesktop;

}  // namespace

void CAboutDlg::SetOpenUrl(OpenUrl open) { g_openUrl = open != nullptr ? open : &OpenWithDesktop; }

CString AboutText(const CString& version) {
  CString format;
  // The format comes from the string table, so res::RegisterStringTable must have run first;
  // InitInstance calls it before anything else.
  format.LoadString(IDS_ABOUT_TEXT);
  CString text;
  text.Format(format.GetString(), version.GetString());
  return text;
}

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {
  AddCommandHandler(kWebLinkId, &CAboutDlg::OnWebLink);
}

void CAboutDlg::CreateControls(QDialog* dialog) {
  static const DialogItem kItems[] = {
      {DialogItemKind::Icon, IDC_STATIC, "128", 14, 15, 21, 20},
      {DialogItemKind::GroupBox, IDC_STATIC, "", 7, 4, 252, 42},
      {DialogItemKind::Static, kTextId, "", 42, 14, 212, 28},
      {DialogItemKind::PushButton, kWebLinkId, "", 7, 53, 160, 14, WS_TABSTOP},
      {DialogItemKind::PushButton, IDOK, "OK", 209, 53, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
  };
  CreateFromTemplate(dialog, {"About Vostrelle Backgammon", 266, 74, kItems});
  // The template leaves this button's text empty. It is filled from the same function that
  // OnWebLink opens, so the address shown and the address opened stay the same.
  if (CWnd* link = GetDlgItem(kWebLinkId)) {
    link->SetWindowText(MakerWebAddress());
    // The sunken edge of the web address.
    if (auto* button = qobject_cast<QPushButton*>(link->GetWidget())) {
      button->setFlat(true);
      button->setStyleSheet(QStringLiteral("QPushButton { border: 1px inset palette(mid); color: palette(link); }"));
    }
  }
}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Without an application or a name the base is empty and the module becomes just ".EXE"; a name
  // such as "GAME" gives "GAME.EXE".
  CString module = AfxGetApp() != nullptr && AfxGetApp()->m_pszExeName != nullptr ? AfxGetApp()->m_pszExeName : "";
  module += ".EXE";
  CVersionInfo info;
  const CString version = info.Load(module) ? info.FileVersionText() : CString("not found");
  SetDlgItemText(kTextId, AboutText(version));
  return TRUE;
}

void CAboutDlg::OnWebLink() { g_openUrl(MakerWebAddress()); }
