#pragma once
// Runs a dialog of the shell and acts in it as a person would, from inside
// its modal loop.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <functional>

#include "platform/afx/dialog.h"

namespace dlgtest {

template <class W>
W* Widget(const CDialog& dlg, int id) {
  CWnd* item = dlg.GetDlgItem(id);
  return item != nullptr ? qobject_cast<W*>(item->GetWidget()) : nullptr;
}

// The dialog runs; inside acts while it is open, then the dialog ends as
// inside left it (by its OK or Cancel). The dialog's result.
inline INT_PTR RunDialog(CDialog& dlg, const std::function<void(CDialog&)>& inside) {
  QTimer::singleShot(0, [&dlg, inside] { inside(dlg); });
  return dlg.DoModal();
}

inline void Press(CDialog& dlg, int id) { Widget<QAbstractButton>(dlg, id)->click(); }

// A choice from a drop-down list: opened, picked, closed.
inline void Pick(CDialog& dlg, int id, int index) {
  QComboBox* box = Widget<QComboBox>(dlg, id);
  box->showPopup();
  box->setCurrentIndex(index);
  box->hidePopup();
}

inline void Type(CDialog& dlg, int id, const char* text) { Widget<QLineEdit>(dlg, id)->setText(QString::fromUtf8(text)); }

inline bool Checked(const CDialog& dlg, int id) { return dlg.IsDlgButtonChecked(id) == BST_CHECKED; }
inline bool Enabled(const CDialog& dlg, int id) { return dlg.GetDlgItem(id)->GetWidget()->isEnabled(); }
inline bool Shown(const CDialog& dlg, int id) { return !dlg.GetDlgItem(id)->GetWidget()->isHidden(); }

}  // namespace dlgtest
