// The object of each control of a dialog, and the user's actions on the
// control turned into the notifications the dialog gets.
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <functional>
#include <memory>

#include "platform/afx/dialog_controls.h"
#include "platform/wnd/window_handle.h"

namespace {

void Notify(HWND dialog, int nID, UINT code, HWND control) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), static_cast<WORD>(code)),
                reinterpret_cast<LPARAM>(control));
}

// Radio buttons of one group: the same parent widget and the same group number.
constexpr const char* kRadioGroup = "afxRadioGroup";

void CheckOnlyInGroup(QRadioButton* chosen) {
  const QVariant group = chosen->property(kRadioGroup);
  for (QObject* sibling : chosen->parent()->children()) {
    auto* radio = qobject_cast<QRadioButton*>(sibling);
    if (radio == nullptr || radio == chosen || radio->property(kRadioGroup) != group) continue;
    radio->setChecked(false);
  }
  chosen->setChecked(true);
}

// Watches a combo box's popup: its hiding is the list closing up.
class CloseUpWatcher : public QObject {
 public:
  CloseUpWatcher(QObject* popup, std::function<void()> closed) : QObject(popup), closed_(std::move(closed)) {
    popup->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Hide && watched == parent()) closed_();
    return false;
  }

 private:
  std::function<void()> closed_;
};

// Remembers a list's current line as a mouse press reaches it, so that a click
// on the line already selected can be told from one that changes it. The
// second press of a double click is a press too.
class PressWatcher : public QObject {
 public:
  explicit PressWatcher(QListWidget* list) : QObject(list), list_(list) { list->viewport()->installEventFilter(this); }
  int rowBeforePress = -1;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
      rowBeforePress = list_->currentRow();
    }
    return false;
  }

 private:
  QListWidget* list_;
};

void ConnectListBox(QListWidget* list, std::function<void()> selchange) {
  // Once the selection has moved (the current line moves first, before it).
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, selchange);
  // A click on the line already selected is a choice too, as on Windows.
  auto* watcher = new PressWatcher(list);
  QObject::connect(list, &QListWidget::itemClicked, list, [list, watcher, selchange](QListWidgetItem* item) {
    if (list->row(item) == watcher->rowBeforePress) selchange();
  });
  // The second click of a double click on a line ends in this, not in a click.
  QObject::connect(list, &QListWidget::itemDoubleClicked, list, selchange);
}

UINT TrackbarAction(int sliderAction) {
  switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub: return TB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return TB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return TB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return TB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum: return TB_TOP;
    case QAbstractSlider::SliderToMaximum: return TB_BOTTOM;
    default: return TB_THUMBTRACK;
  }
}

// WM_HSCROLL for every change of the position, with the action that made it,
// and TB_ENDTRACK when the thumb is let go.
void ConnectSlider(QSlider* slider, HWND dialog, HWND self) {
  auto send = [dialog, self](UINT code, int position) {
    ::SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)),
                  reinterpret_cast<LPARAM>(self));
  };
  // The action comes just before the change it makes.
  auto action = std::make_shared<UINT>(TB_THUMBPOSITION);
  QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [action](int a) { *action = TrackbarAction(a); });
  QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [slider, action, send](int value) {
    const UINT code = slider->isSliderDown() ? TB_THUMBTRACK : *action;
    *action = TB_THUMBPOSITION;
    send(code, value);
  });
  QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [slider, send] { send(TB_ENDTRACK, slider->value()); });
}

std::unique_ptr<CWnd> ObjectFor(QWidget* control) {
  if (qobject_cast<QAbstractButton*>(control) != nullptr) return std::make_unique<CButton>();
  if (qobject_cast<QComboBox*>(control) != nullptr) return std::make_unique<CComboBox>();
  if (qobject_cast<QListWidget*>(control) != nullptr) return std::make_unique<CListBox>();
  if (qobject_cast<QLineEdit*>(control) != nullptr) return std::make_unique<CEdit>();
  if (qobject_cast<QLabel*>(control) != nullptr) return std::make_unique<CStatic>();
  if (qobject_cast<QSlider*>(control) != nullptr) return std::make_unique<CSliderCtrl>();
  if (dynamic_cast<UpDownWidget*>(control) != nullptr) return std::make_unique<CSpinButtonCtrl>();
  return std::make_unique<CWnd>();
}

}  // namespace

std::unique_ptr<CWnd> afx::MakeControlObject(QWidget* control, HWND dialog, int nID) {
  std::unique_ptr<CWnd> object = ObjectFor(control);
  object->Attach(control);
  afx::SetControlId(control, nID);
  const HWND self = object->m_hWnd;
  auto notify = [dialog, nID, self](UINT code) { return [dialog, nID, self, code] { Notify(dialog, nID, code, self); }; };

  if (auto* radio = qobject_cast<QRadioButton*>(control)) {
    // Grouped by hand, so that a group can also have no button checked.
    radio->setAutoExclusive(false);
    QObject::connect(radio, &QAbstractButton::clicked, radio, [radio, clicked = notify(BN_CLICKED)] {
      CheckOnlyInGroup(radio);
      clicked();
    });
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    QObject::connect(button, &QAbstractButton::clicked, button, notify(BN_CLICKED));
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, notify(CBN_SELCHANGE));
    new CloseUpWatcher(combo->view()->window(), notify(CBN_CLOSEUP));
  } else if (auto* list = qobject_cast<QListWidget*>(control)) {
    ConnectListBox(list, notify(LBN_SELCHANGE));
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, notify(EN_CHANGE));
  } else if (auto* slider = qobject_cast<QSlider*>(control)) {
    ConnectSlider(slider, dialog, self);
  } else if (auto* updown = dynamic_cast<UpDownWidget*>(control)) {
    auto* spin = static_cast<CSpinButtonCtrl*>(object.get());
    QObject::connect(updown->UpButton(), &QToolButton::clicked, updown, [spin] { spin->Step(+1); });
    QObject::connect(updown->DownButton(), &QToolButton::clicked, updown, [spin] { spin->Step(-1); });
  }
  return object;
}
