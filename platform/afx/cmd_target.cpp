/*
 * Finds the handler bound to an id in the target's own tables and runs it, and counts wait cursors
 * for the whole program. CCmdUI::DoUpdate drives the update side by sending itself through
 * OnCmdMsg. If no handler called Enable, it can route the id again as a lookup to settle the
 * item's state.
 */
#include "platform/afx/cmd_target.h"

#include "platform/wnd/cursor.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {
// Shared by all targets, so CWaitCursor can work through a temporary CCmdTarget in each call.
int g_waitCount = 0;
HCURSOR g_cursorBeforeWait = nullptr;
}  // namespace

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (nCode == CN_UPDATE_COMMAND_UI) {
    const auto it = m_updates.find(nID);
    if (it == m_updates.end() || pCmdUI == nullptr) return FALSE;
    // A copy: the handler may change this table.
    const auto handler = it->second;
    handler(pCmdUI);
    return TRUE;
  }
  const auto it = m_commands.find({nID, nCode});
  if (it == m_commands.end()) return FALSE;
  if (pHandlerInfo != nullptr) {
    pHandlerInfo->pTarget = this;
    return TRUE;
  }
  // Copied as above, since a handler may remove its own entry while it runs.
  const auto handler = it->second;
  handler();
  return TRUE;
}

BOOL CCmdTarget::HasCommandHandler(UINT nID, int nCode) const {
  return m_commands.count({nID, nCode}) != 0 ? TRUE : FALSE;
}

BOOL CCmdTarget::HasUpdateHandler(UINT nID) const { return m_updates.count(nID) != 0 ? TRUE : FALSE; }

void CCmdTarget::BeginWaitCursor() {
  // Only the outermost call saves the old cursor; a nested one would save the wait cursor itself.
  if (g_waitCount++ == 0) {
    g_cursorBeforeWait = ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
  } else {
    ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
  }
}

void CCmdTarget::EndWaitCursor() {
  if (g_waitCount <= 0) return;
  if (--g_waitCount == 0) ::SetCursor(g_cursorBeforeWait);
}

void CCmdTarget::RestoreWaitCursor() {
  if (g_waitCount > 0) ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

int afx::WaitCursorCount() { return g_waitCount; }

CWaitCursor::CWaitCursor() { CCmdTarget().BeginWaitCursor(); }
CWaitCursor::~CWaitCursor() { CCmdTarget().EndWaitCursor(); }
void CWaitCursor::Restore() { CCmdTarget().RestoreWaitCursor(); }

void CCmdUI::Enable(BOOL) { m_bEnableChanged = TRUE; }
void CCmdUI::SetCheck(int) {}
void CCmdUI::SetText(LPCSTR) {}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (pTarget == nullptr) return FALSE;
  m_bEnableChanged = FALSE;
  const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    // Passing info makes OnCmdMsg report the handler instead of running the command.
    AFX_CMDHANDLERINFO info{nullptr};
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return handled;
}

void CTestCmdUI::Enable(BOOL bOn) {
  m_bEnabled = bOn;
  m_bEnableChanged = TRUE;
}
