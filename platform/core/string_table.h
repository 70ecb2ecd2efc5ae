#pragma once
// The string table: texts by resource id. The program's texts are registered
// once at start-up from its resources; the lookup then serves every module
// (CString::LoadString, message boxes, menu prompts).
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "platform/core/win_types.h"

namespace core {

struct StringTableEntry {
  UINT id;
  const char* text;  // 8-bit text as the program shows it
};

// Adds the entries to the table; an id already present takes the new text.
void RegisterStringTable(std::span<const StringTableEntry> entries);
void RegisterStringTable(std::initializer_list<StringTableEntry> entries);

// Empties the table (for tests that register their own).
void ClearStringTable();

// The text of an id, or nothing when the table has no such id.
std::optional<std::string> FindString(UINT id);

}  // namespace core
