/*
 * Passes each argument to ParseParam, which gathers switches and the first file name in the
 * CCommandLineInfo.
 */
#include "platform/afx/command_line.h"

namespace {

bool IsKnownSwitch(const CString& name) {
  return name.CompareNoCase("Embedding") == 0 || name.CompareNoCase("Automation") == 0;
}

}  // namespace

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
  const CString param(pszParam);
  if (bFlag) {
    if (param.CompareNoCase("Embedding") == 0) {
      m_bShowSplash = FALSE;
      m_bRunEmbedded = TRUE;
    } else if (param.CompareNoCase("Automation") == 0) {
      m_bShowSplash = FALSE;
      m_bRunAutomated = TRUE;
    }
  } else if (m_strFileName.IsEmpty()) {
    m_strFileName = param;
  }
  // Settled on the last argument, so a file name followed by switches still opens. A command other
  // than FileNew is kept.
  if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
}

void AfxParseCommandLine(const std::vector<CString>& args, CCommandLineInfo& rCmdInfo) {
  for (size_t i = 0; i < args.size(); ++i) {
    const CString& arg = args[i];
    const BOOL last = i + 1 == args.size() ? TRUE : FALSE;
    const char first = arg.GetAt(0);
    // "/Embedding" arrives as the flag "Embedding", while "/home/a.sav" stays a file name with its
    // slash.
    const BOOL flag = first == '-' || (first == '/' && IsKnownSwitch(arg.Mid(1)));
    rCmdInfo.ParseParam(flag ? arg.GetString() + 1 : arg.GetString(), flag, last);
  }
}
