#pragma once
// The command line as the framework reads it. An argument that starts with "-"
// is a switch; so is one that starts with "/" and names a switch the program
// knows ("/Embedding", "/Automation", any letter case), since on this platform
// "/..." is also how a file's full path starts. Every other argument is a file
// name, and the first one is opened.
#include <vector>

#include "platform/afx/cstring.h"
#include "platform/core/win_types.h"

class CCommandLineInfo {
 public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };

  virtual ~CCommandLineInfo() = default;
  // One argument, without its "-" or "/" when bFlag.
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  int m_nShellCommand = FileNew;
  CString m_strFileName;
};

// The arguments after the program's name, in order.
void AfxParseCommandLine(const std::vector<CString>& args, CCommandLineInfo& rCmdInfo);
