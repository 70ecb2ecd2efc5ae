// The document's files: what it opens through the framework's flow and what
// it refuses, saves that go wrong, the extension a save puts on, and the
// offer to save a changed game before another is loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/afx/file_dialog.h"
#include "tests/app/board_play.h"
#include "tests/app/saved_files.h"
#include "tests/common/test_environment.h"

namespace {

namespace fs = std::filesystem;
using namespace viewtest;
using namespace filetest;

std::vector<std::string> Texts(const std::vector<AskedBox>& boxes) {
  std::vector<std::string> texts;
  for (const AskedBox& b : boxes) texts.push_back(b.text);
  return texts;
}

struct Damaged {
  const char* name;
  // From the good file's bytes.
  Bytes (*make)(const Bytes& good);
};

void PutWord(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

Bytes BodyPart(const Bytes& good) { return Bytes(good.begin() + kEnvelopeSize, good.end()); }
Bytes With(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

const Damaged kDamaged[] = {
    {"one_byte", [](const Bytes&) { return Bytes{0xFF}; }},
    {"envelope_cut", [](const Bytes& g) { return Bytes(g.begin(), g.begin() + 10); }},
    {"envelope_only", [](const Bytes& g) { return Bytes(g.begin(), g.begin() + kEnvelopeSize); }},
    {"tag_FFFE",
     [](const Bytes& g) {
       Bytes b = g;
       b[0] = 0xFE;
       return b;
     }},
    {"tag_0",
     [](const Bytes& g) {
       Bytes b = g;
       b[0] = b[1] = 0;
       return b;
     }},
    {"class_name_misspelt", [](const Bytes& g) { return With(Envelope("CBackGammonDoX", 1), BodyPart(g)); }},
    {"another_known_class", [](const Bytes& g) { return With(Envelope("CBackGammonView", 1), BodyPart(g)); }},
    {"name_of_64", [](const Bytes& g) { return With(Envelope(std::string(64, 'C'), 1), BodyPart(g)); }},
    {"schema_0", [](const Bytes& g) { return With(Envelope("CBackGammonDoc", 0), BodyPart(g)); }},
    {"schema_2", [](const Bytes& g) { return With(Envelope("CBackGammonDoc", 2), BodyPart(g)); }},
    {"body_one_byte_short", [](const Bytes& g) { return Bytes(g.begin(), g.end() - 1); }},
    {"body_half", [](const Bytes& g) { return Bytes(g.begin(), g.begin() + kEnvelopeSize + kBodySize / 2); }},
    {"all_FF", [](const Bytes& g) { return Bytes(g.size(), 0xFF); }},
    {"body_all_FF", [](const Bytes& g) { return With(Bytes(g.begin(), g.begin() + kEnvelopeSize), Bytes(kBodySize, 0xFF)); }},
    {"cube_of_3",
     [](const Bytes& g) {
       Bytes b = g;
       PutWord(b, kEnvelopeSize + kCubeValue, 3);
       return b;
     }},
    {"cube_owner_3",
     [](const Bytes& g) {
       Bytes b = g;
       PutWord(b, kEnvelopeSize + kCubeOwner, 3);
       return b;
     }},
};

void PrintTo(const Damaged& d, std::ostream* os) { *os << d.name; }

class DamagedFile : public ::testing::TestWithParam<Damaged> {};

// Refused with the one message, and the open game, its file's path, the
// title and the modified flag are all as they were, changed or not.
TEST_P(DamagedFile, IsRefusedAndTheOpenGameStaysAsItWas) {
  const fs::path dir = testenv::FreshDir();
  BoardViewStack s;
  HitOnTheBar(s);
  const fs::path open = dir / "open.vbackgammon";
  ASSERT_TRUE(s.doc().DoSave(open.c_str()));
  const Bytes good = FileBytes(open);
  ASSERT_EQ(good.size(), kEnvelopeSize + kBodySize);
  const fs::path bad = dir / "bad.vbackgammon";
  WriteFile(bad, GetParam().make(good));
  for (const BOOL modified : {FALSE, TRUE}) {
    SCOPED_TRACE(modified);
    s.doc().SetModifiedFlag(modified);
    const DocState before = StateOf(s.doc());
    s.asked.clear();
    s.boxAnswer = IDNO;  // the offer to save first, when the game has changed
    EXPECT_EQ(GetBackGammonApp()->OpenDocumentFile(bad.c_str()), nullptr);
    EXPECT_EQ(StateOf(s.doc()), before);
    std::vector<std::string> expected;
    if (modified) expected.push_back("Save changes to open.vbackgammon?");
    expected.push_back("Unexpected file format.");
    EXPECT_EQ(Texts(s.asked), expected);
    if (!s.asked.empty()) {
      EXPECT_EQ(s.asked.back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    }
  }
  EXPECT_EQ(FileBytes(open), good);
  // The game plays on from where it was.
  PlayTheOne(s);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

// The framework does not read an empty file: nothing is said, the game
// stays, and the document takes the file as its own.
TEST(DocumentOpen, AnEmptyFileIsNotReadAndIsTakenAsTheDocumentsFile) {
  const fs::path dir = testenv::FreshDir();
  BoardViewStack s;
  HitOnTheBar(s);
  const Bytes body = BodyOf(s.game());
  const fs::path empty = dir / "empty.vbackgammon";
  WriteFile(empty, {});
  s.doc().SetModifiedFlag(FALSE);
  EXPECT_EQ(GetBackGammonApp()->OpenDocumentFile(empty.c_str()), &s.doc());
  EXPECT_TRUE(s.asked.empty());
  EXPECT_EQ(BodyOf(s.game()), body);
  EXPECT_EQ(s.doc().GetPathName(), empty.c_str());
  EXPECT_EQ(s.doc().GetTitle(), "empty.vbackgammon");
  EXPECT_FALSE(s.doc().IsModified());
  EXPECT_EQ(FileBytes(empty).size(), 0u);
}

// A file that is not there cannot be opened: the framework says so and the
// document keeps everything.
TEST(DocumentOpen, AMissingFileLeavesTheDocumentAsItWas) {
  const fs::path dir = testenv::FreshDir();
  BoardViewStack s;
  HitOnTheBar(s);
  s.doc().SetModifiedFlag(FALSE);
  const DocState before = StateOf(s.doc());
  EXPECT_EQ(GetBackGammonApp()->OpenDocumentFile((dir / "gone.vbackgammon").c_str()), nullptr);
  EXPECT_EQ(StateOf(s.doc()), before);
  EXPECT_EQ(Texts(s.asked), std::vector<std::string>{"Failed to open document."});
}

struct RoundTrip {
  const char* name;
  void (*play)(BoardViewStack& s);
};

const RoundTrip kRoundTrips[] = {
    {"start", AtTheStart},
    {"hit_on_the_bar", HitOnTheBar},
    {"match_cube_doubled_and_owned", DoubledAndOwned},
    {"game_over", [](BoardViewStack& s) { LastCheckerOff(s); }},
    {"game_over_in_a_match", [](BoardViewStack& s) { LastCheckerOff(s, 5); }},
};

void PrintTo(const RoundTrip& r, std::ostream* os) { *os << r.name; }

class FileRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Saved, opened in a fresh program and saved again: the same bytes, the
// class record and then the body; each document takes the file it used.
TEST_P(FileRoundTrip, SaveOpenSaveGivesTheSameFile) {
  const fs::path dir = testenv::FreshDir();
  const fs::path first = dir / "first.vbackgammon";
  const fs::path second = dir / "second.vbackgammon";
  Bytes body;
  {
    BoardViewStack s;
    GetParam().play(s);
    if (HasFatalFailure()) return;
    body = BodyOf(s.game());
    s.doc().SetModifiedFlag(TRUE);
    ASSERT_TRUE(s.doc().DoSave(first.c_str()));
    EXPECT_EQ(s.doc().GetPathName(), first.c_str());
    EXPECT_EQ(s.doc().GetTitle(), "first.vbackgammon");
    EXPECT_FALSE(s.doc().IsModified());
    EXPECT_TRUE(s.asked.empty());
  }
  EXPECT_EQ(FileBytes(first), With(Envelope("CBackGammonDoc", 1), body));
  BoardViewStack t;
  t.doc().SetModifiedFlag(FALSE);
  ASSERT_EQ(GetBackGammonApp()->OpenDocumentFile(first.c_str()), &t.doc());
  EXPECT_TRUE(t.asked.empty());
  EXPECT_EQ(t.doc().GetPathName(), first.c_str());
  EXPECT_EQ(t.doc().GetTitle(), "first.vbackgammon");
  EXPECT_FALSE(t.doc().IsModified());
  EXPECT_EQ(BodyOf(t.game()), body);
  t.doc().SetModifiedFlag(TRUE);
  ASSERT_TRUE(t.doc().DoSave(second.c_str()));
  EXPECT_EQ(FileBytes(second), FileBytes(first));
  EXPECT_EQ(t.doc().GetTitle(), "second.vbackgammon");
  EXPECT_FALSE(t.doc().IsModified());
}

INSTANTIATE_TEST_SUITE_P(Games, FileRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that cannot be made: the failure is said, the file the document
// had is byte for byte as it was, nothing in the folder goes or stays
// behind, and the document keeps its file, title and changes.
class FailedSave : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testenv::FreshDir();
    HitOnTheBar(s);
    old = dir / "old.vbackgammon";
    ASSERT_TRUE(s.doc().DoSave(old.c_str()));
    oldBytes = FileBytes(old);
    PlayTheOne(s);
    ASSERT_TRUE(s.doc().IsModified());
  }
  void TearDown() override { CFileDialog::SetAnswer(nullptr); }

  void ExpectRefused(const fs::path& folder, const std::vector<std::string>& listing) {
    EXPECT_EQ(Texts(s.asked), std::vector<std::string>{"Failed to save document."});
    EXPECT_EQ(FileBytes(old), oldBytes);
    EXPECT_EQ(Listing(folder), listing);
    EXPECT_EQ(s.doc().GetPathName(), old.c_str());
    EXPECT_EQ(s.doc().GetTitle(), old.filename().string());
    EXPECT_TRUE(s.doc().IsModified());
  }

  BoardViewStack s;
  fs::path dir;
  fs::path old;
  Bytes oldBytes;
};

TEST_F(FailedSave, IntoAFolderWithoutWritePermission) {
  const fs::path locked = dir / "locked";
  fs::create_directory(locked);
  const fs::path kept = locked / "kept.vbackgammon";
  ASSERT_TRUE(s.doc().DoSave(kept.c_str()));
  old = kept;
  oldBytes = FileBytes(kept);
  s.game().TakeBack();  // a change after that save: the game differs from the file
  ASSERT_NE(BodyOf(s.game()), BodyPart(oldBytes));
  s.doc().SetModifiedFlag(TRUE);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  if (PermissionsIgnored(locked)) {
    fs::permissions(locked, fs::perms::owner_all);
    GTEST_SKIP() << "permissions are not enforced for this user";
  }
  s.asked.clear();
  // Save finds the file writable and saves under its name.
  s.frame().SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
  fs::permissions(locked, fs::perms::owner_all);
  ExpectRefused(locked, {"kept.vbackgammon"});
}

TEST_F(FailedSave, UnderANameThatCannotBeCreated) {
  fs::create_directory(dir / "folder.vbackgammon");
  const std::vector<std::string> listing = Listing(dir);
  for (const fs::path& target : {dir / "missing" / "x.vbackgammon", dir / "folder.vbackgammon"}) {
    SCOPED_TRACE(target);
    s.asked.clear();
    EXPECT_FALSE(s.doc().DoSave(target.c_str()));
    ExpectRefused(dir, listing);
    // The same name chosen in the prompt: nothing of that name is deleted.
    s.asked.clear();
    CFileDialog::SetAnswer([&target](CFileDialog& d) {
      d.SetChosenPath(target.c_str());
      return IDOK;
    });
    EXPECT_FALSE(s.doc().DoSave(nullptr));
    ExpectRefused(dir, listing);
    EXPECT_TRUE(fs::is_directory(dir / "folder.vbackgammon"));
  }
}

// The extension goes on unless the name ends with it exactly, for a name
// given and for one chosen in the program's prompt.
TEST(DocumentSave, TheExtensionIsPutOnUnlessTheNameEndsWithItExactly) {
  const struct {
    const char* name;
    const char* saved;
  } cases[] = {
      {"game", "game.vbackgammon"},
      {"game.vbackgammon", "game.vbackgammon"},
      {"game.VBACKGAMMON", "game.VBACKGAMMON.vbackgammon"},
      {"game.", "game..vbackgammon"},
      {"game.sav", "game.sav.vbackgammon"},
      // The rule looks at the whole path, which is longer than the extension.
      {".vbackgammon", ".vbackgammon"},
  };
  for (const bool prompted : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (prompted ? " (prompted)" : ""));
      const fs::path dir = testenv::FreshDir();
      BoardViewStack s;
      HitOnTheBar(s);
      const std::string chosen = (dir / c.name).string();
      std::vector<std::string> prompts;
      CFileDialog::SetAnswer([&](CFileDialog& d) {
        prompts.push_back(std::string(d.m_ofn.lpstrTitle) + "|" + d.m_ofn.lpstrFile);
        d.SetChosenPath(chosen.c_str());
        return IDOK;
      });
      EXPECT_TRUE(s.doc().DoSave(prompted ? nullptr : chosen.c_str()));
      CFileDialog::SetAnswer(nullptr);
      EXPECT_EQ(Listing(dir), std::vector<std::string>{c.saved});
      EXPECT_EQ(s.doc().GetPathName(), (dir / c.saved).c_str());
      EXPECT_EQ(s.doc().GetTitle(), c.saved);
      // The prompt proposes the title: "Untitled" for a game never saved.
      EXPECT_EQ(prompts, prompted ? std::vector<std::string>{"Save As|Untitled"} : std::vector<std::string>{});
    }
  }
}

TEST(DocumentSave, SaveAsProposesTheTitleWithoutItsExtensionAndACancelWritesNothing) {
  const fs::path dir = testenv::FreshDir();
  BoardViewStack s;
  HitOnTheBar(s);
  ASSERT_TRUE(s.doc().DoSave((dir / "mine").c_str()));
  const Bytes saved = FileBytes(dir / "mine.vbackgammon");
  PlayTheOne(s);
  std::vector<std::string> shown;
  CFileDialog::SetAnswer([&](CFileDialog& d) {
    shown.push_back(d.m_ofn.lpstrFile);
    return IDCANCEL;
  });
  s.frame().SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
  CFileDialog::SetAnswer(nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"mine"});
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"mine.vbackgammon"});
  EXPECT_EQ(FileBytes(dir / "mine.vbackgammon"), saved);
  EXPECT_TRUE(s.doc().IsModified());
  EXPECT_TRUE(s.asked.empty());
}

