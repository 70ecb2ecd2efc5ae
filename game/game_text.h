#pragma once
// A text of the string table, or the program's own text when the table has
// not been loaded (as in tests).
#include "platform/afx/cstring.h"

CString GameText(UINT id, const char* fallback);
