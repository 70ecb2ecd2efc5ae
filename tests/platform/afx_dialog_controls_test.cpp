/*
 * Runs real modal dialogs built from a template and checks their controls from both sides: through
 * the afx objects and through the Qt widgets behind them. RunDialog passes a test body to
 * CControlsDlg, which runs it from a zero timer inside DoModal and then closes with IDOK. Handlers
 * registered by the dialog add lines to notes, and the tests compare those lines in order, so that
 * program calls can be seen to stay silent while user actions are reported. A second dialog uses
 * the same template to try the Enter key.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "platform/afx/dialog.h"

namespace {

constexpr int kBlack = 2035;
// The level ids must stay consecutive from here to kLevel5: CheckRadioButton and the test loops
// treat them as a range.
constexpr int kLevel1 = 2044;
constexpr int kLevel5 = 2048;
constexpr int kMatch = 2039;
constexpr int kPoints = 2008;
constexpr int kSpin = 2010;
constexpr int kOther = 2050;
constexpr int kTracks = 1019;
constexpr int kVolume = 1022;

// Positions and sizes are in dialog units, and the order matters. WS_GROUP on level 1 starts the
// radio group and WS_GROUP on kOther starts the next, which keeps the two independent. The up-down
// follows the edit, which UDS_AUTOBUDDY makes its buddy. The newline in the combo box text
// separates its two entries.
const DialogItem kItems[] = {
    {DialogItemKind::Static, IDC_STATIC, "&Black", 7, 9, 24, 8},
    {DialogItemKind::ComboBox, kBlack, "Human\nComputer", 35, 7, 60, 40},
    {DialogItemKind::GroupBox, IDC_STATIC, "Level", 7, 25, 90, 30},
    {DialogItemKind::RadioButton, kLevel1, "1", 12, 36, 14, 10, WS_GROUP},
    {DialogItemKind::RadioButton, 2045, "2", 28, 36, 14, 10},
    {DialogItemKind::RadioButton, 2046, "3", 44, 36, 14, 10},
    {DialogItemKind::RadioButton, 2047, "4", 60, 36, 14, 10},
    {DialogItemKind::RadioButton, kLevel5, "5", 76, 36, 14, 10},
    {DialogItemKind::RadioButton, kOther, "other group", 12, 80, 50, 10, WS_GROUP},
    {DialogItemKind::CheckBox, kMatch, "Match Game", 7, 60, 60, 10},
    {DialogItemKind::Edit, kPoints, "", 70, 60, 30, 12, ES_NUMBER | ES_RIGHT},
    {DialogItemKind::UpDown, kSpin, "", 100, 60, 10, 12, UDS_ARROWKEYS | UDS_AUTOBUDDY},
    {DialogItemKind::PushButton, IDOK, "OK", 130, 7, 50, 14, BS_DEFPUSHBUTTON},
    {DialogItemKind::PushButton, IDCANCEL, "Cancel", 130, 24, 50, 14},
    {DialogItemKind::ListBox, kTracks, "", 130, 42, 50, 34, WS_VSCROLL | WS_TABSTOP},
    {DialogItemKind::Trackbar, kVolume, "", 70, 78, 110, 14, TBS_NOTICKS | WS_TABSTOP},
};

// A dialog whose test runs inside it while it is up.
class CControlsDlg : public CDialog {
 public:
  // Only the notifications registered here reach notes through a handler map; the trackbar reports
  // through the OnHScroll override instead.
  explicit CControlsDlg(std::function<void(CControlsDlg&)> body) : CDialog(192), body_(std::move(body)) {
    AddControlHandler(kBlack, CBN_SELCHANGE, &CControlsDlg::OnSelChange);
    AddControlHandler(kBlack, CBN_CLOSEUP, &CControlsDlg::OnCloseUp);
    AddCommandHandler(kMatch, &CControlsDlg::OnMatch);
    AddCommandHandler(kLevel1, &CControlsDlg::OnLevel1);
    AddNotifyHandler(kSpin, UDN_DELTAPOS, &CControlsDlg::OnDeltaPos);
    AddControlHandler(kTracks, LBN_SELCHANGE, &CControlsDlg::OnTrackChange);
  }

  std::vector<std::string> notes;
  // Handed back as the result of the up-down's notification: nonzero vetoes the proposed step.
  LRESULT refuse = 0;
  int lastDelta = 0;
  // Lines the list is filled with again, reselected, when the user chooses one.
  std::vector<const char*> refill;

  // Null both for an unknown id and for a control whose object is of another class.
  template <class T>
  T* Item(int id) {
    return dynamic_cast<T*>(GetDlgItem(id));
  }
  // The id must exist, since GetDlgItem's result is used unchecked; a widget of another type gives
  // null.
  template <class W>
  W* Widget(int id) {
    return qobject_cast<W*>(GetDlgItem(id)->GetWidget());
  }

 protected:
  void CreateControls(QDialog* dialog) override { CreateFromTemplate(dialog, {"New Game", 187, 95, kItems}); }
  BOOL OnInitDialog() override {
    // The zero timer fires only once the modal loop is running, so the body sees the dialog up. A
    // failed ASSERT inside the body returns from the body alone, and EndDialog still runs, so the
    // test does not hang.
    QTimer::singleShot(0, [this] {
      body_(*this);
      EndDialog(IDOK);
    });
    return TRUE;
  }

 private:
  void OnSelChange() { notes.push_back("selchange"); }
  void OnCloseUp() { notes.push_back("closeup"); }
  void OnMatch() { notes.push_back("match"); }
  void OnLevel1() { notes.push_back("level1"); }
  // Notes the position before the step and the step proposed. The cast relies on the NMHDR being
  // the first member of NMUPDOWN.
  void OnDeltaPos(NMHDR* header, LRESULT* result) {
    auto* change = reinterpret_cast<NMUPDOWN*>(header);
    lastDelta = change->iDelta;
    notes.push_back("delta:" + std::to_string(change->iPos) + "," + std::to_string(change->iDelta));
    *result = refuse;
  }

  void OnTrackChange() {
    auto* list = Item<CListBox>(kTracks);
    // Read before ResetContent, which drops the selection.
    const int sel = list->GetCurSel();
    notes.push_back("lbselchange:" + std::to_string(sel));
    if (refill.empty()) return;
    list->ResetContent();
    for (const char* line : refill) list->AddString(line);
    // Selecting from code sends no notification, so this does not call the handler again.
    list->SetCurSel(sel);
  }
  // The position travels as an unsigned value whose low 16 bits hold a signed one: -19 arrives
  // with low word FFED, and the cast to SHORT makes it -19 again.
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override {
    const bool fromVolume = pScrollBar != nullptr && pScrollBar == GetDlgItem(kVolume);
    notes.push_back(std::string(fromVolume ? "volume:" : "other:") + std::to_string(nSBCode) + "," +
                    std::to_string(static_cast<SHORT>(nPos)));
  }

  std::function<void(CControlsDlg&)> body_;
};

// The user clicks a line of the list with the mouse; a double click's second
// press comes as a double click.
void ClickLine(QListWidget* list, int row, QEvent::Type pressType = QEvent::MouseButtonPress) {
  const QPoint at = list->visualItemRect(list->item(row)).center();
  const QPoint global = list->viewport()->mapToGlobal(at);
  QMouseEvent press(pressType, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list->viewport(), &release);
}

// DoModal blocks until the body has finished, so the body may run its checks directly. The IDOK
// result shows that nothing else closed the dialog first.
void RunDialog(std::function<void(CControlsDlg&)> body) {
  CControlsDlg dlg(std::move(body));
  ASSERT_EQ(dlg.DoModal(), IDOK);
}

// Horizontal units scale by 6/4 and vertical ones by 13/8. For example 187 gives 280.5, rounded to
// 281, and 95 gives 154.375, rounded to 154.
TEST(AfxDialogUnits, PixelsForTheEightPointDialogFont) {
  struct Case {
    RECT units;
    RECT pixels;
  } cases[] = {
      {{0, 0, 4, 8}, {0, 0, 6, 13}},
      {{7, 9, 31, 17}, {11, 15, 47, 28}},  // 10.5 and 14.625 round half up
      {{1, 1, 2, 2}, {2, 2, 3, 3}},
      {{-2, -8, 0, 0}, {-3, -13, 0, 0}},
      {{187, 95, 187, 95}, {281, 154, 281, 154}},
  };
  for (const Case& c : cases) {
    const RECT r = afx::DialogUnitsToPixels(c.units);
    EXPECT_EQ(r.left, c.pixels.left) << c.units.left;
    EXPECT_EQ(r.top, c.pixels.top) << c.units.top;
    EXPECT_EQ(r.right, c.pixels.right) << c.units.right;
    EXPECT_EQ(r.bottom, c.pixels.bottom) << c.units.bottom;
  }
}

TEST(AfxDialogControls, TheTemplateLaysOutTheControlsAndTheirObjects) {
  RunDialog([](CControlsDlg& dlg) {
    EXPECT_EQ(dlg.GetWidget()->windowTitle(), "New Game");
    EXPECT_EQ(dlg.GetWidget()->size(), QSize(281, 154));
    EXPECT_NE(dlg.Item<CComboBox>(kBlack), nullptr);
    EXPECT_NE(dlg.Item<CButton>(kMatch), nullptr);
    EXPECT_NE(dlg.Item<CEdit>(kPoints), nullptr);
    EXPECT_NE(dlg.Item<CSpinButtonCtrl>(kSpin), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(9999), nullptr);
    // Edges are converted first and sizes taken from them: top 60 gives 97.5, so 98, and bottom 72
    // gives 117, a height of 19. Converting the height 12 on its own would give 19.5 and so 20.
    EXPECT_EQ(dlg.Widget<QLineEdit>(kPoints)->geometry(), QRect(105, 98, 45, 19));
    EXPECT_EQ(dlg.Item<CSpinButtonCtrl>(kSpin)->GetBuddy(), dlg.GetDlgItem(kPoints));
    EXPECT_EQ(dlg.Item<CComboBox>(kBlack)->GetCount(), 2);
    EXPECT_EQ(dlg.Item<CComboBox>(kBlack)->GetCurSel(), CB_ERR);
  });
}

TEST(AfxDialogControls, AComboBoxTellsOfTheUsersChoicesOnly) {
  RunDialog([](CControlsDlg& dlg) {
    CComboBox* combo = dlg.Item<CComboBox>(kBlack);
    EXPECT_EQ(combo->SetCurSel(1), 1);
    EXPECT_EQ(dlg.SendDlgItemMessage(kBlack, CB_SETCURSEL, 0), 0);
    // An index past the end clears the selection as well as returning CB_ERR.
    EXPECT_EQ(combo->SetCurSel(5), CB_ERR);
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    combo->SetCurSel(0);
    EXPECT_TRUE(dlg.notes.empty());
    // The user picks from the list: a change, then the list closes.
    QComboBox* box = dlg.Widget<QComboBox>(kBlack);
    box->showPopup();
    box->setCurrentIndex(1);
    box->hidePopup();
    EXPECT_EQ(dlg.notes, (std::vector<std::string>{"selchange", "closeup"}));
    EXPECT_EQ(combo->GetCurSel(), 1);
    // Opened and closed again without a change: the close still comes.
    dlg.notes.clear();
    box->showPopup();
    box->hidePopup();
    EXPECT_EQ(dlg.notes, std::vector<std::string>{"closeup"});
  });
}

TEST(AfxDialogControls, CheckBoxesAndRadioGroupsTellOfClicksOnly) {
  RunDialog([](CControlsDlg& dlg) {
    dlg.CheckDlgButton(kMatch, BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(kMatch), BST_CHECKED);
    // Neither this call nor CheckDlgButton adds a note, even though level1 and match have
    // handlers.
    dlg.CheckRadioButton(kLevel1, kLevel5, 2046);
    dlg.CheckDlgButton(kOther, BST_CHECKED);
    EXPECT_TRUE(dlg.notes.empty());
    for (int id = kLevel1; id <= kLevel5; ++id) EXPECT_EQ(dlg.IsDlgButtonChecked(id), id == 2046 ? 1u : 0u) << id;
    // The user clicks a level: the others of its group clear, the other group stays.
    dlg.Widget<QRadioButton>(kLevel1)->click();
    for (int id = kLevel1; id <= kLevel5; ++id) EXPECT_EQ(dlg.IsDlgButtonChecked(id), id == kLevel1 ? 1u : 0u) << id;
    EXPECT_EQ(dlg.IsDlgButtonChecked(kOther), 1u);
    // Clicking the checked one keeps it checked.
    dlg.Widget<QRadioButton>(kLevel1)->click();
    EXPECT_EQ(dlg.IsDlgButtonChecked(kLevel1), 1u);
    // A group can have none checked, as a level outside the buttons shows.
    dlg.CheckRadioButton(kLevel1, kLevel5, 0);
    for (int id = kLevel1; id <= kLevel5; ++id) EXPECT_EQ(dlg.IsDlgButtonChecked(id), 0u) << id;
    dlg.Widget<QCheckBox>(kMatch)->click();
    EXPECT_EQ(dlg.IsDlgButtonChecked(kMatch), BST_UNCHECKED);
    // The click on the button already checked is reported too, hence level1 twice.
    EXPECT_EQ(dlg.notes, (std::vector<std::string>{"level1", "level1", "match"}));
  });
}

// Leading blanks are skipped and reading stops at the first character that is not a digit, so
// 12abc gives 12. Text without a number, a minus sign in an unsigned read and a value out of range
// all give 0 with translated FALSE; only that flag tells them from a real 0.
TEST(AfxDialogControls, AnEditReadAsANumber) {
  RunDialog([](CControlsDlg& dlg) {
    struct Case {
      const char* text;
      BOOL bSigned;
      UINT value;
      BOOL translated;
    } cases[] = {
        {"42", TRUE, 42, TRUE},          {"  17", TRUE, 17, TRUE},       {"12abc", TRUE, 12, TRUE},
        {"", TRUE, 0, FALSE},            {"abc", TRUE, 0, FALSE},        {"-5", TRUE, static_cast<UINT>(-5), TRUE},
        {"-5", FALSE, 0, FALSE},         {"2147483647", TRUE, 2147483647u, TRUE},
        {"2147483648", TRUE, 0, FALSE},  {"4294967295", FALSE, 4294967295u, TRUE},
        {"99999999999", FALSE, 0, FALSE},
    };
    for (const Case& c : cases) {
      dlg.SetDlgItemText(kPoints, c.text);
      // Neither TRUE nor FALSE, so the check below fails unless the call sets it.
      BOOL translated = 2;
      EXPECT_EQ(dlg.GetDlgItemInt(kPoints, &translated, c.bSigned), c.value) << c.text;
      EXPECT_EQ(translated, c.translated) << c.text;
    }
    CString text;
    dlg.SetDlgItemInt(kPoints, 999);
    dlg.GetDlgItemText(kPoints, text);
    EXPECT_EQ(text, "999");
    // Typing takes digits only, and only typing tells the dialog.
    QLineEdit* edit = dlg.Widget<QLineEdit>(kPoints);
    // Empties the 999 set above. The digit filter applies to typing, not to SetDlgItemText, which
    // put abc in the same control.
    edit->clear();
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(edit, &a);
    QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    QCoreApplication::sendEvent(edit, &seven);
    EXPECT_EQ(edit->text(), "7");
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  });
}

TEST(AfxDialogControls, TheUpDownProposesWithItsDefaultRangeAndHonoursARefusal) {
  RunDialog([](CControlsDlg& dlg) {
    CSpinButtonCtrl* spin = dlg.Item<CSpinButtonCtrl>(kSpin);
    int lower = 0;
    int upper = 0;
    spin->GetRange(lower, upper);
    // The default range is upside down, with 100 as lower and 0 as upper. Up moves towards upper,
    // so it proposes -1.
    EXPECT_EQ(lower, 100);
    EXPECT_EQ(upper, 0);
    spin->SetPos(2);
    EXPECT_TRUE(dlg.notes.empty());
    auto* widget = dynamic_cast<UpDownWidget*>(spin->GetWidget());
    ASSERT_NE(widget, nullptr);
    widget->UpButton()->click();  // up: towards the top of the range, 0
    widget->UpButton()->click();
    widget->UpButton()->click();  // at the end: still proposed
    widget->DownButton()->click();
    // From 2 the steps lead to 1 and 0; the third is proposed at 0 but cannot move, and Down then
    // goes to 1.
    EXPECT_EQ(dlg.notes, (std::vector<std::string>{"delta:2,-1", "delta:1,-1", "delta:0,-1", "delta:0,1"}));
    EXPECT_EQ(spin->GetPos(), 1);
    dlg.refuse = 1;
    widget->DownButton()->click();
    // The handler saw a proposal of +1 but answered nonzero, so the position stays at 1.
    EXPECT_EQ(spin->GetPos(), 1);
    dlg.refuse = 0;
    // Up and Down in the buddy work the arrows.
    dlg.notes.clear();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(dlg.Widget<QLineEdit>(kPoints), &up);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(dlg.Widget<QLineEdit>(kPoints), &down);
    EXPECT_EQ(dlg.notes, (std::vector<std::string>{"delta:1,-1", "delta:0,1"}));
    // A range with the top above the bottom turns the proposal round; positions stay within it.
    spin->SetRange(2, 999);
    // SetPos returns the previous position, 1, while 5000 is held to the upper end, 999.
    EXPECT_EQ(spin->SetPos(5000), 1);
    EXPECT_EQ(spin->GetPos(), 999);
    // Up now proposes +1, and at 999 the position again stays put.
    widget->UpButton()->click();
    EXPECT_EQ(dlg.lastDelta, 1);
    EXPECT_EQ(spin->GetPos(), 999);
  });
}

TEST(AfxDialogControls, ControlsCanBeDisabledAndHidden) {
  RunDialog([](CControlsDlg& dlg) {
    CWnd* match = dlg.GetDlgItem(kMatch);
    match->EnableWindow(FALSE);
    EXPECT_FALSE(match->IsWindowEnabled());
    match->ShowWindow(SW_HIDE);
    // Asks about visibility relative to the dialog, so the answer depends on the control's own
    // hidden state.
    EXPECT_FALSE(match->GetWidget()->isVisibleTo(dlg.GetWidget()));
    match->ShowWindow(SW_SHOW);
    EXPECT_TRUE(match->GetWidget()->isVisibleTo(dlg.GetWidget()));
  });
}

TEST(AfxDialogControls, AListBoxTellsOfTheUsersChoicesOnly) {
  RunDialog([](CControlsDlg& dlg) {
    CListBox* list = dlg.Item<CListBox>(kTracks);
    ASSERT_NE(list, nullptr);
    for (const char* line : {"No Music", "Evening Harbour", "Random"}) list->AddString(line);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetCurSel(), LB_ERR);
    EXPECT_EQ(list->SetCurSel(1), 1);
    // The raw message must behave as SetCurSel does, returning the new index without a note.
    EXPECT_EQ(dlg.SendDlgItemMessage(kTracks, LB_SETCURSEL, 2), 2);
    EXPECT_EQ(list->SetCurSel(3), LB_ERR);  // outside: nothing selected
    EXPECT_EQ(list->GetCurSel(), LB_ERR);
    CString text;
    list->GetText(1, text);
    EXPECT_EQ(text, "Evening Harbour");
    // An index past the end empties the text rather than leaving the previous line in it.
    list->GetText(3, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(list->GetTextLen(-1), LB_ERR);
    list->SetCurSel(2);
    EXPECT_TRUE(dlg.notes.empty());

    // A click on another line, then on the line already selected: a choice each time.
    QListWidget* widget = dlg.Widget<QListWidget>(kTracks);
    ClickLine(widget, 0);
    ClickLine(widget, 0);
    EXPECT_EQ(dlg.notes, (std::vector<std::string>{"lbselchange:0", "lbselchange:0"}));
    // A handler that fills the list again and reselects is told once.
    dlg.notes.clear();
    dlg.refill = {"No Music", "Background Music 1", "Random"};
    // The handler empties and refills the list in the middle of the click, and the release then
    // lands on a new line; still only one choice may be reported.
    ClickLine(widget, 1);
    EXPECT_EQ(dlg.notes, std::vector<std::string>{"lbselchange:1"});
    EXPECT_EQ(list->GetCurSel(), 1);
    list->GetText(1, text);
    EXPECT_EQ(text, "Background Music 1");
    // A double click on another line: each click is a choice, refilled or not.
    for (const bool refilled : {true, false}) {
      if (!refilled) dlg.refill.clear();
      dlg.notes.clear();
      const int row = refilled ? 2 : 0;
      ClickLine(widget, row);
      ClickLine(widget, row, QEvent::MouseButtonDblClick);
      const std::string note = "lbselchange:" + std::to_string(row);
      EXPECT_EQ(dlg.notes, (std::vector<std::string>{note, note})) << refilled;
    }
    dlg.notes.clear();
    list->ResetContent();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetCurSel(), LB_ERR);
    EXPECT_TRUE(dlg.notes.empty());
  });
}

TEST(AfxDialogControls, ATrackbarTellsOfEachUserActionAndTheEndOfADrag) {
  RunDialog([](CControlsDlg& dlg) {
    CSliderCtrl* slider = dlg.Item<CSliderCtrl>(kVolume);
    ASSERT_NE(slider, nullptr);
    slider->SetRange(-50, 0, TRUE);
    int low = 1;
    int high = 1;
    slider->GetRange(low, high);
    EXPECT_EQ(low, -50);
    EXPECT_EQ(high, 0);
    // A position outside the range stands at its end.
    struct Case {
      int set;
      int shown;
    } cases[] = {{-80, -50}, {10, 0}, {-20, -20}};
    for (const Case& c : cases) {
      slider->SetPos(c.set);
      EXPECT_EQ(slider->GetPos(), c.shown) << c.set;
    }
    EXPECT_TRUE(dlg.notes.empty());

    QSlider* widget = dlg.Widget<QSlider>(kVolume);
    // The thumb starts at -20, left by the last case. A single step goes to -19, a page of 10 back
    // to -29, then come the two ends, -50 and 0. Each note holds the action's code and the
    // position after it.
    widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    widget->triggerAction(QAbstractSlider::SliderPageStepSub);
    widget->triggerAction(QAbstractSlider::SliderToMinimum);
    widget->triggerAction(QAbstractSlider::SliderToMaximum);
    // A drag: each step while the thumb is held, then the end of the track.
    widget->setSliderDown(true);
    widget->setSliderPosition(-3);
    widget->setSliderPosition(-4);
    // Letting go sends one last note, code 8, which repeats the final position -4.
    widget->setSliderDown(false);
    EXPECT_EQ(dlg.notes, (std::vector<std::string>{"volume:1,-19", "volume:2,-29", "volume:6,-50", "volume:7,0",
                                                   "volume:5,-3", "volume:5,-4", "volume:8,-4"}));
    dlg.notes.clear();
    slider->SetPos(-30);
    slider->SetRange(-10, 0);  // the position moves into the new range, silently
    EXPECT_EQ(slider->GetPos(), -10);
    EXPECT_TRUE(dlg.notes.empty());
  });
}

// Enter sent to one control of a dialog; the dialog's result.
class CEnterDlg : public CDialog {
 public:
  explicit CEnterDlg(int target) : CDialog(192), target_(target) {}

 protected:
  void CreateControls(QDialog* dialog) override { CreateFromTemplate(dialog, {"New Game", 187, 95, kItems}); }
  BOOL OnInitDialog() override {
    QTimer::singleShot(0, [this] {
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      // Sent straight to the target's widget, so the test does not depend on which control has the
      // focus.
      QCoreApplication::sendEvent(GetDlgItem(target_)->GetWidget(), &enter);
      // Still visible means Enter did not close the dialog; -5 then ends it, so the test fails
      // instead of waiting forever.
      if (IsWindowVisible()) EndDialog(-5);
    });
    return TRUE;
  }

 private:
  int target_;
};

// Enter on Cancel gives IDCANCEL, as a push button answers for itself. The check box does not take
// the key, so the default button, OK, is pressed.
TEST(AfxDialogControls, EnterPressesTheButtonWithTheFocusElseTheDefaultOne) {
  struct Case {
    int target;
    INT_PTR result;
  } cases[] = {{IDCANCEL, IDCANCEL}, {IDOK, IDOK}, {kMatch, IDOK}};
  for (const Case& c : cases) {
    CEnterDlg dlg(c.target);
    EXPECT_EQ(dlg.DoModal(), c.result) << c.target;
  }
}

}  // namespace
