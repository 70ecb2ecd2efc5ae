#pragma once
// A text of the program's string table: as the platform's table holds it once
// the shell has registered it, else the table's own text (a game without a
// shell, as in tests and tools).
#include "platform/afx/cstring.h"
#include "res/string_table.h"

CString GameText(UINT id);
