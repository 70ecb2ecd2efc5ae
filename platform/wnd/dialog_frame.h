#pragma once
// The frame of a dialog or message box: a title and a close box, no minimise
// or maximise box, and a size the person cannot change by dragging. The
// program still sizes the window (MoveWindow, SetWindowPos): the size it asks
// is the one kept. The window is never narrower than its caption needs with
// the title bar's icon and buttons beside it, so that the window manager does
// not cut the caption.
//
// A window manager may keep a minimise button of its own whatever a program
// asks (openbox does for every titled window).
#include <QMargins>
#include <QRect>

class QWidget;

namespace wnd {

// Gives a top-level window the dialog's frame; call before it is shown.
void SetDialogFrame(QWidget* window);
bool HasDialogFrame(const QWidget* window);

// The least client width that shows the window's caption whole: the caption
// in a bold title font, and room for an icon and three buttons. 0 without
// a caption.
int CaptionWidth(const QWidget* window);

// The outer rectangle asked for a window with a dialog's frame, widened for
// its caption (frame: the frame's widths, as far as known). The left edge
// stays where asked unless the wider window would then go past the right
// edge of the screen (or past the asked right edge, when that lies further
// out): then it moves left to end there, but not past the screen's left edge.
QRect WidenedForCaption(const QWidget* window, const QRect& outer, const QMargins& frame);

// Widens the window when its caption needs it: a window the program placed
// keeps its place as above; one the system places keeps its centre.
void FitCaption(QWidget* window);

}  // namespace wnd
