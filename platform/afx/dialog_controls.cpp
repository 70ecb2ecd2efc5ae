/*
 * Translates Win32 control messages into calls on Qt widgets, and typed member functions into
 * those messages. A member function does not touch the widget: it sends a message to the handle,
 * and the WindowProc of the object bound there does the work. Each WindowProc first checks that
 * its widget has the expected Qt class and leaves messages it does not know to CWnd::WindowProc.
 * Items, selection and position live in the widget, so the objects here hold no copy that could go
 * stale.
 */
#include "platform/afx/dialog_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>

#include <cstring>
#include <string>

// Reading changes nothing in the object, but SendMessage is not const, so the const getters in
// this file cast that away.
int CButton::GetCheck() const { return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* button = qobject_cast<QAbstractButton*>(GetWidget());
  if (button != nullptr && message == BM_GETCHECK) return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
  // setChecked emits toggled, not clicked, so no signal blocker is used here. A state other than
  // BST_CHECKED clears the button, and a plain push button ignores the message.
  if (button != nullptr && message == BM_SETCHECK) {
    // Only this button: a program that checks one radio button clears the others itself.
    if (button->isCheckable()) button->setChecked(wParam == BST_CHECKED);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

int CComboBox::AddString(LPCSTR lpszString) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString))); }
int CComboBox::GetCount() const { return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* combo = qobject_cast<QComboBox*>(GetWidget());
  if (combo == nullptr) return CWnd::WindowProc(message, wParam, lParam);
  // Silences the widget until the call returns, base handling included, so that changes made by
  // the program are not reported as the user's.
  const QSignalBlocker quiet(combo);
  switch (message) {
    case CB_ADDSTRING: {
      const auto* text = reinterpret_cast<const char*>(lParam);
      combo->addItem(QString::fromUtf8(text != nullptr ? text : ""));
      // Only the first item needs this, as QComboBox selects an item added to an empty box; a
      // selection made later survives further additions.
      if (combo->count() == 1) combo->setCurrentIndex(-1);  // adding selects nothing
      return combo->count() - 1;
    }
    case CB_GETCOUNT: return combo->count();
    case CB_GETCURSEL: return combo->currentIndex() < 0 ? CB_ERR : combo->currentIndex();
    case CB_SETCURSEL: {
      // The signed cast brings back a negative index: SetCurSel(-1) arrives as a huge unsigned
      // wParam, becomes -1 again and clears the selection.
      const auto index = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (index < 0 || index >= combo->count()) {
        combo->setCurrentIndex(-1);
        return CB_ERR;
      }
      combo->setCurrentIndex(index);
      return index;
    }
    case CB_RESETCONTENT: combo->clear(); return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::AddString(LPCSTR lpszItem) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem))); }
int CListBox::GetCount() const { return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }

int CListBox::GetTextLen(int nIndex) const {
  return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
}

void CListBox::GetText(int nIndex, CString& rString) const {
  const int length = GetTextLen(nIndex);
  if (length == LB_ERR) {
    rString.Empty();
    return;
  }
  // Lengths are in UTF-8 bytes, not characters: a line holding just é has length 2 and needs a
  // buffer of 3 with the zero.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const_cast<CListBox*>(this)->SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.data()));
  rString = text.c_str();
}

LRESULT CListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* list = qobject_cast<QListWidget*>(GetWidget());
  if (list == nullptr) return CWnd::WindowProc(message, wParam, lParam);
  const QSignalBlocker quiet(list);
  const auto index = static_cast<int>(static_cast<INT_PTR>(wParam));
  // Null for an index outside the list. It means something only for messages that carry an index
  // in wParam, and LB_RESETCONTENT deletes the item it points to.
  const QListWidgetItem* item = list->item(index);
  switch (message) {
    case LB_RESETCONTENT: list->clear(); return 0;
    case LB_ADDSTRING: {
      const auto* text = reinterpret_cast<const char*>(lParam);
      list->addItem(QString::fromUtf8(text != nullptr ? text : ""));
      return list->count() - 1;
    }
    case LB_GETCOUNT: return list->count();
    case LB_GETCURSEL: {
      // The selected line, not the current one: the two part when nothing is selected.
      const QList<QListWidgetItem*> selected = list->selectedItems();
      return selected.isEmpty() ? LB_ERR : list->row(selected.first());
    }
    case LB_SETCURSEL:
      if (item == nullptr) {
        // The current row is kept apart from the selection, so both are cleared.
        list->clearSelection();
        list->setCurrentRow(-1);
        return LB_ERR;
      }
      // In single selection mode this also selects the line, which is what LB_GETCURSEL reads.
      list->setCurrentRow(index);
      return index;
    case LB_GETTEXTLEN: return item != nullptr ? static_cast<LRESULT>(item->text().toUtf8().size()) : LB_ERR;
    case LB_GETTEXT: {
      if (item == nullptr || lParam == 0) return LB_ERR;
      // The buffer holds LB_GETTEXTLEN bytes and the terminating zero.
      const QByteArray text = item->text().toUtf8();
      // QByteArray keeps a zero after its data, so copying one byte more than the size takes the
      // terminator along.
      std::memcpy(reinterpret_cast<char*>(lParam), text.constData(), static_cast<std::size_t>(text.size()) + 1);
      return text.size();
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

// Each end pushes the other when they would cross. From 0..99, SetRange(200, 300) passes through
// 200..200 before it reaches 200..300; a reversed SetRange(5, 3) ends as 3..3.
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
  SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
  SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETRANGEMAX)); }
// Set the range first: with 0..99 still in force, SetPos(150) stands at 99 and a wider range set
// afterwards does not bring 150 back.
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
int CSliderCtrl::GetPos() const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETPOS)); }

LRESULT CSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* slider = qobject_cast<QSlider*>(GetWidget());
  if (slider == nullptr) return CWnd::WindowProc(message, wParam, lParam);
  // Covers range changes too, as they can move the position: raising the minimum to 60 takes a
  // slider from 50 to 60 without a signal.
  const QSignalBlocker quiet(slider);
  const auto value = static_cast<int>(lParam);
  switch (message) {
    case TBM_GETPOS: return slider->value();
    case TBM_GETRANGEMIN: return slider->minimum();
    case TBM_GETRANGEMAX: return slider->maximum();
    // QSlider keeps the position within the range, as the trackbar does.
    case TBM_SETPOS: slider->setValue(value); return 0;
    case TBM_SETRANGEMIN: slider->setMinimum(value); return 0;
    case TBM_SETRANGEMAX: slider->setMaximum(value); return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}
