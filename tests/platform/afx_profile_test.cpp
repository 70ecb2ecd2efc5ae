/*
 * Checks that the profile functions of CWinApp keep texts and numbers in an ini file named after
 * the registry key and give them back unchanged. The fixture's tests take a key from their own
 * name, while the others use fixed keys and either prepare the file by hand or look at it on disk.
 * Values written through one CWinApp are flushed before another CWinApp or a QSettings reads the
 * same file. The parsing of numbers is also tested directly, without a file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/afx/win_app.h"
#include "tests/common/test_environment.h"

namespace {

// The settings file of a registry key.
QString SettingsFile(const std::string& key) {
  // The key is used as the file name as it stands: "Hand Edited" gives "Hand Edited.ini" in the
  // user's configuration folder.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + QString::fromStdString(key) +
         ".ini";
}

// The application owns the name as malloc memory, so the old one is freed and the new one comes
// from strdup. A literal must not be stored here.
void SetProfileName(CWinApp& app, const char* profile) {
  std::free(const_cast<char*>(app.m_pszProfileName));
  app.m_pszProfileName = ::strdup(profile);
}

// The application's settings under the key, in the program's profile.
void UseProfile(CWinApp& app, const char* key) {
  // The order matters: SetRegistryKey sets the profile name itself and would overwrite the one
  // given next.
  app.SetRegistryKey(key);
  SetProfileName(app, "Vostrelle1\\Backgammon");
}

// Each test uses its own registry key, so its own settings file.
class AfxProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    // For the first test below the key is "Profile Test NamesAndTextsComeBackExactly", so no test
    // of the fixture sees another's values.
    key_ = std::string("Profile Test ") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    UseProfile(app_, key_.c_str());
  }

  QString FilePath() const { return SettingsFile(key_); }

  std::string key_;
  CWinApp app_{"Profile Test"};
};

TEST_F(AfxProfile, NamesAndTextsComeBackExactly) {
  // The rows hold what an ini file or a settings path could mistake for its own syntax: slashes,
  // backslashes, percent signs, commas, semicolons, equals signs, a leading @, outer blanks,
  // letters beyond ASCII and an empty text.
  struct Case {
    const char* section;
    const char* entry;
    const char* value;
  } cases[] = {
      {"GameSettings", "Enable piece flashing.", "1"},
      {"GameSettings", "<View Toolbar>", "0"},
      {"Sound Settings ", "BGMTrack", "3"},
      {"GameSettings", "Default network session name", "  two  blanks, a comma; and = sign  "},
      {"Paths", "Track", "..\\Sounds\\BGM01.wav"},
      {"Odd/Section%2F", "a/b%c\\d", "@Variant(not really)"},
      {"Unicode Ä", "Spieler ✓", "Müller – 東京"},
      {"GameSettings", "Empty", ""},
  };
  // All rows are written before the first is read, so two names that ended up in one place would
  // show.
  for (const Case& c : cases) EXPECT_TRUE(app_.WriteProfileString(c.section, c.entry, c.value));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.entry);
    // The default differs from every stored value, so an empty text that was stored is told from
    // an entry that is absent.
    EXPECT_STREQ(app_.GetProfileString(c.section, c.entry, "missing"), c.value);
  }
  // A fresh reader of the file sees the same.
  app_.FlushProfile();
  // This second application has read nothing yet, so its answers come from the file and not from
  // values held by app_.
  CWinApp other("Profile Test");
  UseProfile(other, key_.c_str());
  for (const Case& c : cases) EXPECT_STREQ(other.GetProfileString(c.section, c.entry, "missing"), c.value);
}

TEST_F(AfxProfile, IntegersReadWithAtoiRules) {
  struct Case {
    const char* stored;
    int want;
  } cases[] = {
      {"12abc", 12}, {"abc", 0}, {"-5", -5}, {"  +42", 42}, {"", 0}, {"4294967295", -1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(app_.WriteProfileString("GameSettings", "Value", c.stored));
    // The default 77 must not appear: an entry without digits, even an empty one, reads as 0.
    // "4294967295" has all 32 bits set, which is -1 as an int.
    EXPECT_EQ(static_cast<int>(app_.GetProfileInt("GameSettings", "Value", 77)), c.want) << c.stored;
  }
  // Only here, with no entry stored, does the default come back.
  EXPECT_EQ(static_cast<int>(app_.GetProfileInt("GameSettings", "Missing", -1)), -1);
  ASSERT_TRUE(app_.WriteProfileInt("IDS_REG_WINDOW_SETTINGS", "WPSizeIndex", -1));
  EXPECT_EQ(static_cast<int>(app_.GetProfileInt("IDS_REG_WINDOW_SETTINGS", "WPSizeIndex", 5)), -1);
  ASSERT_TRUE(app_.WriteProfileInt("IDS_REG_WINDOW_SETTINGS", "Top", 123456));
  EXPECT_EQ(app_.GetProfileInt("IDS_REG_WINDOW_SETTINGS", "Top", 0), 123456u);
  // Integers are stored as decimal text, so the same entry can be read as a string.
  EXPECT_STREQ(app_.GetProfileString("IDS_REG_WINDOW_SETTINGS", "Top"), "123456");
}

TEST_F(AfxProfile, TheGameProfileIsNestedInTheFamilyProfile) {
  ASSERT_TRUE(app_.WriteProfileString("GameSettings", "FreeGame", "0"));
  // Same file, shorter profile: from here on the application works one level above the game's
  // settings.
  SetProfileName(app_, "Vostrelle1");
  ASSERT_TRUE(app_.WriteProfileInt("Sound Settings ", "StoneVol", -20));
  // The entry exists only in the nested profile, and a lookup from the parent does not search
  // downwards.
  EXPECT_EQ(app_.GetProfileString("GameSettings", "FreeGame", "none"), "none");

  app_.FlushProfile();
  // Read with QSettings alone to see the real layout: the backslash in the profile name has become
  // a level of its own.
  QSettings file(FilePath(), QSettings::IniFormat);
  EXPECT_EQ(file.value("Vostrelle1/Backgammon/GameSettings/FreeGame").toString(), "0");
  EXPECT_EQ(file.value("Vostrelle1/Sound Settings /StoneVol").toString(), "-20");
  EXPECT_TRUE(file.childGroups().contains("Vostrelle1"));
  // One top-level group means that the nested profile was not written beside its parent.
  EXPECT_EQ(file.childGroups().size(), 1);
}

TEST_F(AfxProfile, NullValueRemovesAnEntryAndNullEntryASection) {
  ASSERT_TRUE(app_.WriteProfileString("Recent File List", "File1", "a.vbackgammon"));
  ASSERT_TRUE(app_.WriteProfileString("Recent File List", "File2", "b.vbackgammon"));
  ASSERT_TRUE(app_.WriteProfileString("Other", "Keep", "yes"));
  // A null value removes this entry only; File2 in the same section has to stay.
  ASSERT_TRUE(app_.WriteProfileString("Recent File List", "File1", nullptr));
  EXPECT_EQ(app_.GetProfileString("Recent File List", "File1", "gone"), "gone");
  EXPECT_EQ(app_.GetProfileString("Recent File List", "File2", "gone"), "b.vbackgammon");
  // A null entry name takes the whole section with it, here the remaining File2, but not the
  // section "Other".
  ASSERT_TRUE(app_.WriteProfileString("Recent File List", nullptr, nullptr));
  EXPECT_EQ(app_.GetProfileString("Recent File List", "File2", "gone"), "gone");
  EXPECT_EQ(app_.GetProfileString("Other", "Keep", "gone"), "yes");
}

TEST(AfxProfileFile, LivesUnderTheTestsConfigHome) {
  CWinApp app("Profile Test");
  app.SetRegistryKey("Quessel Software");
  ASSERT_TRUE(app.WriteProfileInt("Section", "Entry", 1));
  app.FlushProfile();
  const char* home = std::getenv("XDG_CONFIG_HOME");
  // Checked before use, since getenv returns null for an unset variable and the path below is
  // built from it.
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(QFile::exists(QString::fromUtf8(home) + "/Quessel Software.ini"));
  // SetRegistryKey makes the application's name the profile.
  EXPECT_STREQ(app.m_pszProfileName, "Profile Test");
}

}  // namespace

namespace {

// A number beyond the 32-bit range reads as its end, never as a wrapped value.
TEST(AfxProfileNumbers, AnIntegerSaturatesAtTheEndsOfItsRange) {
  // From 2147483648 to 4294967295 the 32 bits are kept and read as negative ints, so 2147483648
  // gives INT_MIN. Anything larger stays at all bits set, -1, and anything below -2147483648 stays
  // at INT_MIN. 18446744073709551616 is 2 to the 64th: its low 32 bits are zero, so wrapping would
  // give 0.
  struct Case {
    const char* text;
    int want;
  } cases[] = {
      {"2147483647", 2147483647},
      {"2147483648", static_cast<int>(0x80000000u)},
      {"4294967295", -1},
      {"4294967296", -1},
      {"9223372036854775807", -1},
      {"9223372036854775808", -1},
      {"18446744073709551615", -1},
      {"18446744073709551616", -1},
      {"36893488147419103232", -1},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"-9223372036854775809", INT_MIN},
      {"-18446744073709551616", INT_MIN},
      {"  -7 and more", -7},
  };
  for (const Case& c : cases) EXPECT_EQ(AfxParseInt(c.text), c.want) << c.text;
}

TEST(AfxProfileFile, AFlagStoredAsAHugeNumberReadsAsOn) {
  // In the file %20 stands for the blank in the entry's name and the backslash parts section from
  // entry.
  ASSERT_TRUE(testenv::WriteSettingsFile(
      "Huge Number", "[Backgammon]\nGameSettings\\Play%20clockwise=18446744073709551616\n"));
  CWinApp app("Backgammon");
  // No other profile name is set, so the profile is the application's name, which matches the
  // group [Backgammon].
  app.SetRegistryKey("Huge Number");
  // Wrapped to 32 bits the number would be 0 and the flag would read as off.
  EXPECT_NE(app.GetProfileInt("GameSettings", "Play clockwise", 0), 0u);
}

TEST(AfxProfileFile, AHandEditedFileIsReadAsItStands) {
  const QString path = SettingsFile("Hand Edited");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // QSettings takes an unquoted comma as a list separator. The text must still come back whole, as
  // "Anna, Bert", and the number must be read from the front of "12, 5".
  file.write("[Vostrelle1]\nBackgammon\\GameSettings\\ComputerSpeed=12, 5\n"
             "Backgammon\\GameSettings\\Default%20network%20session%20name=Anna, Bert\n");
  // Closed before the application opens the file, so that all of the text is on disk.
  file.close();
  CWinApp app("Hand Edited");
  UseProfile(app, "Hand Edited");
  // The default is 20, so 12 can only have come from the file.
  EXPECT_EQ(app.GetProfileInt("GameSettings", "ComputerSpeed", 20), 12u);
  EXPECT_EQ(app.GetProfileString("GameSettings", "Default network session name"), "Anna, Bert");
}

// A value the toolkit would decode as a serialised variant (the program never
// writes one) can ask for any amount of memory; such a line is dropped when
// the file is opened, and everything else in the file is read and kept.
TEST(AfxProfileFile, ASerialisedValueIsDroppedAndTheRestKept) {
  const QString path = SettingsFile("Serialised Value");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // In x the serialised form is the whole value, in y it is the second item of a list; both lines
  // have to go. The group [Other] lies outside the program's profile and has to survive.
  file.write("[Vostrelle1]\nBackgammon\\GameSettings\\ComputerSpeed=12\n"
             "Backgammon\\GameSettings\\x=@Variant(\\0\\0\\0\\tings\\xFre7f)\n"
             "Backgammon\\GameSettings\\y=1, @Variant(\\0\\0\\0\\tings\\xFre7f)\n"
             "[Other]\nKeep=yes\n");
  file.close();
  {
    // The application lives only in this block, so it is gone before the file is read again below.
    CWinApp app("Serialised Value");
    UseProfile(app, "Serialised Value");
    EXPECT_EQ(app.GetProfileInt("GameSettings", "ComputerSpeed", 20), 12u);
    EXPECT_EQ(app.GetProfileString("GameSettings", "x", "gone"), "gone");
    EXPECT_EQ(app.GetProfileString("GameSettings", "y", "gone"), "gone");
    // A write saves the whole file, every value in it decoded.
    EXPECT_TRUE(app.WriteProfileInt("GameSettings", "AnimationSpeed", 7));
    // Brings the rewritten file to disk, where the checks after the block look for it.
    app.FlushProfile();
  }
  QSettings written(path, QSettings::IniFormat);
  EXPECT_EQ(written.value("Vostrelle1/Backgammon/GameSettings/ComputerSpeed").toString(), "12");
  EXPECT_EQ(written.value("Vostrelle1/Backgammon/GameSettings/AnimationSpeed").toString(), "7");
  // Never touched through the application, yet still there after the whole file was saved.
  EXPECT_EQ(written.value("Other/Keep").toString(), "yes");
  // The dropped entry is gone from the file too, not just hidden from the program's reads.
  EXPECT_FALSE(written.contains("Vostrelle1/Backgammon/GameSettings/x"));
}

}  // namespace
