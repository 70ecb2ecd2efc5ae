#pragma once
// The framework in one include.
#include "platform/afx/afx_message_box.h"
#include "platform/afx/archive.h"
#include "platform/afx/cstring.h"
#include "platform/afx/cwnd.h"
#include "platform/afx/dialog.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/file.h"
#include "platform/afx/runtime_class.h"
#include "platform/afx/status_bar.h"
#include "platform/afx/win_app.h"
#include "platform/core/win_api.h"
#include "platform/wnd/win_user.h"
