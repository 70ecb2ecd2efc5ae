#pragma once
// The program's one document: the game and the sound manager, which live
// exactly as long as it does, and the saved game's file around the game's
// body. Its own state is the framework's (path, title, modified flag).
//
// The file is the framework's class record of CBackGammonDoc and then the
// game's body (app/file/saved_game_file.h).
//
// Most of the main menu (IDR_MAINFRAME) is handled here, and the enabling of the game's commands
// (game_command_rules.h): while a checker is carried nothing that changes the
// game is enabled, and Double waits for the dice to land. New Game, Hint and
// Game Settings run in the view, Load and Toolbar in the main frame, Exit and
// Status Bar in the framework, About in the application; Save and Save As are
// the framework's flows around DoSave.
#include "app/document_game_host.h"
#include "app/file/saved_game_file.h"
#include "game/backgammon_game.h"
#include "platform/afx/document.h"
#include "sound/sound_manager.h"

// The document's game, or null before the document exists.
CBackGammonGame* DocumentGame();

class CBackGammonDoc : public CDocument {
  DECLARE_SERIAL(CBackGammonDoc)

 public:
  CBackGammonDoc();
  ~CBackGammonDoc() override;

  // Loading reads the class record and then the body; storing writes them.
  void Serialize(CArchive& ar) override;
  // Saves under the path given, or under a name the program's own prompt asks
  // for (proposing the title), the extension put on unless the name ends with
  // it exactly. A save that fails leaves the old file as it was.
  BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE) override;

  void OnUpdateFileNew(CCmdUI* pCmdUI);
  // The next game of the match, after asking whether to end one in progress.
  void OnNextGame();
  void OnUpdateNextGame(CCmdUI* pCmdUI);
  void OnUpdateFileOpen(CCmdUI* pCmdUI);
  void OnUpdateFileSave(CCmdUI* pCmdUI);
  void OnGoToStart();
  void OnTakeBack();
  void OnReplay();
  void OnGoToEnd();
  void OnUpdateGoBack(CCmdUI* pCmdUI);
  void OnUpdateGoForward(CCmdUI* pCmdUI);
  void OnDouble();
  void OnUpdateDouble(CCmdUI* pCmdUI);
  void OnUpdateHint(CCmdUI* pCmdUI);
  void OnUpdateGameSettings(CCmdUI* pCmdUI);
  void OnSoundSettings();
  void OnScreenSize1024();
  void OnScreenSize800();
  void OnScreenSize640();
  void OnUpdateScreenSize1024(CCmdUI* pCmdUI);
  void OnUpdateScreenSize800(CCmdUI* pCmdUI);
  void OnUpdateScreenSize640(CCmdUI* pCmdUI);
  // The help window at the help's contents page; enabled in every state.
  void OnOnlineHelp();
  void OnUpdateOnlineHelp(CCmdUI* pCmdUI);

  DocumentGameHost m_host;
  CBackGammonGame m_Game;
  CSoundManager m_SoundManager;

 private:
  // The command and update handlers, in document_commands.cpp.
  void MapCommands();
};
