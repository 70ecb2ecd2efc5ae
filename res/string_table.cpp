#include "res/string_table.h"

namespace res {
namespace {

constexpr core::StringTableEntry kTexts[] = {
    {IDS_WHITE, "White"},
    {IDS_BLACK, "Black"},
    {IDS_TARGET_IS, "Target is"},
    {IDS_UNKNOWN_SESSION, "Unknown"},
    {IDS_KIND_HUMAN, "Human"},
    {IDS_KIND_COMPUTER, "Comp."},
    {IDS_KIND_NETWORK, "Network"},
    {IDS_REGISTRY_KEY, "Quessel Software"},
    {IDS_GAME_PROFILE, "Vostrelle1\\Backgammon"},
    {IDS_FAMILY_PROFILE, "Vostrelle1"},
    {IDS_PIP_COUNT, "Pip Count"},
    {AFX_IDS_APP_TITLE, "Vostrelle Backgammon"},
};

}  // namespace

std::span<const core::StringTableEntry> StringTable() { return kTexts; }

void RegisterStringTable() { core::RegisterStringTable(StringTable()); }

const char* TableText(UINT id) {
  for (const core::StringTableEntry& entry : kTexts) {
    if (entry.id == id) return entry.text;
  }
  return "";
}

}  // namespace res
