/*
 * Supplies one shared host that does nothing; its message boxes answer 0, so a caller that tests
 * for IDYES takes the other branch.
 */
#include "game/game_host.h"

namespace {

class NoSurroundings final : public GameHost {
 public:
  void SetStatusText(LPCSTR, int) override {}
  int MessageBox(HWND, LPCSTR, LPCSTR, UINT) override { return 0; }
  int ShowTimedMessage(LPCSTR, LPCSTR, int, int, int, int, UINT) override { return 0; }
  void SetModified() override {}
  void UpdateIdle() override {}
  UINT GetProfileInt(LPCSTR, LPCSTR, int defaultValue) override { return static_cast<UINT>(defaultValue); }
  // A null default becomes an empty string, because a std::string cannot be built from null.
  std::string GetProfileString(LPCSTR, LPCSTR, LPCSTR defaultValue) override {
    return defaultValue != nullptr ? defaultValue : "";
  }
  // FALSE reports that nothing was stored.
  BOOL WriteProfileInt(LPCSTR, LPCSTR, int) override { return FALSE; }
  BOOL WriteProfileString(LPCSTR, LPCSTR, LPCSTR) override { return FALSE; }
  void PlayDie1() override {}
  void PlayDie2() override {}
  void PlayStone() override {}
};

}  // namespace

GameHost& NullGameHost() {
  static NoSurroundings host;
  return host;
}
