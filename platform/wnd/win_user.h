#pragma once
// The window layer in one include, the Qt bridges with it (window_handle.h,
// input_translation.h), for platform/, app/ and the tools. The game includes
// the Qt-free headers it uses one by one.
#include "platform/wnd/cursor.h"
#include "platform/wnd/help_viewer.h"
#include "platform/wnd/input_messages.h"
#include "platform/wnd/input_translation.h"
#include "platform/wnd/message_box.h"
#include "platform/wnd/screen.h"
#include "platform/wnd/window_handle.h"
#include "platform/wnd/window_procedure.h"
#include "platform/wnd/window_surface.h"
#include "platform/wnd/window_timers.h"
