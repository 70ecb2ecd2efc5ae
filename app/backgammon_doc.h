#pragma once
// The program's one document: the game and the sound manager, which live
// exactly as long as it does.
//
// For now it holds only what the start-up and the main frame rely on: the
// game's surroundings (m_host: status panes, boxes, the modified flag, the
// profile, the dice and checker sounds played through m_SoundManager), the
// game object m_Game and the sound manager m_SoundManager, constructed in
// that order and m_pDoc set last, cleared first when it goes; and the
// commands the main frame's work needed: New Game's update (the panes
// while no game is in progress), Sound Settings, the three screen
// sizes with their enabling and check marks, and Online Help, which is
// disabled (no help file ships). The saved game's envelope (Serialize,
// DoSave) and the game's commands with their enabling rules belong to the
// document's own work and are to be added here.
#include "app/services/shell_game_host.h"
#include "game/backgammon_game.h"
#include "platform/afx/document.h"
#include "sound/sound_manager.h"

class CBackGammonDoc;

// The shell's host, with the parts that need the document: the modified flag,
// the idle update and the sounds.
class DocumentGameHost : public ShellGameHost {
 public:
  explicit DocumentGameHost(CBackGammonDoc& doc) : m_doc(doc) {}
  void SetModified() override;
  void UpdateIdle() override;
  void PlayDie1() override;
  void PlayDie2() override;
  void PlayStone() override;

 private:
  CBackGammonDoc& m_doc;
};

// The document's game, or null before the document exists.
CBackGammonGame* DocumentGame();

class CBackGammonDoc : public CDocument {
  DECLARE_SERIAL(CBackGammonDoc)

 public:
  CBackGammonDoc();
  ~CBackGammonDoc() override;

  void Serialize(CArchive& ar) override;
  void OnUpdateFileNew(CCmdUI* pCmdUI);
  void OnSoundSettings();
  void OnScreenSize1024();
  void OnScreenSize800();
  void OnScreenSize640();
  void OnUpdateScreenSize1024(CCmdUI* pCmdUI);
  void OnUpdateScreenSize800(CCmdUI* pCmdUI);
  void OnUpdateScreenSize640(CCmdUI* pCmdUI);
  void OnUpdateOnlineHelp(CCmdUI* pCmdUI);

  DocumentGameHost m_host;
  CBackGammonGame m_Game;
  CSoundManager m_SoundManager;
};
