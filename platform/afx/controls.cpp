/*
 * Carries out the control classes' calls on the Qt widget behind the handle, and turns what the
 * user does to a list or slider into window messages for the dialog. The methods look their widget
 * up again through m_hWnd on each call; if there is no widget of the expected class, setters do
 * nothing and getters give a fixed fallback such as LB_ERR, 0 or empty text. Setters block the
 * widget's signals while they change it, and this keeps the connections made by
 * ConnectNotifications silent for the program's own changes.
 */
#include "platform/afx/controls.h"

#include <QAbstractButton>
#include <QEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>

#include "platform/wnd/window_handle.h"

namespace {

// qobject_cast gives null for a null pointer as well as for a widget of another class, so one null
// check covers both in the callers.
template <typename W>
W* As(HWND hwnd) {
  return qobject_cast<W*>(wnd::WidgetOf(hwnd));
}

// Remembers the list's current row as a mouse press reaches it, so that a
// click on the row already selected can be told from one that changes it.
class PressWatcher : public QObject {
 public:
  // The list is the watcher's parent and deletes it, so list_ needs no check. The filter sits on
  // the viewport because that is the widget that receives an item view's mouse presses.
  PressWatcher(QListWidget* list) : QObject(list), list_(list) { list->viewport()->installEventFilter(this); }
  // -1 until the first press, and whenever no row was current; a clicked item's row is 0 or more
  // and so cannot match it.
  int rowBeforePress = -1;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) rowBeforePress = list_->currentRow();
    // False lets the press go on to the list, which then moves its current row as usual.
    return false;
  }

 private:
  QListWidget* list_;
};

}  // namespace

int CButton::GetCheck() const {
  const auto* button = As<QAbstractButton>(m_hWnd);
  return button != nullptr && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
  if (auto* button = As<QAbstractButton>(m_hWnd)) {
    const QSignalBlocker quiet(button);
    button->setChecked(check == BST_CHECKED);
  }
}

void CListBox::ResetContent() {
  if (auto* list = As<QListWidget>(m_hWnd)) {
    const QSignalBlocker quiet(list);
    list->clear();
  }
}

int CListBox::AddString(LPCSTR text) {
  auto* list = As<QListWidget>(m_hWnd);
  if (list == nullptr) return LB_ERR;
  const QSignalBlocker quiet(list);
  list->addItem(QString::fromUtf8(text != nullptr ? text : ""));
  return list->count() - 1;
}

int CListBox::GetCount() const {
  const auto* list = As<QListWidget>(m_hWnd);
  return list != nullptr ? list->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
  const auto* list = As<QListWidget>(m_hWnd);
  if (list == nullptr) return LB_ERR;
  // The selection is read rather than currentRow(), since a list can have a current row while
  // nothing is selected.
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? LB_ERR : list->row(selected.first());  // one at most: single selection
}

int CListBox::SetCurSel(int index) {
  auto* list = As<QListWidget>(m_hWnd);
  if (list == nullptr) return LB_ERR;
  const QSignalBlocker quiet(list);
  // Both steps are needed. If row 2 stayed current without being selected, a click on it would
  // notify twice: once for the selection change and once because rowBeforePress is 2 as well.
  if (index < 0 || index >= list->count()) {
    list->clearSelection();
    list->setCurrentRow(-1);
    return LB_ERR;
  }
  list->setCurrentRow(index);
  return index;
}

void CListBox::GetText(int index, CString& text) const {
  const auto* list = As<QListWidget>(m_hWnd);
  const QListWidgetItem* item = list != nullptr ? list->item(index) : nullptr;
  text = item != nullptr ? CString(item->text().toUtf8().toStdString()) : CString();
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL) {
  if (auto* slider = As<QSlider>(m_hWnd)) {
    // A narrower range can move the position: 80 in 0..100 becomes 50 in 0..50. Unblocked, that
    // would reach the dialog as a scroll.
    const QSignalBlocker quiet(slider);
    slider->setRange(minimum, maximum);
  }
}

int CSliderCtrl::GetRangeMin() const {
  const auto* slider = As<QSlider>(m_hWnd);
  return slider != nullptr ? slider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const {
  const auto* slider = As<QSlider>(m_hWnd);
  return slider != nullptr ? slider->maximum() : 0;
}

void CSliderCtrl::SetPos(int position) {
  if (auto* slider = As<QSlider>(m_hWnd)) {
    const QSignalBlocker quiet(slider);
    slider->setValue(position);  // QSlider keeps it within the range
  }
}

int CSliderCtrl::GetPos() const {
  const auto* slider = As<QSlider>(m_hWnd);
  return slider != nullptr ? slider->value() : 0;
}

namespace afx_controls {

void ConnectNotifications(HWND dialog, HWND control, int id, QWidget* widget) {
  const WPARAM idWord = static_cast<WORD>(id);
  // A control's message must carry its handle: CWnd::OnCommand takes a zero lParam for a menu
  // command.
  const LPARAM from = reinterpret_cast<LPARAM>(control);
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    auto notify = [dialog, idWord, from] {
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(idWord), LBN_SELCHANGE), from);
    };
    // Once the selection has moved (the current row moves first, before it).
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, notify);
    // A click on the line already selected is a choice too, as on Windows.
    auto* watcher = new PressWatcher(list);
    // With row 2 current, a click on row 2 changes no selection and is reported here; a click on
    // row 3 was already reported by itemSelectionChanged and is passed over.
    QObject::connect(list, &QListWidget::itemClicked, list, [list, watcher, notify](QListWidgetItem* item) {
      if (list->row(item) == watcher->rowBeforePress) notify();
    });
  } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
    QObject::connect(slider, &QSlider::valueChanged, slider, [dialog, slider, from](int value) {
      // A change while the handle is held down is tracking; a change by key, wheel or a click
      // beside the handle goes out as TB_LINEDOWN in either direction.
      const UINT code = slider->isSliderDown() ? TB_THUMBTRACK : TB_LINEDOWN;
      ::SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(value)), from);
    });
    QObject::connect(slider, &QSlider::sliderReleased, slider, [dialog, slider, from] {
      ::SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, static_cast<WORD>(slider->value())), from);
    });
  }
}

}  // namespace afx_controls
