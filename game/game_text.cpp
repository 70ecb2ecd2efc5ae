/*
 * Tries the platform's string table first, then the built-in one.
 */
#include "game/game_text.h"

CString GameText(UINT id) {
  CString text;
  if (!text.LoadString(id)) text = res::TableText(id);
  return text;
}
