/*
 * Runs message boxes and modal dialogs of the MFC-style layer with no user present. Dialog steps
 * are queued with Later before DoModal is called, so they act from inside its event loop. Message
 * boxes are answered by a callback set through wnd::SetMessageBoxAnswer, which must be cleared
 * before the locals it captures go out of scope.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "platform/afx/afx_message_box.h"
#include "platform/afx/dialog.h"
#include "platform/afx/win_app.h"
#include "platform/wnd/message_box.h"

#include <string>

namespace {

// Yes/No button sets get the question mark, OK and OK/Cancel the exclamation mark, and
// Retry/Cancel stays bare. An icon the caller passed is kept, so MB_OK | MB_ICONINFORMATION comes
// back unchanged.
TEST(AfxMessageBoxStyle, AddsTheFrameworksIconWhenNoneIsGiven) {
  struct Case {
    UINT asked;
    UINT shown;
  } cases[] = {
      {MB_OK, MB_OK | MB_ICONEXCLAMATION},
      {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
      {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
      {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION},
      {MB_YESNO | MB_ICONQUESTION, MB_YESNO | MB_ICONQUESTION},
      {MB_OK | MB_ICONINFORMATION, MB_OK | MB_ICONINFORMATION},
      {MB_RETRYCANCEL, MB_RETRYCANCEL},
  };
  for (const Case& c : cases) EXPECT_EQ(AfxMessageBoxStyle(c.asked), c.shown) << c.asked;
}

class CTwoButtonDialog : public CDialog {
 public:
  CTwoButtonDialog() : CDialog(100) {}
  int cancels = 0;
  int commands = 0;

 protected:
  void CreateControls(QDialog* dialog) override {
    auto* ok = new QPushButton("OK", dialog);
    ok->setDefault(true);
    AddControl(IDOK, ok);
    AddControl(1140, new QPushButton("Link", dialog));
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == 1140) ++commands;
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnCancel() override {
    ++cancels;
    CDialog::OnCancel();
  }
};

// A zero timer fires once an event loop runs, so f must be queued before the DoModal it is meant
// to act on.
void Later(std::function<void()> f) { QTimer::singleShot(0, f); }

TEST(AfxDialog, ButtonsSendTheirIdsAndEscapeOrTheCloseBoxCancel) {
  CTwoButtonDialog dlg;
  Later([&] {
    qobject_cast<QPushButton*>(dlg.GetDlgItem(1140)->GetWidget())->click();
    qobject_cast<QPushButton*>(dlg.GetDlgItem(IDOK)->GetWidget())->click();
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.commands, 1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);

  Later([&] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dlg.GetWidget(), &esc);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  Later([&] { dlg.GetWidget()->close(); });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // One count from Escape and one from the close box; the first run ended with IDOK and added
  // none.
  EXPECT_EQ(dlg.cancels, 2);
}

}  // namespace

namespace {

TEST(AfxMessageBoxAnswer, ScriptedAnswersSeeTheFrameworksCaptionAndStyle) {
  CWinApp app("Vostrelle Backgammon");
  std::string caption;
  UINT type = 0;
  wnd::SetMessageBoxAnswer([&](HWND, LPCSTR, LPCSTR c, UINT t) {
    caption = c;
    type = t;
    return IDNO;
  });
  EXPECT_EQ(AfxMessageBox("Do you really want to quit?", MB_YESNO), IDNO);
  EXPECT_EQ(caption, "Vostrelle Backgammon");
  EXPECT_EQ(type, MB_YESNO | MB_ICONQUESTION);
  // A null caption becomes "Error", not the application's name.
  EXPECT_EQ(MessageBox(nullptr, "x", nullptr, MB_OK), IDNO);
  EXPECT_EQ(caption, "Error");
  wnd::SetMessageBoxAnswer(nullptr);
}

}  // namespace
