/*
 * Keeps the texts in one map guarded by one mutex, so registering, clearing and looking up may
 * happen on different threads.
 */
#include "platform/core/string_table.h"

#include <mutex>
#include <unordered_map>

namespace core {
namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<UINT, std::string> texts;
};

// Built on first use, so a registration during static initialisation finds it ready.
Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

void RegisterStringTable(std::span<const StringTableEntry> entries) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (const StringTableEntry& e : entries) {
    // A null text is stored as empty, so its id still counts as found.
    t.texts[e.id] = e.text != nullptr ? e.text : "";
  }
}

void RegisterStringTable(std::initializer_list<StringTableEntry> entries) {
  RegisterStringTable(std::span<const StringTableEntry>(entries.begin(), entries.size()));
}

void ClearStringTable() {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.texts.clear();
}

std::optional<std::string> FindString(UINT id) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.texts.find(id);
  if (it == t.texts.end()) return std::nullopt;
  // The text is copied while the lock is held, so a later clear cannot affect the caller.
  return it->second;
}

}  // namespace core
