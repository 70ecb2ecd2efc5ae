#include "app/file/saved_game_file.h"

#include "platform/afx/exceptions.h"

void StoreSavedGame(CArchive& ar, const CRuntimeClass* docClass, const CBackGammonGame& game) {
  ar.SerializeClass(docClass);
  game.Store(ar);
}

void LoadSavedGame(CArchive& ar, const CRuntimeClass* docClass, CBackGammonGame& game) {
  ar.SerializeClass(docClass);
  // A file of another schema was not written by this program: taking its
  // path would let the next save overwrite it with the open game.
  if (ar.GetObjectSchema() != kSavedGameSchema) throw CArchiveException(CArchiveException::badSchema);
  game.Load(ar);
}
