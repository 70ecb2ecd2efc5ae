#pragma once
// Everything core offers in one include, for code written against the Windows
// API: types, geometry, handles, constants, time and the string table.
#include "platform/core/string_table.h"
#include "platform/core/tick_time.h"
#include "platform/core/win_geometry.h"
#include "platform/core/win_handles.h"
#include "platform/core/win_messages.h"
#include "platform/core/win_types.h"
#include "platform/core/win_user_constants.h"
