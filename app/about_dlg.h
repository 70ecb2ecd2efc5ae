#pragma once
// The About box: the program's version and the button that opens the maker's
// web page.
#include "platform/afx/dialog.h"

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void OnWebLink();

  static constexpr UINT kTemplateId = 100;
  static constexpr int kTextId = 1105;
  static constexpr int kWebLinkId = 1140;

  // Where the web page is asked for (the desktop's handler; tests put in their own).
  using OpenUrl = void (*)(const char* url);
  static void SetOpenUrl(OpenUrl open);

 protected:
  void CreateControls(QDialog* dialog) override;
};

// The box's text for a version ("not found" when there is none).
CString AboutText(const CString& version);
