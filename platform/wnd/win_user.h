#pragma once
// The window layer in one include.
#include "platform/wnd/cursor.h"
#include "platform/wnd/message_box.h"
#include "platform/wnd/screen.h"
#include "platform/wnd/window_handle.h"
#include "platform/wnd/window_timers.h"
#include "platform/wnd/window_surface.h"
#include "platform/wnd/input_messages.h"
