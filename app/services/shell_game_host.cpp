/*
 * Forwards the game's requests to the shell object that can serve them, looked up afresh on each
 * call, so no pointer is kept that could go stale. Without a main frame the status text is
 * dropped; without an application object profile writes return FALSE.
 */
#include "app/services/shell_game_host.h"

#include "app/services/status_text.h"
#include "app/services/timed_message_dlg.h"
#include "platform/afx/win_app.h"
#include "platform/wnd/message_box.h"

void ShellGameHost::SetStatusText(LPCSTR text, int pane) {
  if (StatusTextTarget* frame = MainStatusTarget()) frame->SetStatusText(text, pane, 0);
}

int ShellGameHost::MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // The leading :: is needed: unqualified, the name would find this member and call itself without
  // end.
  return ::MessageBox(owner, text, caption, type);
}

int ShellGameHost::ShowTimedMessage(LPCSTR text, LPCSTR caption, int x, int y, int cx, int cy,
                                    UINT timeout) {
  CTimedMessageDlg box(nullptr);
  return box.ShowMessage(text, caption, x, y, cx, cy, timeout);
}

UINT ShellGameHost::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) {
  CWinApp* app = AfxGetApp();
  // The default goes out unsigned, so -1 comes back as 0xFFFFFFFF.
  return app == nullptr ? static_cast<UINT>(defaultValue) : app->GetProfileInt(section, entry, defaultValue);
}

std::string ShellGameHost::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) {
  CWinApp* app = AfxGetApp();
  // A std::string can't be built from a null pointer, so a null default becomes empty text.
  if (app == nullptr) return defaultValue != nullptr ? defaultValue : "";
  return app->GetProfileString(section, entry, defaultValue).str();
}

BOOL ShellGameHost::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
  CWinApp* app = AfxGetApp();
  return app != nullptr ? app->WriteProfileInt(section, entry, value) : FALSE;
}

BOOL ShellGameHost::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
  CWinApp* app = AfxGetApp();
  return app != nullptr ? app->WriteProfileString(section, entry, value) : FALSE;
}
