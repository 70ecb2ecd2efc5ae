#pragma once
// The framework's message box: owned by the main window, captioned with the
// application's title. Without an icon in the style, OK and OK/Cancel boxes get
// the exclamation mark and Yes/No and Yes/No/Cancel boxes the question mark.
#include "platform/core/win_types.h"
#include "platform/core/win_user_constants.h"

int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text of a string-table entry.
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

// The style AfxMessageBox shows for a style asked.
UINT AfxMessageBoxStyle(UINT type);
