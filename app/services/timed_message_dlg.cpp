#include "app/services/timed_message_dlg.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/core/tick_time.h"

namespace {
// Shared by all boxes and in force until SetAnswer is called again, with null to show real boxes.
CTimedMessageDlg::Answer g_answer = nullptr;
}

void CTimedMessageDlg::SetAnswer(Answer answer) { g_answer = answer; }

CTimedMessageDlg::CTimedMessageDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

DWORD CTimedMessageDlg::Now() const { return m_pfnTickCount != nullptr ? m_pfnTickCount() : GetTickCount(); }

// A start of 0xFFFFFF00 and a now of 0x00000100 differ by 0x200, so 512 ms count as passed.
BOOL CTimedMessageDlg::IsTimedOut(DWORD start, UINT timeout, DWORD now) {
  // now - start wraps with the counter; start + timeout compared with now would not.
  return timeout != 0 && static_cast<DWORD>(now - start) >= timeout ? TRUE : FALSE;
}

int CTimedMessageDlg::ShowMessage(LPCSTR text, LPCSTR caption, int x, int y, int cx, int cy, UINT timeout) {
  // Taken before the box is built, so the time to open it counts towards the time-out.
  m_dwStartTick = Now();
  m_strText = text;
  m_strCaption = caption;
  m_x = x;
  m_y = y;
  m_cx = cx;
  m_cy = cy;
  m_nTimeout = timeout;
  if (g_answer != nullptr) return g_answer(*this);
  return static_cast<int>(DoModal());
}

void CTimedMessageDlg::CreateControls(QDialog* dialog) {
  // The template (kTemplateId): a centred static text and the default OK button; their places
  // are set when the box opens.
  auto* text = new QLabel(QStringLiteral("Static"), dialog);
  text->setTextFormat(Qt::PlainText);
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  AddControl(kTextId, text);
  auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
  ok->setDefault(true);
  AddControl(IDOK, ok);
}

BOOL CTimedMessageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  MoveWindow(m_x, m_y, m_cx, m_cy);
  LayOut();
  if (CWnd* text = GetDlgItem(kTextId)) text->SetWindowText(m_strText);
  SetWindowText(m_strCaption);
  SetTimer(kTimerId, 1000, nullptr);
  return TRUE;
}

void CTimedMessageDlg::LayOut() {
  RECT client{};
  GetClientRect(&client);
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  if (CWnd* text = GetDlgItem(kTextId)) text->MoveWindow(10, 10, w - 20, h - 45);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->MoveWindow((w - 80) / 2, h - 35, 80, 30);
}

// The window manager's frame is known only once the box is up, and the
// client area is what remains of the outer size inside it.
void CTimedMessageDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  LayOut();
}

void CTimedMessageDlg::OnTimer(UINT_PTR nIDEvent) {
  // Any timer of the box counts, as the check does not look at the id.
  if (IsTimedOut(m_dwStartTick, m_nTimeout, Now())) {
    KillTimer(kTimerId);
    // Running out gives the same result as pressing OK, so callers can't tell the two apart.
    EndDialog(IDOK);
  }
  CDialog::OnTimer(nIDEvent);
}

void CTimedMessageDlg::OnClose() {
  KillTimer(kTimerId);
  CDialog::OnClose();
}

int ShowTimedMessage(LPCSTR text, int x, int y) {
  CTimedMessageDlg box(nullptr);
  return box.ShowMessage(text, "", x, y, 140, 100, 3000);
}
