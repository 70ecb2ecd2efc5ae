#pragma once
// Outer rectangles of top-level windows. Internal to platform/wnd.
//
// A window manager adds its frame around a top-level window only once the
// window is up, and tells its size later still. A position or size asked for
// before that is kept and asked again, frame included, as soon as the frame
// is known, so that the frame (not the window inside it) ends where it was
// asked and has the size asked.
#include <QMargins>
#include <QRect>

class QWidget;

namespace wnd::detail {

// The frame's widths around the top-level window, as far as they are known
// (0 without a window manager, and before it has framed the window).
QMargins FrameMargins(const QWidget* window);

// The outer rectangle: the frame's top-left corner and the frame's size.
QRect OuterGeometry(const QWidget* window);

// Moves and sizes the top-level window by its outer measures; a part that
// is not given (no position, no size) stays as it is; a size is not negative.
// Kept and asked again once the frame is known.
void SetOuterGeometry(QWidget* window, const QPoint* topLeft, const QSize* size);

// Asks the window's last outer rectangle again, after something that changes
// what the window needs (a dialog's caption). False when none was asked.
bool RefitOuter(QWidget* window);

}  // namespace wnd::detail
