/*
 * Shows a message box through the platform's MessageBox, filling in owner, caption and a default
 * icon; the resource-id form loads its text and calls the other.
 */
#include "platform/afx/afx_message_box.h"

#include "platform/afx/cstring.h"
#include "platform/afx/cwnd.h"
#include "platform/afx/win_app.h"
#include "platform/wnd/message_box.h"

// An icon asked for is kept. Plain MB_YESNO gains MB_ICONQUESTION, while a type not listed, such
// as MB_RETRYCANCEL, stays without one.
UINT AfxMessageBoxStyle(UINT type) {
  if ((type & MB_ICONMASK) != 0) return type;
  switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL: return type | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL: return type | MB_ICONQUESTION;
    default: return type;
  }
}

int AfxMessageBox(LPCSTR text, UINT type, UINT /*helpId*/) {
  CWnd* main = AfxGetMainWnd();
  return ::MessageBox(main != nullptr ? main->GetSafeHwnd() : nullptr, text, AfxGetAppName(),
                      AfxMessageBoxStyle(type));
}

int AfxMessageBox(UINT idPrompt, UINT type, UINT helpId) {
  CString text;
  text.LoadString(idPrompt);
  return AfxMessageBox(text.GetString(), type, helpId);
}
