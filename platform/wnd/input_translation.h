#pragma once
// The bridge from a widget's Qt events to the messages of input_messages.h,
// for platform/ and app/ only.
#include <QEvent>
#include <QWidget>

#include "platform/core/win_types.h"
#include "platform/wnd/input_messages.h"

namespace wnd {

// The virtual key of a Qt key; 0 for keys without one.
UINT VirtualKeyFromQt(int qtKey);

// The message for an input or resize event of the widget; false for other events.
bool TranslateInputEvent(const QEvent* event, const QWidget* widget, UINT* message, WPARAM* wParam,
                         LPARAM* lParam);

}  // namespace wnd
