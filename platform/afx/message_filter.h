#pragma once
// The application's first look at input: every key and mouse button going
// down or up anywhere in the program becomes a MSG for the program's window
// it is meant for (the nearest one around the widget that has a handle) and
// goes to CWinApp::PreTranslateMessage before anything else sees it; TRUE
// there eats it. This is where a splash screen closes on the first key or
// click, and where the main frame's accelerators are found.
#include <QEvent>

#include "platform/afx/window_structs.h"
#include "platform/core/win_types.h"

class QWidget;

namespace afx {

// Installs the filter on the Qt application (once).
void InstallMessageFilter();

// FSHIFT | FCONTROL | FALT held with the message being translated.
BYTE MessageKeyFlags();

// The message for an input event to the widget; false when it is not one
// the filter passes on.
bool TranslateToMsg(const QEvent* event, QWidget* widget, MSG* msg);

}  // namespace afx
