// The program's file prompt and file-type test: the extension cut off before
// the prompt and put back after, the prompt's one filter, and every file tried.
#include <gtest/gtest.h>

#include <string>

#include "app/backgammon_doc_template.h"
#include "app/main_frame.h"
#include "app/backgammon_app.h"
#include "platform/afx/file_dialog.h"
#include "res/string_table.h"

namespace {

const CString kExt(".vbackgammon");

// Case counts, so "game.VBACKGAMMON" keeps its ending when cut and gets a second one when
// completed. At most one ending is cut: "a.vbackgammon.vbackgammon" becomes "a.vbackgammon". A
// name that is nothing but the extension is cut to an empty string, yet WithExtension does not
// count it as complete and appends another.
TEST(FilePrompt, TheExtensionIsComparedExactly) {
  const struct {
    const char* name;
    const char* without;
    const char* with;
  } cases[] = {
      {"game", "game", "game.vbackgammon"},
      {"game.vbackgammon", "game", "game.vbackgammon"},
      {"game.VBACKGAMMON", "game.VBACKGAMMON", "game.VBACKGAMMON.vbackgammon"},
      {".vbackgammon", "", ".vbackgammon.vbackgammon"},
      {"", "", ".vbackgammon"},
      {"a.vbackgammon.vbackgammon", "a.vbackgammon", "a.vbackgammon.vbackgammon"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithoutExtension(c.name, kExt), c.without) << c.name;
    EXPECT_EQ(WithExtension(c.name, kExt), c.with) << c.name;
  }
}

class PromptFileNameTest : public ::testing::Test {
 protected:
  // InitInstance is not run in these tests, so the default extension and filter name that it
  // leaves in the application object are set by hand.
  void SetUp() override {
    res::RegisterStringTable();
    app_.m_strDefaultExt = kExt;
    app_.m_strFilterName = "Vostrelle Backgammon Game (*.vbackgammon)";
  }
  // The test's answer captures locals of the loop body by reference and would outlive them, so it
  // is cleared before another dialog could call it.
  void TearDown() override { CFileDialog::SetAnswer(nullptr); }
  CBackGammonApp app_;
};

// The name goes in and comes out through the same argument. A cancel must leave it unchanged,
// extension included: "old.vbackgammon" is shown as "old" but is still "old.vbackgammon"
// afterwards.
TEST_F(PromptFileNameTest, OneFilterTheTitleAndTheNameWithoutItsExtension) {
  struct Case {
    const char* first;
    BOOL open;
    const char* chosen;  // null: cancelled
    const char* shown;
    const char* result;
    BOOL ok;
  } const cases[] = {
      {"", TRUE, "/tmp/x/game", "", "/tmp/x/game.vbackgammon", TRUE},
      {"Untitled", FALSE, "/tmp/x/game.vbackgammon", "Untitled", "/tmp/x/game.vbackgammon", TRUE},
      {"old.vbackgammon", FALSE, nullptr, "old", "old.vbackgammon", FALSE},
      {".vbackgammon", TRUE, nullptr, "", ".vbackgammon", FALSE},
      {"", TRUE, "/tmp/x/GAME.VBACKGAMMON", "", "/tmp/x/GAME.VBACKGAMMON.vbackgammon", TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    std::string title, filter, shown;
    DWORD flags = 0;
    BOOL isOpen = FALSE;
    // Starts as something other than null, so the null expected below also proves that the
    // dialog's answer was called.
    const char* defExt = "unset";
    CFileDialog::SetAnswer([&](CFileDialog& d) {
      title = d.m_ofn.lpstrTitle != nullptr ? d.m_ofn.lpstrTitle : "";
      // The filter is a run of null-terminated strings closed by an empty one; joined with bars, a
      // second filter or a lost pattern would show.
      for (const char* p = d.m_ofn.lpstrFilter; p != nullptr && *p != '\0'; p += std::strlen(p) + 1) filter += std::string(p) + "|";
      shown = d.m_ofn.lpstrFile;
      flags = d.m_ofn.Flags;
      isOpen = d.IsOpenDialog();
      defExt = d.m_ofn.lpstrDefExt;
      if (c.chosen == nullptr) return IDCANCEL;
      d.SetChosenPath(c.chosen);
      return IDOK;
    });
    CString name = c.first;
    const BOOL ok = CMainFrame::PromptFileName(name, c.open ? 61440 : 61441, OFN_PATHMUSTEXIST, c.open);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(name, c.result);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(title, c.open ? "Open" : "Save As");
    EXPECT_EQ(filter, "Vostrelle Backgammon Game (*.vbackgammon)|*.vbackgammon|");
    EXPECT_EQ(isOpen, c.open);
    EXPECT_EQ(defExt, nullptr);
    // The call passes OFN_PATHMUSTEXIST alone, so the other three flags must come from the prompt
    // itself, for opening as well as for saving.
    EXPECT_EQ(flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST),
              OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST);
  }
}

TEST(DocTemplate, EveryFileIsTriedAndNoneIsAlreadyOpen) {
  res::RegisterStringTable();
  CBackGammonDocTemplate t(128, nullptr, nullptr, nullptr);
  // Here case is ignored, unlike in the prompt, and the ending must be the file's own: a folder
  // named "a.vbackgammon" does not make "game" native.
  const struct {
    const char* path;
    CDocTemplate::Confidence confidence;
  } cases[] = {
      {"/home/a/game.vbackgammon", CDocTemplate::yesAttemptNative},
      {"/home/a/game.VBackgammon", CDocTemplate::yesAttemptNative},
      {"x.sav", CDocTemplate::yesAttemptForeign},
      {"noext", CDocTemplate::yesAttemptForeign},
      {"/home/a.vbackgammon/game", CDocTemplate::yesAttemptForeign},
      {"", CDocTemplate::yesAttemptForeign},
  };
  for (const auto& c : cases) {
    // Starts as a non-null pointer that the test never follows, so the null found afterwards must
    // have been written by MatchDocType.
    CDocument* found = reinterpret_cast<CDocument*>(&t);
    EXPECT_EQ(t.MatchDocType(c.path, found), c.confidence) << c.path;
    EXPECT_EQ(found, nullptr);
  }
  const struct {
    CDocTemplate::DocStringIndex index;
    const char* text;
  } strings[] = {
      {CDocTemplate::windowTitle, "Vostrelle Backgammon"},
      {CDocTemplate::docName, ""},
      {CDocTemplate::fileNewName, "Vostrelle Backgammon"},
      {CDocTemplate::filterName, "Vostrelle Backgammon Game (*.vbackgammon)"},
      {CDocTemplate::filterExt, ".vbackgammon"},
      {CDocTemplate::regFileTypeId, "VostrelleBackgammon.Document"},
      {CDocTemplate::regFileTypeName, "Vostrelle Backgammon Save"},
  };
  for (const auto& s : strings) {
    CString text;
    EXPECT_TRUE(t.GetDocString(text, s.index));
    EXPECT_EQ(text, s.text) << s.index;
  }
}

}  // namespace
