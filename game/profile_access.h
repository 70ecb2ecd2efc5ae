#pragma once
// The application's profile functions, as the game's settings use them;
// without an application object a read gives the default and a write does
// nothing.
#include "platform/afx/cstring.h"

int ProfileGetInt(const char* section, const char* entry, int defaultValue);
CString ProfileGetString(const char* section, const char* entry, const char* defaultValue);
void ProfileWriteInt(const char* section, const char* entry, int value);
void ProfileWriteString(const char* section, const char* entry, const char* value);
