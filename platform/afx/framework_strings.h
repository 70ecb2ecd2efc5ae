#pragma once
// The framework's own texts. Each has an id; a string-table entry of that id
// replaces the text below (so a program can word them its own way).
#include "platform/afx/cstring.h"
#include "platform/core/win_types.h"

inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;     // 57344, the application's title
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;   // "Ready"
inline constexpr UINT AFX_IDS_OPENFILE = 0xF000;      // 61440 "Open"
inline constexpr UINT AFX_IDS_SAVEFILE = 0xF001;      // 61441 "Save As"
inline constexpr UINT AFX_IDS_SAVEFILECOPY = 0xF004;  // 61444 "Save As"
inline constexpr UINT AFX_IDP_FAILED_TO_LAUNCH_HELP = 0xF107;  // "The help file "%1" could not be found."
inline constexpr UINT AFX_IDS_UNTITLED = 0xF1F0;               // "Untitled"
inline constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF1F1;            // "Save changes to %1?"
inline constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 0xF1F2;     // "Failed to open document."
inline constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 0xF1F3;     // "Failed to save document."
inline constexpr UINT AFX_IDP_FAILED_INVALID_FORMAT = 0xF1F4;  // "Unexpected file format."
inline constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 0xF1F5;   // "Failed to create empty document."

// The text of a framework id: the string table's, else the framework's own.
CString AfxFrameworkString(UINT nID);
// The id's text with its "%1" replaced by the argument.
void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
