/*
 * Saves and opens real files in a fresh directory through CTestDoc and checks bytes, path, title,
 * modified flag and messages. The fixture replaces both the message box and the file prompt with
 * callbacks: answer_ and chosen_ decide the replies, while boxes_, types_, prompts_ and
 * promptedWith_ record what was asked. Table-driven tests share this state, so they reset the
 * parts they count before each case. Failures inside Serialize are provoked through m_onSerialize,
 * which CTestDoc::Serialize runs before it reads or writes anything of its own.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/wnd/message_box.h"
#include "tests/common/test_environment.h"
#include "tests/platform/afx_fixtures.h"

namespace {

using Bytes = std::string;

Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What CTestDoc writes: its class record (schema 1), the text's length, the text.
Bytes Saved(const std::string& text) {
  Bytes out = std::string("\xFF\xFF\x01\x00\x08\x00", 6) + "CTestDoc";
  const auto n = static_cast<std::uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
  return out + text;
}

class AfxDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    afxtest::RegisterResources();
    afxtest::ClearLog();
    // doc_ is a member, so the framework must not delete it when it closes.
    doc_.m_bAutoDelete = FALSE;
    wnd::SetMessageBoxAnswer([this](HWND, LPCSTR text, LPCSTR, UINT type) {
      boxes_.push_back(text);
      types_.push_back(type);
      return answer_;
    });
    // Notes the proposed name before anything is chosen. An empty chosen_ cancels the prompt;
    // otherwise its value becomes the result.
    CFileDialog::SetAnswer([this](CFileDialog& dlg) {
      ++prompts_;
      promptedWith_ = dlg.GetPathName().str();
      if (chosen_.empty()) return IDCANCEL;
      dlg.SetChosenPath(chosen_.c_str());
      return IDOK;
    });
  }
  // Both callbacks hold this and are stored outside the fixture, so they must go before it is
  // destroyed.
  void TearDown() override {
    wnd::SetMessageBoxAnswer(nullptr);
    CFileDialog::SetAnswer(nullptr);
  }

  std::filesystem::path dir_ = testenv::FreshDir();
  CTestApp app_;
  CTestDoc doc_;
  std::vector<std::string> boxes_;
  std::vector<UINT> types_;
  int answer_ = IDNO;
  int prompts_ = 0;
  std::string promptedWith_;
  std::string chosen_;
};

// SaveModified returns TRUE when the caller may go on: nothing changed, the user said No, or the
// save worked. Cancelling either the question or the file prompt returns FALSE and leaves the
// document modified. With Yes and a writable path there is no prompt, so the last case rewrites
// game.tgame directly.
TEST_F(AfxDocument, SaveModifiedAsksOnlyForAChangedDocumentAndFollowsTheAnswer) {
  const auto path = dir_ / "game.tgame";
  WriteAll(path, Saved("old"));
  struct Case {
    BOOL modified;
    const char* pathName;  // null: never saved
    int answer;
    std::string chosen;    // the file prompt's answer; empty cancels it
    BOOL result;
    const char* asked;     // null: no question
    int prompts;
    const char* savedTo;   // the file written, or null
  } cases[] = {
      {FALSE, nullptr, IDYES, "", TRUE, nullptr, 0, nullptr},
      {TRUE, nullptr, IDNO, "", TRUE, "Save changes to Untitled?", 0, nullptr},
      {TRUE, nullptr, IDCANCEL, "", FALSE, "Save changes to Untitled?", 0, nullptr},
      {TRUE, nullptr, IDYES, "", FALSE, "Save changes to Untitled?", 1, nullptr},  // the prompt cancelled
      {TRUE, nullptr, IDYES, (dir_ / "new.tgame").string(), TRUE, "Save changes to Untitled?", 1, "new.tgame"},
      {TRUE, path.c_str(), IDYES, "", TRUE, "Save changes to game.tgame?", 0, "game.tgame"},
  };
  for (const Case& c : cases) {
    CTestDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.SetTitle("Untitled");
    if (c.pathName != nullptr) doc.SetPathName(c.pathName, FALSE);
    doc.m_text = "changed";
    doc.SetModifiedFlag(c.modified);
    boxes_.clear();
    prompts_ = 0;
    answer_ = c.answer;
    chosen_ = c.chosen;
    // Restores the starting files, since an earlier case may have written either of them.
    WriteAll(path, Saved("old"));
    std::filesystem::remove(dir_ / "new.tgame");
    EXPECT_EQ(doc.SaveModified(), c.result) << c.asked;
    EXPECT_EQ(prompts_, c.prompts) << c.asked;
    if (c.asked == nullptr) {
      EXPECT_TRUE(boxes_.empty());
    } else {
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_EQ(boxes_[0], c.asked);
      // types_ is not cleared per case, so its last entry is the one that belongs to this
      // question.
      EXPECT_EQ(types_.back(), MB_YESNOCANCEL | MB_ICONQUESTION);
    }
    if (c.savedTo != nullptr) {
      EXPECT_EQ(ReadAll(dir_ / c.savedTo), Saved("changed")) << c.savedTo;
      EXPECT_FALSE(doc.IsModified());
      EXPECT_EQ(doc.GetTitle(), c.savedTo);
    } else {
      EXPECT_EQ(ReadAll(path), Saved("old"));
      EXPECT_EQ(doc.IsModified(), c.modified);
    }
  }
}

TEST_F(AfxDocument, SaveAsksForANameUnlessThePathNamesAFileThatCanBeWritten) {
  const auto existing = dir_ / "there.tgame";
  const auto readOnly = dir_ / "locked.tgame";
  WriteAll(existing, "x");
  WriteAll(readOnly, "x");
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
  struct Case {
    std::filesystem::path path;  // empty: never saved
    bool prompts;
  } cases[] = {
      {{}, true},
      {dir_ / "vanished.tgame", true},
      {readOnly, true},
      {existing, false},
  };
  for (const Case& c : cases) {
    prompts_ = 0;
    chosen_.clear();  // a prompt is cancelled
    // The field is set directly to try the path alone; SetPathName would also change the title.
    doc_.m_strPathName = c.path.string();
    doc_.DoFileSave();
    EXPECT_EQ(prompts_, c.prompts ? 1 : 0) << c.path;
  }
  // doc_ gets no text in this test; "saved text" is what a CTestDoc starts with.
  EXPECT_EQ(ReadAll(existing), Saved("saved text"));
  EXPECT_EQ(ReadAll(readOnly), "x");
}

TEST_F(AfxDocument, AFailedSaveLeavesTheOldFileAsItWasAndSaysSo) {
  const auto path = dir_ / "game.tgame";
  // Far longer than anything the faults write, so an old file that was opened and overwritten in
  // place would show up as different.
  const Bytes old = Saved("the game before") + std::string(5000, 'z');
  struct Case {
    const char* why;
    std::function<void(CArchive&)> fault;
  } cases[] = {
      {"the disk fills half-way",
       [](CArchive& ar) {
         ar << static_cast<DWORD>(1);
         throw CFileException(CFileException::diskFull);
       }},
      {"the document cannot write itself",
       [](CArchive& ar) {
         ar.Write("partial", 7);
         throw CArchiveException(CArchiveException::genericException);
       }},
  };
  for (const Case& c : cases) {
    WriteAll(path, old);
    boxes_.clear();
    doc_.SetModifiedFlag(TRUE);
    doc_.m_onSerialize = c.fault;
    EXPECT_FALSE(doc_.OnSaveDocument(path.c_str())) << c.why;
    EXPECT_EQ(ReadAll(path), old) << c.why;
    EXPECT_EQ(boxes_, std::vector<std::string>{"Failed to save document."}) << c.why;
    // The flag must survive, or the next close would drop the changes without asking.
    EXPECT_TRUE(doc_.IsModified()) << c.why;
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1)
        << c.why;
  }
  // A name that cannot be created, and a folder in the file's place.
  doc_.m_onSerialize = nullptr;
  std::filesystem::create_directory(dir_ / "folder.tgame");
  // The first name fails because its folder does not exist, the second because a directory cannot
  // be replaced by a file.
  for (const auto& bad : {dir_ / "missing" / "game.tgame", dir_ / "folder.tgame"}) {
    boxes_.clear();
    EXPECT_FALSE(doc_.OnSaveDocument(bad.c_str())) << bad;
    EXPECT_EQ(boxes_, std::vector<std::string>{"Failed to save document."}) << bad;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder.tgame"));
}

TEST_F(AfxDocument, ASaveReplacesTheFileWholeAndTakesTheName) {
  const auto path = dir_ / "game.tgame";
  // The new file is 23 bytes (6 + 8 + 4 + 5), so these 100000 old bytes would leave a tail if the
  // save wrote over them without replacing the file.
  WriteAll(path, std::string(100000, 'o'));
  doc_.m_text = "short";
  doc_.SetModifiedFlag(TRUE);
  ASSERT_TRUE(doc_.DoSave(path.c_str()));
  EXPECT_EQ(ReadAll(path), Saved("short"));
  EXPECT_FALSE(doc_.IsModified());
  EXPECT_EQ(doc_.GetPathName(), path.string());
  EXPECT_EQ(doc_.GetTitle(), "game.tgame");
}

// The message depends on the kind of failure: data that ends early, names another class or has a
// bad index gives "Unexpected file format.", while file errors, generic archive errors and
// bad_alloc give "Failed to open document." An empty file counts as opened without calling
// Serialize, and the text stays "before" because CTestDoc::DeleteContents does not clear it. The
// cuts are exact: 10 bytes stop four letters into the class name, and 20 bytes stop after two of
// the 13 text bytes that follow the 18-byte header.
TEST_F(AfxDocument, OpeningReadsWhileModifiedAndLeavesTheDocumentCleanOrAsItWas) {
  const auto path = dir_ / "in.tgame";
  struct Case {
    const char* why;
    Bytes bytes;          // the file; empty with missing set: no file at all
    bool missing;
    std::function<void(CArchive&)> fault;
    BOOL opened;
    const char* message;  // null: none
    int serialized;
    std::string text;     // the document's text after
  } cases[] = {
      {"a saved document", Saved("from the file"), false, nullptr, TRUE, nullptr, 1, "from the file"},
      {"an empty file is not read", "", false, nullptr, TRUE, nullptr, 0, "before"},
      {"no such file", "", true, nullptr, FALSE, "Failed to open document.", 0, "before"},
      {"a file that ends in its class record", Saved("x").substr(0, 10), false, nullptr, FALSE,
       "Unexpected file format.", 1, "before"},
      {"a file that ends in its body", Saved("from the file").substr(0, 20), false, nullptr, FALSE,
       "Unexpected file format.", 1, "before"},
      {"another class", std::string("\xFF\xFF\x01\x00\x08\x00", 6) + "COtherDc" + "\0\0\0\0", false, nullptr,
       FALSE, "Unexpected file format.", 1, "before"},
      {"a bad index", std::string("\x05\x80", 2), false, nullptr, FALSE, "Unexpected file format.", 1, "before"},
      {"a read error", Saved("x"), false, [](CArchive&) { throw CFileException(CFileException::hardIO); }, FALSE,
       "Failed to open document.", 1, "before"},
      {"a generic archive error", Saved("x"), false,
       [](CArchive&) { throw CArchiveException(CArchiveException::genericException); }, FALSE,
       "Failed to open document.", 1, "before"},
      {"a size no memory holds", Saved("x"), false, [](CArchive&) { throw std::bad_alloc(); }, FALSE,
       "Failed to open document.", 1, "before"},
  };
  for (const Case& c : cases) {
    for (const BOOL wasModified : {FALSE, TRUE}) {
      // Removed first so that the missing-file case does not find the previous case's file.
      std::filesystem::remove(path);
      if (!c.missing) WriteAll(path, c.bytes);
      CTestDoc doc;
      doc.m_bAutoDelete = FALSE;
      doc.SetPathName((dir_ / "before.tgame").c_str(), FALSE);
      doc.m_text = "before";
      doc.SetModifiedFlag(wasModified);
      doc.m_onSerialize = c.fault;
      boxes_.clear();
      EXPECT_EQ(doc.OnOpenDocument(path.c_str()), c.opened) << c.why;
      EXPECT_EQ(doc.m_nSerializeCalls, c.serialized) << c.why;
      // With wasModified FALSE this shows that OnOpenDocument itself sets the flag before
      // Serialize.
      if (c.serialized > 0) EXPECT_TRUE(doc.m_bModifiedWhileSerializing) << c.why;
      // Success clears the flag; failure puts back the value from before the call.
      EXPECT_EQ(doc.IsModified(), c.opened ? FALSE : wasModified) << c.why;
      if (!c.opened) EXPECT_EQ(doc.m_text, c.text) << c.why;
      if (c.opened) EXPECT_EQ(doc.m_text, c.text) << c.why;
      EXPECT_EQ(boxes_, c.message != nullptr ? std::vector<std::string>{c.message} : std::vector<std::string>{})
          << c.why;
      // The path is the template's business; opening alone leaves it.
      EXPECT_EQ(doc.GetTitle(), "before.tgame") << c.why;
    }
  }
}

TEST_F(AfxDocument, ANewDocumentIsEmptyWithoutPathAndClean) {
  doc_.SetPathName((dir_ / "a.tgame").c_str(), FALSE);
  doc_.SetModifiedFlag(TRUE);
  afxtest::ClearLog();
  EXPECT_TRUE(doc_.OnNewDocument());
  EXPECT_TRUE(doc_.GetPathName().IsEmpty());
  EXPECT_FALSE(doc_.IsModified());
  EXPECT_EQ(afxtest::Log(), std::vector<std::string>{"doc:delete-contents"});
}

TEST_F(AfxDocument, SavingUnderANewNameProposesTheTitleAndPutsTheFileFirstInTheRecentList) {
  // Must come before the save so that there is a list of up to four names to receive the path.
  app_.LoadStdProfileSettings(4);
  doc_.SetTitle("Untitled");
  chosen_ = (dir_ / "named.tgame").string();
  // A null name makes DoSave prompt, and without a path the title is what it proposes.
  ASSERT_TRUE(doc_.DoSave(nullptr));
  EXPECT_EQ(promptedWith_, "Untitled");
  EXPECT_EQ(doc_.GetPathName(), chosen_);
  ASSERT_FALSE(app_.GetRecentFiles().empty());
  EXPECT_EQ(app_.GetRecentFiles().front(), chosen_);
}

}  // namespace
