/*
 * Pins down the edge cases of CString: clamped substrings, searches, formatting and loading from
 * the string table.
 */
#include <gtest/gtest.h>

#include "platform/afx/cstring.h"
#include "platform/core/string_table.h"

namespace {

// The text has 16 characters. Mid(14, 10) is cut to the two that remain, a negative start counts
// as 0 without shortening the count, so Mid(-2, 4) gives four characters, and a negative count
// gives an empty string.
TEST(AfxCString, SubstringsClampAsTheFrameworkDoes) {
  const CString s("game.vbackgammon");
  struct Case {
    CString got;
    const char* want;
  } cases[] = {
      {s.Mid(4), ".vbackgammon"}, {s.Mid(4, 3), ".vb"},   {s.Mid(-2, 4), "game"},
      {s.Mid(14, 10), "on"},      {s.Mid(16), ""},        {s.Mid(40, 2), ""},
      {s.Mid(2, -1), ""},         {s.Left(4), "game"},    {s.Left(99), "game.vbackgammon"},
      {s.Left(-1), ""},           {s.Right(12), ".vbackgammon"}, {s.Right(99), "game.vbackgammon"},
      {s.Right(0), ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.got, c.want);
}

TEST(AfxCString, FindIsByteExactAndCaseSensitive) {
  const CString path("C:\\Music\\NAME=Track one.wav");
  EXPECT_EQ(path.Find("NAME="), 9);
  EXPECT_EQ(path.Find("name="), -1);
  EXPECT_EQ(path.Find('\\'), 2);
  // Starting at 3 skips the backslash at 2 and finds the next one, still counted from the start of
  // the string.
  EXPECT_EQ(path.Find('\\', 3), 8);
  EXPECT_EQ(path.Find('x', 100), -1);
  EXPECT_EQ(path.ReverseFind('\\'), 8);
  EXPECT_EQ(CString("abc").ReverseFind('\\'), -1);
  EXPECT_EQ(CString(".vbackgammon").Compare(".VBACKGAMMON") != 0, true);
  EXPECT_EQ(CString(".vbackgammon").CompareNoCase(".VBACKGAMMON"), 0);
  EXPECT_TRUE(CString("abc") == "abc");
  EXPECT_TRUE(CString("abc") != CString("abC"));
}

TEST(AfxCString, FormatAndStringTable) {
  CString s;
  s.Format("%s %s: %d", "White", "Comp.", 3);
  EXPECT_STREQ(s, "White Comp.: 3");
  EXPECT_EQ(s.GetLength(), 14);
  // Longer than any fixed first guess of a buffer.
  s.Format("%0300d", 7);
  EXPECT_EQ(s.GetLength(), 300);
  EXPECT_EQ(s.Right(2), "07");

  core::RegisterStringTable({{9001, "Target is"}});
  CString t("unchanged");
  EXPECT_TRUE(t.LoadString(9001));
  EXPECT_EQ(t, "Target is");
  CString u("before");
  // A failed load empties the string; the old text does not survive.
  EXPECT_FALSE(u.LoadString(9002));
  EXPECT_EQ(u, "");
}

}  // namespace
