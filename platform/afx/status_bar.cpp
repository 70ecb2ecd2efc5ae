/*
 * Shows a row of text panes as labels inside a QStatusBar. Create makes the bar, SetIndicators
 * fills it with one record per id, and the remaining calls address a pane by its index in that
 * list. ApplyStyle carries a record's style and width over to its label, so it has to run after
 * either changes. A new SetIndicators call discards the old panes with their texts and settings.
 */
#include "platform/afx/status_bar.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  QWidget* parent = pParentWnd != nullptr ? pParentWnd->GetWidget() : nullptr;
  auto* bar = new QStatusBar(parent);
  bar->setSizeGripEnabled(false);
  // The main window takes ownership of the bar and places it itself.
  if (auto* frame = qobject_cast<QMainWindow*>(parent)) frame->setStatusBar(bar);
  if (!Attach(bar, parent == nullptr)) return FALSE;
  AddToFrame(pParentWnd, nID, dwStyle);
  return TRUE;
}

QStatusBar* CStatusBar::Bar() const { return qobject_cast<QStatusBar*>(GetWidget()); }

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  QStatusBar* bar = Bar();
  // A count of 0 is valid even with a null array and leaves the bar without panes.
  if (bar == nullptr || nIDCount < 0 || (nIDCount > 0 && lpIDArray == nullptr)) return FALSE;
  // The records hold plain pointers, so the labels are deleted before the list is cleared.
  // Deleting a label also takes it out of the QStatusBar.
  for (Pane& p : m_panes) delete p.label;
  m_panes.clear();
  for (int i = 0; i < nIDCount; ++i) {
    auto* label = new QLabel(bar);
    // Without this QLabel would guess the format, and a text that looks like markup would be
    // rendered as such.
    label->setTextFormat(Qt::PlainText);
    CString text;
    if (lpIDArray[i] != ID_SEPARATOR) text.LoadString(lpIDArray[i]);
    label->setText(QString::fromUtf8(text.GetString()));
    // Pane 0 sits on the left and takes the free width; the rest line up on the right.
    if (i == 0) {
      bar->addWidget(label, 1);
    } else {
      // Permanent widgets also stay visible while QStatusBar shows a temporary message, which
      // hides the ordinary ones.
      bar->addPermanentWidget(label, 0);
    }
    m_panes.push_back({label, lpIDArray[i], i == 0 ? SBPS_STRETCH | SBPS_NOBORDERS : SBPS_NORMAL, 0});
    ApplyStyle(m_panes.back());
  }
  return TRUE;
}

void CStatusBar::ApplyStyle(Pane& pane) {
  pane.label->setFrameStyle((pane.style & SBPS_NOBORDERS) ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
  pane.label->setEnabled(!(pane.style & SBPS_DISABLED));
  if (pane.style & SBPS_STRETCH) {
    pane.label->setMinimumWidth(pane.width);
    pane.label->setMaximumWidth(QWIDGETSIZE_MAX);
  } else {
    // At least the width asked for, and wide enough for its text: the
    // desktop's font is wider than the one the widths were chosen for.
    pane.label->setMinimumWidth(pane.width);
    pane.label->setMaximumWidth(QWIDGETSIZE_MAX);
    // Fixed holds the label at its size hint, which follows the text, while the minimum width is
    // the floor: a pane of width 40 whose text needs 60 gets 60.
    pane.label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  }
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  Pane& pane = m_panes[static_cast<size_t>(nIndex)];
  pane.id = nID;
  pane.style = nStyle;
  // A negative width counts as 0, which leaves the width to the text or the stretch.
  pane.width = cxWidth < 0 ? 0 : cxWidth;
  ApplyStyle(pane);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  // On a bad index the three outputs stay untouched, so the caller must give them values
  // beforehand.
  if (nIndex < 0 || nIndex >= GetCount()) return;
  const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
  nID = pane.id;
  nStyle = pane.style;
  cxWidth = pane.width;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  QLabel* label = m_panes[static_cast<size_t>(nIndex)].label;
  const QString text = QString::fromUtf8(lpszNewText != nullptr ? lpszNewText : "");
  // The same text again shows nothing new.
  if (text == label->text()) return TRUE;
  label->setText(text);
  if (bUpdate && label->isVisible()) label->repaint();
  return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return CString();
  return CString(m_panes[static_cast<size_t>(nIndex)].label->text().toUtf8().toStdString());
}
