/*
 * Checks which buttons, default button and Escape result each message box type gets, then drives
 * real modal boxes. MessageBox blocks until the box closes, so a test must queue its action with
 * WhenBoxIsUp beforehand; the action then runs inside the box's own event loop. Each action has to
 * end the box, or the call would not return.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>

#include "platform/wnd/win_user.h"

namespace {

TEST(WndMessageBox, ButtonSetsAndDefaults) {
  struct Case {
    UINT type;
    std::vector<int> buttons;
    int defaultButton;
    // Zero means Escape has no answer to give, as in sets without a Cancel button. A plain OK box
    // is the exception and answers IDOK.
    int escapeResult;
  } cases[] = {
      {MB_OK, {IDOK}, IDOK, IDOK},
      {MB_OKCANCEL | MB_ICONEXCLAMATION, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES, 0},
      {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, 0},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, 0},
      {MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK, IDOK},
  };
  for (const Case& c : cases) {
    const wnd::MessageBoxLayout layout = wnd::LayoutFor(c.type);
    EXPECT_EQ(layout.buttons, c.buttons) << c.type;
    EXPECT_EQ(layout.defaultButton, c.defaultButton) << c.type;
    EXPECT_EQ(layout.escapeResult, c.escapeResult) << c.type;
  }
}

void PressKey(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

// Acts on the modal box once it is up.
void WhenBoxIsUp(std::function<void(QMessageBox*)> act) {
  // The lambda keeps its own copy of act, because this function returns before the timer fires.
  QTimer::singleShot(0, [act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // ASSERT_NE leaves just this lambda when no modal box is active, so act never gets a null box.
    ASSERT_NE(box, nullptr);
    act(box);
  });
}

// Gives null when the box has no such button; callers must name one that the box type includes.
QPushButton* ButtonWithRole(QMessageBox* box, QMessageBox::StandardButton which) {
  return qobject_cast<QPushButton*>(box->button(which));
}

TEST(WndMessageBox, YesNoIgnoresEscapeAndTheCloseBox) {
  WhenBoxIsUp([](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), "Game in Progress");
    PressKey(box, Qt::Key_Escape);
    // Neither Escape nor close may end a Yes/No box, so it must still be visible; the click on No
    // is what ends the call.
    box->close();
    EXPECT_TRUE(box->isVisible());
    ButtonWithRole(box, QMessageBox::No)->click();
  });
  EXPECT_EQ(MessageBox(nullptr, "End the game in Progress?", "Game in Progress", MB_YESNO), IDNO);
}

TEST(WndMessageBox, EscapeGivesCancelOrOk) {
  WhenBoxIsUp([](QMessageBox* box) { PressKey(box, Qt::Key_Escape); });
  EXPECT_EQ(MessageBox(nullptr, "Save changes to Untitled?", "T", MB_YESNOCANCEL), IDCANCEL);
  WhenBoxIsUp([](QMessageBox* box) { PressKey(box, Qt::Key_Escape); });
  EXPECT_EQ(MessageBox(nullptr, "Offer rejected.", "T", MB_OK), IDOK);
  WhenBoxIsUp([](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), "Error");
    PressKey(box, Qt::Key_Return);
  });
  // A null caption gives the title "Error", and Return presses the default button, here the second
  // one, No.
  EXPECT_EQ(MessageBox(nullptr, "x", nullptr, MB_YESNO | MB_DEFBUTTON2), IDNO);
}

}  // namespace
