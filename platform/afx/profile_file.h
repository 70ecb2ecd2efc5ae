#pragma once
// The settings file before the toolkit reads it. A value written as
// "@Variant(...)" is decoded by the toolkit from a binary stream whose
// lengths it trusts, so a damaged or hostile one can ask for any amount of
// memory. The program writes numbers and texts only: such a line is none of
// its settings, and it is taken out of the file before the file is read.
#include <QString>

namespace afx_profile {

// Rewrites the INI file without its lines that hold a serialised value; the
// file is left as it is when it has none or cannot be read. True when lines
// were dropped.
bool DropSerialisedValues(const QString& path);

}  // namespace afx_profile
