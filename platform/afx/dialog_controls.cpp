#include "platform/afx/dialog_controls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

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

// Up and Down in an up-down control's buddy.
class ArrowKeys : public QObject {
 public:
  ArrowKeys(QObject* buddy, CSpinButtonCtrl* spin) : QObject(buddy), spin_(spin) { buddy->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
    spin_->Step(key == Qt::Key_Up ? +1 : -1);
    return true;
  }

 private:
  CSpinButtonCtrl* spin_;
};

}  // namespace

int CButton::GetCheck() const { return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* button = qobject_cast<QAbstractButton*>(GetWidget());
  if (button != nullptr && message == BM_GETCHECK) return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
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
  const QSignalBlocker quiet(combo);
  switch (message) {
    case CB_ADDSTRING: {
      const auto* text = reinterpret_cast<const char*>(lParam);
      combo->addItem(QString::fromUtf8(text != nullptr ? text : ""));
      if (combo->count() == 1) combo->setCurrentIndex(-1);  // adding selects nothing
      return combo->count() - 1;
    }
    case CB_GETCOUNT: return combo->count();
    case CB_GETCURSEL: return combo->currentIndex() < 0 ? CB_ERR : combo->currentIndex();
    case CB_SETCURSEL: {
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

UpDownWidget::UpDownWidget(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  for (QToolButton* b : {up_, down_}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  resize(16, 24);
}

void UpDownWidget::resizeEvent(QResizeEvent*) {
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

CSpinButtonCtrl::~CSpinButtonCtrl() { delete m_keyFilter; }

void CSpinButtonCtrl::SetRange(int nLower, int nUpper) {
  SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nUpper), static_cast<WORD>(nLower)));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  const auto packed = static_cast<DWORD>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETRANGE));
  lower = static_cast<SHORT>(HIWORD(packed));
  upper = static_cast<SHORT>(LOWORD(packed));
}

int CSpinButtonCtrl::SetPos(int nPos) {
  return static_cast<SHORT>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(nPos), 0)));
}

int CSpinButtonCtrl::GetPos() const {
  return static_cast<SHORT>(LOWORD(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETPOS)));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  return FromHandle(reinterpret_cast<HWND>(
      SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy != nullptr ? pWndBuddy->GetSafeHwnd() : nullptr))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return FromHandle(m_hBuddy); }

void CSpinButtonCtrl::SetArrowKeys(BOOL bOn) {
  m_bArrowKeys = bOn;
  delete m_keyFilter;
  m_keyFilter = nullptr;
  QWidget* buddy = wnd::WidgetOf(m_hBuddy);
  if (m_bArrowKeys && buddy != nullptr) m_keyFilter = new ArrowKeys(buddy, this);
}

LRESULT CSpinButtonCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int low = std::min(m_nLower, m_nUpper);
  const int high = std::max(m_nLower, m_nUpper);
  switch (message) {
    case UDM_SETRANGE:
      m_nUpper = static_cast<SHORT>(LOWORD(lParam));
      m_nLower = static_cast<SHORT>(HIWORD(lParam));
      return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(m_nUpper), static_cast<WORD>(m_nLower));
    case UDM_SETPOS: {
      const int previous = m_nPos;
      m_nPos = std::clamp<int>(static_cast<SHORT>(LOWORD(lParam)), low, high);
      return static_cast<WORD>(previous);
    }
    case UDM_GETPOS: return static_cast<WORD>(m_nPos);
    case UDM_SETBUDDY: {
      const HWND previous = m_hBuddy;
      m_hBuddy = reinterpret_cast<HWND>(wParam);
      SetArrowKeys(m_bArrowKeys);
      return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(m_hBuddy);
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

void CSpinButtonCtrl::Step(int direction) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  // Up moves towards the upper end of the range, wherever that lies.
  const int towardsUpper = m_nUpper >= m_nLower ? +1 : -1;
  NMUPDOWN change{};
  change.hdr.hwndFrom = m_hWnd;
  change.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  change.hdr.code = UDN_DELTAPOS;
  change.iPos = m_nPos;
  change.iDelta = direction * towardsUpper;
  HWND self = m_hWnd;
  const LRESULT refused = parent->SendMessage(WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change));
  if (refused != 0 || !IsWindow(self)) return;
  m_nPos = std::clamp(m_nPos + change.iDelta, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
}

std::unique_ptr<CWnd> afx::MakeControlObject(QWidget* control, HWND dialog, int nID) {
  std::unique_ptr<CWnd> object;
  if (qobject_cast<QAbstractButton*>(control) != nullptr) {
    object = std::make_unique<CButton>();
  } else if (qobject_cast<QComboBox*>(control) != nullptr) {
    object = std::make_unique<CComboBox>();
  } else if (qobject_cast<QLineEdit*>(control) != nullptr) {
    object = std::make_unique<CEdit>();
  } else if (qobject_cast<QLabel*>(control) != nullptr) {
    object = std::make_unique<CStatic>();
  } else if (dynamic_cast<UpDownWidget*>(control) != nullptr) {
    object = std::make_unique<CSpinButtonCtrl>();
  } else {
    object = std::make_unique<CWnd>();
  }
  object->Attach(control);
  afx::SetControlId(control, nID);
  const HWND self = object->m_hWnd;

  if (auto* radio = qobject_cast<QRadioButton*>(control)) {
    // Grouped by hand, so that a group can also have no button checked.
    radio->setAutoExclusive(false);
    QObject::connect(radio, &QAbstractButton::clicked, radio, [radio, dialog, nID, self] {
      CheckOnlyInGroup(radio);
      Notify(dialog, nID, BN_CLICKED, self);
    });
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [dialog, nID, self] { Notify(dialog, nID, BN_CLICKED, self); });
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                     [dialog, nID, self] { Notify(dialog, nID, CBN_SELCHANGE, self); });
    new CloseUpWatcher(combo->view()->window(), [dialog, nID, self] { Notify(dialog, nID, CBN_CLOSEUP, self); });
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [dialog, nID, self] { Notify(dialog, nID, EN_CHANGE, self); });
  } else if (auto* updown = dynamic_cast<UpDownWidget*>(control)) {
    auto* spin = static_cast<CSpinButtonCtrl*>(object.get());
    QObject::connect(updown->UpButton(), &QToolButton::clicked, updown, [spin] { spin->Step(+1); });
    QObject::connect(updown->DownButton(), &QToolButton::clicked, updown, [spin] { spin->Step(-1); });
  }
  return object;
}
