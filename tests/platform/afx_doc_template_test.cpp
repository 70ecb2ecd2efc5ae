/*
 * Follows a single-document template through its life: reading its string fields, creating the
 * document with frame and view, matching file names, opening, reusing and closing. The AfxStack
 * fixture supplies app_, tmpl_, doc_, frame_ and view_, and message boxes end up in asked_, so a
 * test sets the reply with AnswerBoxes first and checks asked_ afterwards. A later open or new
 * reuses the same document object, which is why tests compare pointers as well as contents.
 */
#include <gtest/gtest.h>

#include <QMainWindow>

#include <filesystem>
#include <fstream>

#include "tests/platform/afx_stack.h"

namespace {

using namespace afxtest;

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Builds a saved file by hand: 6 header bytes, the 8-letter class name, a 4-byte length with the
// low byte first, then the text. The explicit 6 is needed because the header holds zero bytes that
// would otherwise end the string. For "from the file" n is 13, so the length bytes are 0D 00 00
// 00.
std::string SavedDoc(const std::string& text) {
  std::string out = std::string("\xFF\xFF\x01\x00\x08\x00", 6) + "CTestDoc";
  const auto n = static_cast<std::uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
  return out + text;
}

TEST(AfxDocStrings, TheSevenFieldsInOrder) {
  RegisterResources();
  CTestTemplate t;
  struct Case {
    CDocTemplate::DocStringIndex index;
    const char* text;
  } cases[] = {
      {CDocTemplate::windowTitle, "Test Title"},      {CDocTemplate::docName, ""},
      {CDocTemplate::fileNewName, "Test"},            {CDocTemplate::filterName, "Test Games (*.tgame)"},
      {CDocTemplate::filterExt, ".tgame"},            {CDocTemplate::regFileTypeId, "Test.Document"},
      {CDocTemplate::regFileTypeName, "Test Save"},
  };
  for (const Case& c : cases) {
    CString s;
    EXPECT_TRUE(t.GetDocString(s, c.index)) << c.index;
    EXPECT_EQ(s, c.text) << c.index;
  }
  // No string is registered under this id, so the lookup fails and also empties s. An empty field
  // such as docName above still counts as found.
  CSingleDocTemplate none(9199, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView));
  CString s = "x";
  EXPECT_FALSE(none.GetDocString(s, CDocTemplate::filterExt));
  EXPECT_TRUE(s.IsEmpty());
}

class AfxTemplate : public AfxStack {};