// Save writes under the document's file while it is there and may be
// written; a file gone or read-only asks for a name first.
TEST(DocumentSave, SaveUsesTheFileOnlyWhileItIsThereAndWritable) {
  const struct {
    const char* name;
    void (*spoil)(const fs::path& file);
    bool prompts;
  } cases[] = {
      {"writable", [](const fs::path&) {}, false},
      {"gone", [](const fs::path& f) { fs::remove(f); }, true},
      {"read-only", [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::group_read); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = testenv::FreshDir();
    BoardViewStack s;
    HitOnTheBar(s);
    const fs::path file = dir / "mine.vbackgammon";
    ASSERT_TRUE(s.doc().DoSave(file.c_str()));
    const Bytes before = FileBytes(file);
    PlayTheOne(s);
    c.spoil(file);
    int prompts = 0;
    CFileDialog::SetAnswer([&prompts](CFileDialog&) {
      ++prompts;
      return IDCANCEL;
    });
    s.frame().SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    CFileDialog::SetAnswer(nullptr);
    EXPECT_EQ(prompts, c.prompts ? 1 : 0);
    if (c.prompts) {
      EXPECT_TRUE(s.doc().IsModified());
      // Nothing written: a file gone stays gone.
      EXPECT_EQ(FileBytes(file), fs::exists(file) ? before : Bytes{});
    } else {
      EXPECT_FALSE(s.doc().IsModified());
      EXPECT_EQ(FileBytes(file), With(Envelope("CBackGammonDoc", 1), BodyOf(s.game())));
    }
    std::error_code ignored;
    fs::permissions(file, fs::perms::owner_all, ignored);
  }
}

// A save while a checker is in the hand (offered at the quit, say) puts it
// back first: the file holds all thirty checkers and loads.
TEST(DocumentSave, ACarriedCheckerIsPutBackBeforeTheSave) {
  const fs::path dir = testenv::FreshDir();
  const fs::path file = dir / "carried.vbackgammon";
  {
    BoardViewStack s;
    HitOnTheBar(s);
    Press(s, PointOf(s, 1, 20));
    ASSERT_TRUE(s.game().IsCarrying());
    ASSERT_TRUE(s.doc().DoSave(file.c_str()));
    EXPECT_FALSE(s.game().IsCarrying());
    EXPECT_EQ(s.CheckersOf(1), 15);
  }
  BoardViewStack t;
  ASSERT_EQ(GetBackGammonApp()->OpenDocumentFile(file.c_str()), &t.doc());
  EXPECT_EQ(t.CheckersOf(1), 15);
  EXPECT_EQ(t.CheckersOf(2), 15);
  // The 1 is still to play, from where the checker was.
  PlayTheOne(t);
}

// Loading another file while the game has changed: Yes saves it under its
// file first, No drops the changes, Cancel keeps everything and loads nothing.
TEST(DocumentOpen, AChangedGameIsOfferedForSavingFirst) {
  const struct {
    const char* name;
    int answer;
    bool loads;
    bool saves;
  } cases[] = {
      {"yes", IDYES, true, true},
      {"no", IDNO, true, false},
      {"cancel", IDCANCEL, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = testenv::FreshDir();
    BoardViewStack s;
    const fs::path other = dir / "other.vbackgammon";
    AtTheStart(s);
    ASSERT_TRUE(s.doc().DoSave(other.c_str()));
    const Bytes otherBytes = FileBytes(other);
    const fs::path current = dir / "current.vbackgammon";
    HitOnTheBar(s);
    ASSERT_TRUE(s.doc().DoSave(current.c_str()));
    const Bytes currentBytes = FileBytes(current);
    PlayTheOne(s);
    ASSERT_TRUE(s.doc().IsModified());
    const DocState before = StateOf(s.doc());
    s.boxAnswer = c.answer;
    s.asked.clear();
    CDocument* opened = GetBackGammonApp()->OpenDocumentFile(other.c_str());
    ASSERT_EQ(s.asked.size(), 1u);
    EXPECT_EQ(s.asked[0].text, "Save changes to current.vbackgammon?");
    EXPECT_EQ(s.asked[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(FileBytes(current), c.saves ? With(Envelope("CBackGammonDoc", 1), before.body) : currentBytes);
    EXPECT_EQ(FileBytes(other), otherBytes);
    if (c.loads) {
      EXPECT_EQ(opened, &s.doc());
      EXPECT_EQ(s.doc().GetPathName(), other.c_str());
      EXPECT_EQ(BodyOf(s.game()), BodyPart(otherBytes));
      EXPECT_FALSE(s.doc().IsModified());
    } else {
      EXPECT_EQ(opened, nullptr);
      EXPECT_EQ(StateOf(s.doc()), before);
    }
  }
}

// A game never saved: Yes asks for a name; a cancelled prompt stops the load.
TEST(DocumentOpen, YesForAGameNeverSavedAsksForItsName) {
  const fs::path dir = testenv::FreshDir();
  const fs::path other = dir / "other.vbackgammon";
  {
    BoardViewStack s;
    AtTheStart(s);
    ASSERT_TRUE(s.doc().DoSave(other.c_str()));
  }
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named);
    BoardViewStack s;
    HitOnTheBar(s);
    ASSERT_TRUE(s.doc().IsModified());
    const DocState before = StateOf(s.doc());
    const fs::path chosen = dir / "named.vbackgammon";
    int prompts = 0;
    CFileDialog::SetAnswer([&](CFileDialog& d) {
      ++prompts;
      if (!named) return IDCANCEL;
      d.SetChosenPath(chosen.c_str());
      return IDOK;
    });
    s.boxAnswer = IDYES;
    CDocument* opened = GetBackGammonApp()->OpenDocumentFile(other.c_str());
    CFileDialog::SetAnswer(nullptr);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(Texts(s.asked), std::vector<std::string>{"Save changes to Untitled?"});
    if (named) {
      EXPECT_EQ(opened, &s.doc());
      EXPECT_EQ(FileBytes(chosen), With(Envelope("CBackGammonDoc", 1), before.body));
      EXPECT_EQ(s.doc().GetPathName(), other.c_str());
    } else {
      EXPECT_EQ(opened, nullptr);
      EXPECT_EQ(StateOf(s.doc()), before);
      EXPECT_FALSE(fs::exists(chosen));
    }
  }
}

}  // namespace
