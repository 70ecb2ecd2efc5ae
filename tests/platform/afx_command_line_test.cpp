/*
 * Runs argument lists through AfxParseCommandLine and checks the flags, shell command and file
 * name it leaves in CCommandLineInfo.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/afx/command_line.h"

namespace {

// A leading dash marks a switch, and unknown switches are skipped. A leading slash marks one only
// if the whole word is Embedding or Automation, in whatever letter case; otherwise it starts a
// path. So /p becomes the file name, and the g.vb after it is ignored because a file has already
// been taken.
TEST(AfxCommandLine, SwitchesFileNamesAndTheFirstFileWins) {
  struct Case {
    std::vector<CString> args;
    BOOL splash;
    BOOL embedded;
    BOOL automated;
    int command;
    const char* file;
  } cases[] = {
      {{}, TRUE, FALSE, FALSE, CCommandLineInfo::FileNew, ""},
      {{"game.vb"}, TRUE, FALSE, FALSE, CCommandLineInfo::FileOpen, "game.vb"},
      {{"/home/me/game.vb"}, TRUE, FALSE, FALSE, CCommandLineInfo::FileOpen, "/home/me/game.vb"},
      {{"a.vb", "b.vb"}, TRUE, FALSE, FALSE, CCommandLineInfo::FileOpen, "a.vb"},
      {{"/Embedding"}, FALSE, TRUE, FALSE, CCommandLineInfo::FileNew, ""},
      {{"-embedding"}, FALSE, TRUE, FALSE, CCommandLineInfo::FileNew, ""},
      {{"/AUTOMATION"}, FALSE, FALSE, TRUE, CCommandLineInfo::FileNew, ""},
      {{"-Automation", "x.vb"}, FALSE, FALSE, TRUE, CCommandLineInfo::FileOpen, "x.vb"},
      {{"-Embeddings"}, TRUE, FALSE, FALSE, CCommandLineInfo::FileNew, ""},  // a switch, not that one
      {{"/Embeddings"}, TRUE, FALSE, FALSE, CCommandLineInfo::FileOpen, "/Embeddings"},  // a path
      {{"-x", "-", "g.vb"}, TRUE, FALSE, FALSE, CCommandLineInfo::FileOpen, "g.vb"},
      {{"/p", "g.vb"}, TRUE, FALSE, FALSE, CCommandLineInfo::FileOpen, "/p"},
  };
  for (const Case& c : cases) {
    // Made afresh for each row: a file name kept from an earlier row would win over the next one.
    CCommandLineInfo info;
    AfxParseCommandLine(c.args, info);
    const std::string first = c.args.empty() ? "(none)" : c.args[0].str();
    EXPECT_EQ(info.m_bShowSplash, c.splash) << first;
    EXPECT_EQ(info.m_bRunEmbedded, c.embedded) << first;
    EXPECT_EQ(info.m_bRunAutomated, c.automated) << first;
    EXPECT_EQ(info.m_nShellCommand, c.command) << first;
    EXPECT_EQ(info.m_strFileName, c.file) << first;
  }
}

}  // namespace
