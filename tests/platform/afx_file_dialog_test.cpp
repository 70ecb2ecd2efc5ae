/*
 * Checks the file prompt in two ways: with a scripted callback in place of any dialog, and with
 * Qt's own QFileDialog driven from inside its modal loop. Filters, flags, title and folder go in
 * through CFileDialog and m_ofn and are read back from the Qt dialog. WhenDialogIsUp has to be
 * called before DoModal, and the scripted callback has to be removed at the end, or later tests
 * would not get a real dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <filesystem>
#include <string>

#include "platform/afx/file_dialog.h"
#include "tests/common/test_environment.h"

namespace {

// The list is pairs of label and patterns. Patterns are appended to a label that lacks them, with
// semicolons turned into spaces, so Pictures with *.bmp;*.png gives "Pictures (*.bmp *.png)". A
// label with no patterns gives no filter.
TEST(AfxFileDialog, FilterListsBecomeQtNameFilters) {
  struct Case {
    std::string list;  // '\0'-separated, as the framework keeps it
    QStringList filters;
  } cases[] = {
      {std::string("Saved Games (*.sav)\0*.sav\0", 26), {"Saved Games (*.sav)"}},
      {std::string("Saved Games\0*.sav\0", 18), {"Saved Games (*.sav)"}},
      {std::string("Pictures\0*.bmp;*.png\0All\0*\0", 27), {"Pictures (*.bmp *.png)", "All (*)"}},
      {std::string("Broken\0", 7), {}},
      {std::string(), {}},
  };
  for (const Case& c : cases) {
    // The explicit lengths in the table keep the embedded zeros; the extra one ends the list.
    const std::string terminated = c.list + std::string(1, '\0');
    EXPECT_EQ(afx::NameFiltersOf(terminated.c_str()), c.filters) << c.list;
  }
  EXPECT_TRUE(afx::NameFiltersOf(nullptr).isEmpty());
  // The constructor's "|" form.
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Games (*.g)|*.g|All|*||");
  // The constructor has already turned the bars into zeros, so the same parser applies.
  EXPECT_EQ(afx::NameFiltersOf(dlg.m_ofn.lpstrFilter), (QStringList{"Games (*.g)", "All (*)"}));
}

TEST(AfxFileDialog, TestsAnswerThePromptAndANameThatDoesNotFitIsRefused) {
  CFileDialog dlg(FALSE, nullptr, "Untitled");
  std::string seen;
  CFileDialog::SetAnswer([&seen](CFileDialog& d) {
    seen = d.GetPathName().str();
    return d.SetChosenPath("/tmp/x/game.sav") ? IDOK : IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(seen, "Untitled");
  EXPECT_EQ(dlg.GetPathName(), "/tmp/x/game.sav");
  EXPECT_EQ(dlg.GetFileName(), "game.sav");
  char small[8] = "abc";
  dlg.m_ofn.lpstrFile = small;
  dlg.m_ofn.nMaxFile = sizeof small;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);  // 15 characters do not fit in 8
  // A refused name leaves the buffer untouched.
  EXPECT_STREQ(small, "abc");
  CFileDialog::SetAnswer(nullptr);
}

// Acts on Qt's file dialog once it is up.
void WhenDialogIsUp(std::function<void(QFileDialog*)> act) {
  // act is copied, because this function returns before the timer fires.
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    act(d);
  });
}

TEST(AfxFileDialog, TheDialogIsQtsOwnWithTheFlagsAskedAndKeepsTheWorkingDirectory) {
  const auto dir = testenv::FreshDir();
  const QString cwd = QDir::currentPath();
  struct Case {
    BOOL open;
    DWORD flags;
    QFileDialog::AcceptMode mode;
    QFileDialog::FileMode fileMode;
    bool confirmOverwrite;
  } cases[] = {
      {FALSE, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, QFileDialog::AcceptSave, QFileDialog::AnyFile, true},
      {FALSE, OFN_HIDEREADONLY, QFileDialog::AcceptSave, QFileDialog::AnyFile, false},
      {TRUE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, QFileDialog::AcceptOpen, QFileDialog::AnyFile, true},
      {TRUE, OFN_FILEMUSTEXIST, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, false},
  };
  const QString chosen = QString::fromStdString((dir / "picked.sav").string());
  for (const Case& c : cases) {
    CFileDialog dlg(c.open, nullptr, "first.sav", c.flags, "Games (*.sav)|*.sav||");
    dlg.m_ofn.lpstrTitle = "Pick One";
    dlg.m_ofn.lpstrInitialDir = dir.c_str();
    WhenDialogIsUp([&](QFileDialog* d) {
      EXPECT_EQ(d->windowTitle(), "Pick One");
      EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
      EXPECT_EQ(d->acceptMode(), c.mode);
      EXPECT_EQ(d->fileMode(), c.fileMode);
      if (!c.open) EXPECT_EQ(!d->testOption(QFileDialog::DontConfirmOverwrite), c.confirmOverwrite);
      EXPECT_EQ(d->nameFilters(), QStringList{"Games (*.sav)"});
      EXPECT_EQ(QDir(d->directory()).absolutePath(), QString::fromStdString(dir.string()));
      // picked.sav does not exist, so a dialog that wants an existing file could not accept it;
      // this case takes the cancel path.
      if (c.fileMode == QFileDialog::ExistingFile) {
        d->reject();
        return;
      }
      d->selectFile(chosen);
      // accept is protected in QFileDialog, so it is reached through the meta-object; the direct
      // call finishes before the lambda returns.
      QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
    });
    const INT_PTR result = dlg.DoModal();
    if (c.fileMode == QFileDialog::ExistingFile) {
      EXPECT_EQ(result, IDCANCEL);
    } else {
      EXPECT_EQ(result, IDOK);
      EXPECT_EQ(dlg.GetPathName(), chosen.toStdString());
    }
    EXPECT_EQ(QDir::currentPath(), cwd);
  }
}

}  // namespace
