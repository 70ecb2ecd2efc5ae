#include "platform/wnd/outer_geometry.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

#include "platform/wnd/dialog_frame.h"

namespace wnd::detail {
namespace {

// How long after a window is shown its frame may still come: the window
// manager frames it within this time, or there is none.
constexpr int kFrameWaitMs = 3000;
// When the frame is looked for again after the window shows (the window
// manager tells of it by a property, not by an event of the window).
constexpr int kLooks[] = {0, 25, 60, 120, 250, 500, 1000, 2000, kFrameWaitMs};

// What was asked of one window, until its frame is known.
class OuterRequest : public QObject {
 public:
  explicit OuterRequest(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("wnd-outer-request"));
    window->installEventFilter(this);
  }

  static OuterRequest* Of(QWidget* window) {
    return window->findChild<OuterRequest*>(QStringLiteral("wnd-outer-request"), Qt::FindDirectChildrenOnly);
  }

  // What is not asked now keeps an earlier request still waiting for the
  // frame, else the window's present corner, and its present size inside.
  void Ask(const QPoint* topLeft, const QSize* size) {
    if (topLeft != nullptr) {
      topLeft_ = *topLeft;
    } else if (!waiting_) {
      topLeft_ = OuterGeometry(window_).topLeft();
    }
    if (size != nullptr) {
      outerSize_ = *size;
    } else if (!waiting_) {
      outerSize_.reset();
    }
    waiting_ = FrameMargins(window_).isNull();
    Apply();
    if (waiting_ && window_->isVisible()) LookForFrame();
  }

  // The same request again, after what the window needs has changed.
  void Refit() { Apply(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == window_ && e->type() == QEvent::Show && waiting_) LookForFrame();
    if (watched == window_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) Check();
    return false;
  }

 private:
  // The window inside the frame: where the frame is not known yet, the
  // window itself takes the outer rectangle until it is. A dialog's frame
  // is widened for its caption and keeps the size given here.
  void Apply() {
    const QMargins m = FrameMargins(window_);
    applied_ = m;
    const QSize inner = outerSize_ ? (*outerSize_ - QSize(m.left() + m.right(), m.top() + m.bottom())).expandedTo(QSize(0, 0))
                                   : window_->size();
    QRect placed(topLeft_ + QPoint(m.left(), m.top()), inner);
    if (HasDialogFrame(window_)) {
      placed = WidenedForCaption(window_, placed.marginsAdded(m), m).marginsRemoved(m);
      window_->setFixedSize(placed.size());
    }
    window_->setGeometry(placed);
  }

  // Asks again once the frame is known (or has changed while still waiting).
  void Check() {
    if (!waiting_ || inCheck_) return;
    const QMargins m = FrameMargins(window_);
    if (m == applied_) return;
    inCheck_ = true;
    waiting_ = m.isNull();
    Apply();
    inCheck_ = false;
  }

  void LookForFrame() {
    ++round_;
    const int round = round_;
    for (int ms : kLooks) {
      QTimer::singleShot(ms, this, [this, round, ms] {
        if (round != round_) return;
        Check();
        if (ms == kFrameWaitMs) waiting_ = false;  // no window manager: nothing more will come
      });
    }
  }

  QWidget* window_;
  QPoint topLeft_;                 // the frame's corner
  std::optional<QSize> outerSize_;  // the frame's size, when one was asked
  QMargins applied_;
  bool waiting_ = false;
  bool inCheck_ = false;
  int round_ = 0;
};

}  // namespace

QMargins FrameMargins(const QWidget* window) {
  if (window == nullptr || !window->isWindow()) return {};
  const QWindow* handle = window->windowHandle();
  if (handle == nullptr || !window->testAttribute(Qt::WA_WState_Created)) return {};
  return handle->frameMargins();
}

QRect OuterGeometry(const QWidget* window) {
  if (window == nullptr) return {};
  if (!window->isWindow()) return window->geometry();
  const QMargins m = FrameMargins(window);
  const QRect inner = window->geometry();
  return inner.marginsAdded(m);
}

void SetOuterGeometry(QWidget* window, const QPoint* topLeft, const QSize* size) {
  if (window == nullptr) return;
  OuterRequest* request = OuterRequest::Of(window);
  if (request == nullptr) request = new OuterRequest(window);
  request->Ask(topLeft, size);
}

bool RefitOuter(QWidget* window) {
  OuterRequest* request = window != nullptr ? OuterRequest::Of(window) : nullptr;
  if (request == nullptr) return false;
  request->Refit();
  return true;
}

}  // namespace wnd::detail