TEST_F(AfxTemplate, ANewDocumentComesWithItsFrameAndViewHidden) {
  EXPECT_EQ(app_->m_pMainWnd, frame_);
  EXPECT_EQ(view_->GetDocument(), doc_);
  EXPECT_EQ(frame_->GetActiveView(), view_);
  EXPECT_EQ(frame_->GetActiveDocument(), doc_);
  EXPECT_EQ(doc_->GetTitle(), "Untitled");
  EXPECT_FALSE(doc_->IsModified());
  EXPECT_FALSE(frame_->GetWidget()->isVisible());  // m_nCmdShow was SW_HIDE
  // The show command is used up by the first frame and reset to -1.
  EXPECT_EQ(app_->m_nCmdShow, -1);
  EXPECT_EQ(frame_->GetWidget()->windowTitle(), "Untitled - Test Title");
  // CTestFrame::PreCreateWindow removes WS_MAXIMIZEBOX, and the Qt window has to follow.
  EXPECT_FALSE(frame_->GetWidget()->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(AfxTemplate, MatchDocTypeByExtensionInAnyCaseAndTheOpenDocument) {
  const auto dir = testenv::FreshDir();
  doc_->SetPathName((dir / "open.tgame").c_str(), FALSE);
  struct Case {
    std::filesystem::path path;
    CDocTemplate::Confidence expected;
  } cases[] = {
      {dir / "a.tgame", CDocTemplate::yesAttemptNative},
      {dir / "a.TGAME", CDocTemplate::yesAttemptNative},
      {dir / "a.tgam", CDocTemplate::yesAttemptForeign},
      {dir / "tgame", CDocTemplate::yesAttemptForeign},
      {dir / "a.tgame.bak", CDocTemplate::yesAttemptForeign},
      {dir / "open.tgame", CDocTemplate::yesAlreadyOpen},
  };
  for (const Case& c : cases) {
    // A non-null junk value proves that MatchDocType writes match even when no open document fits.
    CDocument* match = reinterpret_cast<CDocument*>(1);
    EXPECT_EQ(tmpl_->MatchDocType(c.path.c_str(), match), c.expected) << c.path;
    EXPECT_EQ(match, c.expected == CDocTemplate::yesAlreadyOpen ? doc_ : nullptr) << c.path;
  }
}

TEST_F(AfxTemplate, OpeningOffersToSaveFirstAndCancelChangesNothing) {
  const auto dir = testenv::FreshDir();
  const auto file = dir / "game.tgame";
  WriteAll(file, SavedDoc("from the file"));
  doc_->m_text = "mine";
  doc_->SetModifiedFlag(TRUE);
  AnswerBoxes(IDCANCEL);
  EXPECT_EQ(tmpl_->OpenDocumentFile(file.c_str()), nullptr);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text, "Save changes to Untitled?");
  EXPECT_EQ(doc_->m_text, "mine");
  EXPECT_TRUE(doc_->IsModified());

  AnswerBoxes(IDNO);
  EXPECT_EQ(tmpl_->OpenDocumentFile(file.c_str()), doc_);  // the same document, read again
  EXPECT_EQ(doc_->m_text, "from the file");
  EXPECT_EQ(doc_->GetPathName(), file.string());
  EXPECT_EQ(doc_->GetTitle(), "game.tgame");
  EXPECT_FALSE(doc_->IsModified());
  EXPECT_EQ(frame_->GetWidget()->windowTitle(), "game.tgame - Test Title");
  EXPECT_EQ(CTestFrame::s_last, frame_);
}

TEST_F(AfxTemplate, AFailedOpenLeavesPathTitleAndModifiedFlagAsTheyWere) {
  const auto dir = testenv::FreshDir();
  const auto good = dir / "good.tgame";
  const auto bad = dir / "bad.tgame";
  WriteAll(good, SavedDoc("good"));
  // Header and name take 14 bytes, so cutting at 17 leaves three of the four length bytes and the
  // read fails inside the length.
  WriteAll(bad, SavedDoc("good").substr(0, 17));
  ASSERT_NE(tmpl_->OpenDocumentFile(good.c_str()), nullptr);
  for (const BOOL modified : {FALSE, TRUE}) {
    doc_->SetModifiedFlag(modified);
    AnswerBoxes(IDNO);
    ClearLog();
    EXPECT_EQ(tmpl_->OpenDocumentFile(bad.c_str()), nullptr);
    // With the flag set the save offer comes first and is answered No, so the error has to be
    // looked for in the last box.
    EXPECT_EQ(asked_.back().text, "Unexpected file format.");
    EXPECT_EQ(doc_->GetPathName(), good.string());
    EXPECT_EQ(doc_->GetTitle(), "good.tgame");
    EXPECT_EQ(doc_->IsModified(), modified);
    // CTestDoc::Serialize assigns m_text after a complete read, so a cut file cannot touch it.
    EXPECT_EQ(doc_->m_text, "good");
    EXPECT_EQ(frame_->GetWidget()->windowTitle(), "good.tgame - Test Title");
  }
}

TEST_F(AfxTemplate, ANewDocumentAgainReusesTheDocumentAfterTheSaveOffer) {
  const auto dir = testenv::FreshDir();
  const auto good = dir / "good.tgame";
  WriteAll(good, SavedDoc("good"));
  ASSERT_NE(tmpl_->OpenDocumentFile(good.c_str()), nullptr);
  doc_->SetModifiedFlag(TRUE);
  AnswerBoxes(IDNO);
  ClearLog();
  EXPECT_EQ(app_->OpenDocumentFile(nullptr), nullptr);  // no name: nothing to open
  app_->OnFileNew();
  EXPECT_EQ(CTestDoc::s_last, doc_);
  EXPECT_EQ(doc_->GetTitle(), "Untitled");
  EXPECT_TRUE(doc_->GetPathName().IsEmpty());
  EXPECT_FALSE(doc_->IsModified());
  EXPECT_TRUE(Logged("doc:delete-contents"));
  // The single box is OnFileNew's save offer; the null open above asked nothing.
  EXPECT_EQ(asked_.size(), 1u);
}

// After OnCloseDocument doc_, frame_ and view_ are dangling, so the checks use the log, the app
// and the template.
TEST_F(AfxTemplate, ClosingTheDocumentDestroysFrameAndViewBeforeTheDocument) {
  ClearLog();
  doc_->OnCloseDocument();
  EXPECT_EQ(Log(), (std::vector<std::string>{"view:deleted", "frame:deleted", "doc:delete-contents", "doc:deleted"}));
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
  EXPECT_TRUE(tmpl_->GetDocuments().empty());
}

}  // namespace
