#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSlider>
#include <QTimer>

#include <functional>

#include "platform/afx/data_exchange.h"
#include "platform/afx/dialog.h"

namespace {

constexpr int kCheck = 1026;
constexpr int kSlider = 1023;
constexpr int kList = 1019;

const DialogItem kItems[] = {
    {DialogItemKind::ListBox, kList, "", 7, 7, 80, 40, WS_VSCROLL},
    {DialogItemKind::Trackbar, kSlider, "", 7, 50, 80, 15, TBS_NOTICKS},
    {DialogItemKind::CheckBox, kCheck, "&On", 7, 70, 60, 10},
    {DialogItemKind::PushButton, IDOK, "OK", 100, 7, 50, 14, BS_DEFPUSHBUTTON},
};

// A dialog with members bound to its controls; the test runs inside it.
class CExchangeDlg : public CDialog {
 public:
  CExchangeDlg() : CDialog(280) {}

  CButton m_check;
  CSliderCtrl m_slider;
  CListBox m_list;
  int m_bOn = 1;
  int m_nLevel = -80;
  std::function<void(CExchangeDlg&)> body;

 protected:
  void CreateControls(QDialog* dialog) override { CreateFromTemplate(dialog, {"Exchange", 160, 90, kItems}); }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, kList, m_list);
    DDX_Control(pDX, kSlider, m_slider);
    DDX_Control(pDX, kCheck, m_check);
    DDX_Check(pDX, kCheck, m_bOn);
    DDX_Slider(pDX, kSlider, m_nLevel);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_slider.SetRange(-50, 0);
    UpdateData(FALSE);
    QTimer::singleShot(0, [this] { body(*this); });
    return TRUE;
  }
};

TEST(AfxDataExchange, MembersShareTheControlsAndTheValuesGoBothWays) {
  CExchangeDlg dlg;
  dlg.body = [](CExchangeDlg& d) {
    // The members reach the controls; the dialog's own objects stay the windows'.
    EXPECT_EQ(d.m_slider.m_hWnd, d.GetDlgItem(kSlider)->m_hWnd);
    EXPECT_EQ(CWnd::FromHandle(d.m_slider.m_hWnd), d.GetDlgItem(kSlider));
    EXPECT_EQ(d.m_list.AddString("No Music"), 0);
    EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(kList))->GetCount(), 1);
    // Members to controls: a level below the range shows at its end and stays in the member.
    EXPECT_TRUE(d.m_check.GetCheck() == BST_CHECKED);
    EXPECT_EQ(d.m_slider.GetPos(), -50);
    EXPECT_EQ(d.m_nLevel, -80);
    // The user works the controls; OK reads them back.
    qobject_cast<QCheckBox*>(d.GetDlgItem(kCheck)->GetWidget())->click();
    qobject_cast<QSlider*>(d.GetDlgItem(kSlider)->GetWidget())->setValue(-12);
    EXPECT_EQ(d.m_bOn, 1);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_bOn, 0);
  EXPECT_EQ(dlg.m_nLevel, -12);

  // Run again: the members are bound to the new dialog's controls.
  dlg.body = [](CExchangeDlg& d) {
    EXPECT_EQ(d.m_slider.m_hWnd, d.GetDlgItem(kSlider)->m_hWnd);
    EXPECT_EQ(d.m_slider.GetPos(), -12);
    EXPECT_TRUE(d.m_check.GetCheck() == BST_UNCHECKED);
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(AfxDataExchange, AnObjectThatOnlySharesAControlLeavesItWorkingWhenItGoes) {
  CExchangeDlg dlg;
  dlg.body = [](CExchangeDlg& d) {
    CDataExchange dx(&d, FALSE);
    {
      CSliderCtrl view;
      DDX_Control(&dx, kSlider, view);
      view.SetPos(-7);
    }
    // The control still answers its messages.
    EXPECT_EQ(d.m_slider.GetPos(), -7);
    d.m_slider.SetPos(-9);
    EXPECT_EQ(qobject_cast<QSlider*>(d.m_slider.GetWidget())->value(), -9);
    d.EndDialog(IDOK);
  };
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace
