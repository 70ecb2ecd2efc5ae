#include "platform/afx/framework_strings.h"

#include <string>

CString AfxFrameworkString(UINT nID) {
  CString text;
  if (text.LoadString(nID)) return text;
  switch (nID) {
    case AFX_IDS_IDLEMESSAGE: return "Ready";
    case AFX_IDS_OPENFILE: return "Open";
    case AFX_IDS_SAVEFILE:
    case AFX_IDS_SAVEFILECOPY: return "Save As";
    case AFX_IDS_UNTITLED: return "Untitled";
    case AFX_IDP_ASK_TO_SAVE: return "Save changes to %1?";
    case AFX_IDP_FAILED_TO_OPEN_DOC: return "Failed to open document.";
    case AFX_IDP_FAILED_TO_SAVE_DOC: return "Failed to save document.";
    case AFX_IDP_FAILED_INVALID_FORMAT: return "Unexpected file format.";
    case AFX_IDP_FAILED_TO_CREATE_DOC: return "Failed to create empty document.";
    case AFX_IDP_FAILED_TO_LAUNCH_HELP: return "The help file \"%1\" could not be found.";
    default: return CString();
  }
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1) {
  std::string text = AfxFrameworkString(nIDS).str();
  const std::string arg = lpsz1 != nullptr ? lpsz1 : "";
  const size_t at = text.find("%1");
  // Replaces the first %1 only and does not scan the argument, so a file name that itself contains
  // %1 stays intact.
  if (at != std::string::npos) text.replace(at, 2, arg);
  rString = CString(text);
}
