#pragma once
// The game's surroundings as the document gives them: the shell's host, with
// the parts that need the document: the modified flag, the idle update and
// the sounds of its sound manager.
#include "app/services/shell_game_host.h"

class CBackGammonDoc;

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
