/*
 * Rates a path by its extension for the framework's choice of template, leaving the matched
 * document null whatever the rating.
 */
#include "app/backgammon_doc_template.h"

CDocTemplate::Confidence CBackGammonDocTemplate::MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) {
  rpDocMatch = nullptr;
  CString ext;
  GetDocString(ext, filterExt);
  const CString path(lpszPathName != nullptr ? lpszPathName : "");
  const int dot = path.ReverseFind('.');
  if (!ext.IsEmpty() && dot >= 0) {
    // Mid(dot) keeps the dot, so "Game.BKG" is compared as ".BKG" and the filter extension must
    // carry its dot too.
    return path.Mid(dot).CompareNoCase(ext) == 0 ? yesAttemptNative : yesAttemptForeign;
  }
  return yesAttemptForeign;
}
