/*
 * Looks a text up in the string table by id and uses the built-in one when that load fails; an id
 * unknown to both gives an empty text.
 */
#include "sound/sound_text.h"

namespace sound_text {
namespace {

const char* Fallback(UINT id) {
  switch (id) {
    case kDie1File: return "..\\Sounds\\DIE01.wav";
    case kDie2File: return "..\\Sounds\\DIE02.wav";
    case kNoMusic: return "No Music";
    case kRandom: return "Random";
    case kSection: return "Sound Settings ";
    case kStoneOnOff: return "StoneOnOff";
    case kStoneVol: return "StoneVol";
    case kBgmTrack: return "BGMTrack";
    case kBgmVolume: return "BGMVolume";
    case kStoneFile: return "..\\Sounds\\stone.wav";
    case kMusicPattern: return "..\\Sounds\\BGM*.wav";
    // The dialog formats this with one int, so a string table entry must keep a single %d.
    case kTrackTitle: return "Background Music %d";
    case kInsertCd: return "Insert installation CD";
    default: return "";
  }
}

}  // namespace

CString Text(UINT id) {
  CString text;
  if (!text.LoadString(id)) text = Fallback(id);
  return text;
}

}  // namespace sound_text
