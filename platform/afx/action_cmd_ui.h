#pragma once
// The update of a menu item or toolbar button: both are the QAction of the
// command, shared by the menu and the toolbar.
#include <QAction>
#include <QPointer>

#include "platform/afx/cmd_target.h"

namespace afx {

class ActionCmdUI : public CCmdUI {
 public:
  ActionCmdUI(QAction* action, UINT nID) : m_action(action) { m_nID = nID; }

  void Enable(BOOL bOn = TRUE) override {
    CCmdUI::Enable(bOn);
    if (m_action) m_action->setEnabled(bOn != FALSE);
  }
  void SetCheck(int nCheck = 1) override {
    if (!m_action) return;
    m_action->setCheckable(true);
    m_action->setChecked(nCheck != 0);
  }
  void SetText(LPCSTR lpszText) override {
    if (!m_action) return;
    // The accelerator's text after the tab stays.
    const QString old = m_action->text();
    const qsizetype tab = old.indexOf(u'\t');
    m_action->setText(QString::fromUtf8(lpszText != nullptr ? lpszText : "") + (tab < 0 ? QString() : old.mid(tab)));
  }

 private:
  QPointer<QAction> m_action;
};

}  // namespace afx
