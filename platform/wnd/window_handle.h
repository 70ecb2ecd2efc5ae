#pragma once
// The bridge between Qt widgets and window handles, for platform/ and app/
// only: the program's own code sees handles alone (window_procedure.h).
//
//   HWND hwnd = wnd::AttachWindow(widget, [](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {...});
//
// The handle dies with its widget.
#include <QWidget>

#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"
#include "platform/wnd/window_procedure.h"

namespace wnd {

// The widget's handle, made on first call; the procedure replaces an earlier one.
HWND AttachWindow(QWidget* widget, WindowProcedure procedure = {});

// The widget of a live handle, or null.
QWidget* WidgetOf(HWND hwnd);
// The handle attached to the widget, or null.
HWND HandleOf(const QWidget* widget);

}  // namespace wnd
