#pragma once
// How registry-style names become QSettings keys.
//
// A profile or section name's backslashes separate nested keys, as in the
// registry, and become the group separator "/". Within each part, "%" and "/"
// are escaped as %25 and %2F, so that any name (blanks, "<>", backslashes in a
// value name, non-ASCII text) comes back exactly as it was written.
#include <QString>

namespace afx_profile {

// One name part, escaped.
QString EscapePart(const QString& part);
QString UnescapePart(const QString& part);

// "a\b" -> "a/b" with every part escaped.
QString KeyPath(const QString& backslashPath);

// The full key of a value: profile, section and entry.
QString ValueKey(const char* profile, const char* section, const char* entry);

}  // namespace afx_profile
