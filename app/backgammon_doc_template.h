#pragma once
// The program's single-document template: its document strings (IDS_DOC_STRINGS)
// name the window, the file type and the extension; every file the user
// picks is tried, and the open game's own file is read again, never only
// brought forward.
#include "platform/afx/doc_template.h"

class CBackGammonDocTemplate : public CSingleDocTemplate {
 public:
  using CSingleDocTemplate::CSingleDocTemplate;

  // The filter extension (any letter case) after the path's last "." gives
  // yesAttemptNative, anything else yesAttemptForeign; never yesAlreadyOpen.
  Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) override;
};
