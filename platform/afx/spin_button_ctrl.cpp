/*
 * Keeps an up-down control's range, position and buddy in members that its UDM_ messages read and
 * write. The public setters and getters only pack and unpack those messages, so a caller that
 * sends a message directly gets the same result. Key presses take another path: an event filter on
 * the buddy calls Step, which asks the parent with UDN_DELTAPOS before the position moves.
 */
#include "platform/afx/dialog_controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

#include "platform/wnd/window_handle.h"

namespace {

// Up and Down in an up-down control's buddy.
class ArrowKeys : public QObject {
 public:
  // The buddy becomes the filter's QObject parent, so Qt deletes the filter together with the
  // buddy's widget.
  ArrowKeys(QObject* buddy, CSpinButtonCtrl* spin) : QObject(buddy), spin_(spin) { buddy->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
    spin_->Step(key == Qt::Key_Up ? +1 : -1);
    // Returning true eats the key, so the buddy itself never acts on Up or Down.
    return true;
  }

 private:
  CSpinButtonCtrl* spin_;
};

}  // namespace

UpDownWidget::UpDownWidget(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  for (QToolButton* b : {up_, down_}) {
    b->setAutoRepeat(true);
    // A click on an arrow leaves the keyboard focus where it was, for instance in the buddy.
    b->setFocusPolicy(Qt::NoFocus);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  resize(16, 24);
}

void UpDownWidget::resizeEvent(QResizeEvent*) {
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  // The lower button takes the odd pixel: a height of 25 gives 12 above and 13 below.
  down_->setGeometry(0, half, width(), height() - half);
}

CSpinButtonCtrl::~CSpinButtonCtrl() { delete m_keyFilter; }

void CSpinButtonCtrl::SetRange(int nLower, int nUpper) {
  // The upper end travels in the low word and the lower end in the high word, each cut to 16 bits.
  // Both must lie in -32768..32767: 40000 would read back as -25536.
  SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nUpper), static_cast<WORD>(nLower)));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  const auto packed = static_cast<DWORD>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETRANGE));
  // The SHORT cast brings the sign back: -5 travels as 0xFFFB and would otherwise read as 65531.
  lower = static_cast<SHORT>(HIWORD(packed));
  upper = static_cast<SHORT>(LOWORD(packed));
}

int CSpinButtonCtrl::SetPos(int nPos) {
  // The result is the position before the call, not the new one.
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
  // The old filter goes first, as it may sit on a former buddy. UDM_SETBUDDY calls this method
  // again, so the keys may be turned on before there is a buddy: until then only the flag is kept.
  delete m_keyFilter;
  m_keyFilter = nullptr;
  QWidget* buddy = wnd::WidgetOf(m_hBuddy);
  if (m_bArrowKeys && buddy != nullptr) m_keyFilter = new ArrowKeys(buddy, this);
}

LRESULT CSpinButtonCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A range may run backwards, with the lower end above the upper, but std::clamp needs its bounds
  // in order.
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
  // With lower 10 and upper 0, Up gives +1 * -1 = -1, so position 5 moves to 4.
  change.iDelta = direction * towardsUpper;
  // The parent's handler may destroy this control, so the handle is copied first and the check
  // afterwards reads no member.
  HWND self = m_hWnd;
  const LRESULT refused = parent->SendMessage(WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change));
  if (refused != 0 || !IsWindow(self)) return;
  // The delta is read back from the structure, so the handler can change the step as well as
  // refuse it with a nonzero result. The clamp stops at the ends without wrapping round.
  m_nPos = std::clamp(m_nPos + change.iDelta, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
}

