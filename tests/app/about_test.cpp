/*
 * Checks that the version information loads alike for the file names tried, and that the About box
 * shows it and passes the maker's address to a replaceable opener.
 */
#include "app/about_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <string>

#include "app/version_info.h"
#include "res/string_table.h"
#include "tests/app/dialog_driver.h"

namespace {

// The opener lambda captures nothing, so the address is kept here for the check after the dialog
// has closed.
std::string g_opened;

TEST(VersionInfo, TheBuildsOwnVersionWhateverFileIsNamed) {
  for (const char* name : {"vostrelle-backgammon.EXE", "no-such-file.EXE", ""}) {
    CVersionInfo info;
    ASSERT_TRUE(info.Load(name)) << name;
    EXPECT_EQ(info.m_fixed.dwSignature, VS_FFI_SIGNATURE);
    EXPECT_EQ(info.m_fixed.dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(info.m_fixed.dwFileVersionLS, 0x00000005u);
    EXPECT_EQ(info.FileVersionText(), "1.0.0.5");
    EXPECT_EQ(info.m_wCodePage, 1252);
  }
}

TEST(AboutBox, ShowsTheVersionAndOpensTheMakersPage) {
  res::RegisterStringTable();
  // The argument goes in unchecked after the "v", hence "vnot found".
  EXPECT_EQ(AboutText("not found"), "Vostrelle Backgammon vnot found\nCopyright \u00A9 Quessel Software. All rights reserved.");
  CAboutDlg::SetOpenUrl([](const char* url) { g_opened = url; });
  CAboutDlg dlg;
  const INT_PTR result = dlgtest::RunDialog(dlg, [](CDialog& d) {
    const QString text = dlgtest::Widget<QLabel>(d, CAboutDlg::kTextId)->text();
    EXPECT_TRUE(text.startsWith("Vostrelle Backgammon v1.0.0.5\n")) << text.toStdString();
    QPushButton* link = dlgtest::Widget<QPushButton>(d, CAboutDlg::kWebLinkId);
    EXPECT_EQ(link->text().toStdString(), MakerWebAddress());
    link->click();
    dlgtest::Press(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(g_opened, MakerWebAddress());
  // The opener is set through the class, not the dialog, so it would otherwise stay in force after
  // this test.
  CAboutDlg::SetOpenUrl(nullptr);
}

}  // namespace
