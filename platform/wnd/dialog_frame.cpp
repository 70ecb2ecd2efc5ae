#include "platform/wnd/dialog_frame.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "platform/wnd/outer_geometry.h"

namespace wnd {
namespace {

constexpr char kDialogFrame[] = "wndDialogFrame";

// Fits the frame when the window shows and when its caption changes.
class DialogFrameWatch : public QObject {
 public:
  explicit DialogFrameWatch(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != window_) return false;
    // Shown at the size it has: from now on only the program changes it.
    if (e->type() == QEvent::Show && window_->minimumSize() != window_->maximumSize()) {
      window_->setFixedSize(window_->size());
    }
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowTitleChange) {
      FitCaption(window_);
      KeepBlank();
    }
    return false;
  }

 private:
  // Without a caption the window system would show the program's name in
  // the title bar: a blank one shows nothing, and the caption read back stays empty.
  void KeepBlank() {
    if (window_->windowTitle().isEmpty() && window_->windowHandle() != nullptr) {
      window_->windowHandle()->setTitle(QStringLiteral(" "));
    }
  }

  QWidget* window_;
};

}  // namespace

void SetDialogFrame(QWidget* window) {
  if (window == nullptr || HasDialogFrame(window)) return;
  // Customized, so that no button is added that is not named here.
  window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint);
  window->setProperty(kDialogFrame, true);
  new DialogFrameWatch(window);
}

bool HasDialogFrame(const QWidget* window) { return window != nullptr && window->property(kDialogFrame).toBool(); }

int CaptionWidth(const QWidget* window) {
  if (window == nullptr || window->windowTitle().isEmpty()) return 0;
  // The window manager draws the caption in a font of its own, most often a
  // bold one of about the desktop's size. Beside the caption a title bar holds
  // the window's icon and up to three buttons, each about as wide as the bar
  // is high, and margins at both ends and around the caption (openbox needs
  // 108 pixels in all beside a caption, in a bar 20 pixels high).
  QFont font = QGuiApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int bar = metrics.height() + 6;
  return metrics.horizontalAdvance(window->windowTitle()) + 6 * bar;
}

QRect WidenedForCaption(const QWidget* window, const QRect& outer, const QMargins& frame) {
  const int width = CaptionWidth(window) + frame.left() + frame.right();
  if (outer.width() >= width) return outer;
  QRect wide(outer.topLeft(), QSize(width, outer.height()));
  const QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return wide;
  const QRect area = screen->availableGeometry();
  // Exclusive right edges: the one allowed is the screen's, or the asked one when that is further out.
  const int limit = std::max(outer.x() + outer.width(), area.x() + area.width());
  if (wide.x() + width > limit) wide.moveLeft(std::max(limit - width, std::min(outer.x(), area.x())));
  return wide;
}

void FitCaption(QWidget* window) {
  if (!HasDialogFrame(window)) return;
  if (detail::RefitOuter(window)) return;
  const int width = CaptionWidth(window);
  const int extra = width - window->width();
  if (extra <= 0) return;
  window->setFixedSize(width, window->height());
  if (window->isVisible()) window->move(window->x() - extra / 2, window->y());
}

}  // namespace wnd
