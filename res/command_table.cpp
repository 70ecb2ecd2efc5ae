/*
 * Holds the main frame's commands in one constant table, with their menu places, keys, toolbar
 * slots and prompts. Rows stand in menu order; a row with id 0 is a separator, a null key means no
 * accelerator and -1 no toolbar slot. RegisterMainFrameCommands hands the table to the framework
 * under IDR_MAINFRAME, and the other two functions read the same rows, so a changed row shows in
 * all of them.
 */
#include "res/command_table.h"

namespace res {
namespace {

constexpr const char* kFile = "&File";
constexpr const char* kGame = "&Game";
constexpr const char* kOptions = "&Options";
constexpr const char* kView = "&View";
// Repeats the text of kView as the first part of its path, so the two have to change together.
constexpr const char* kScreenSize = "&View/Sc&reen Size";
constexpr const char* kHelp = "&Help";

// Toolbar slots 3 and 8 stay free: the separators between the button groups.
constexpr CommandRow kRows[] = {
    {ID_FILE_NEW, kFile, "&New Game...", "Ctrl+N", 0, "Start a new game\nNew"},
    {ID_FILE_NEXT_GAME, kFile, "Next &Game...", "Ctrl+G", -1, "Start next game of the match."},
    {0, kFile, nullptr, nullptr, -1, nullptr},
    {ID_FILE_OPEN, kFile, "&Load...", "Ctrl+L", 1, "Load a saved game\nLoad"},
    {ID_FILE_SAVE, kFile, "&Save", "Ctrl+S", 2, "Save the current game\nSave the current game"},
    {ID_FILE_SAVE_AS, kFile, "Save &As...", nullptr, -1, "Save the current game with a new name\nSave As"},
    {0, kFile, nullptr, nullptr, -1, nullptr},
    {ID_APP_EXIT, kFile, "E&xit", nullptr, -1, "Quit Vostrelle Backgammon\nExit"},

    {ID_GAME_GO_TO_START, kGame, "Go to &Start", "Home", 4, "Go to the first move\nGo to the first move"},
    {ID_GAME_TAKE_BACK, kGame, "&Take back", "PgUp", 5, "Take back a move\nTake back a move"},
    {ID_GAME_REPLAY, kGame, "&Replay", "PgDown", 6, "Replay a move\nReplay a move"},
    {ID_GAME_GO_TO_END, kGame, "Go to &End", "End", 7, "Go to the last move\nGo to the last move"},
    {0, kGame, nullptr, nullptr, -1, nullptr},
    {ID_GAME_DOUBLE, kGame, "&Double", "Ctrl+D", -1, "Request a double\nRequest a double"},
    {ID_GAME_HINT, kGame, "&Hint", "Ctrl+H", 9, "Ask for a hint\nAsk for a hint"},

    {ID_OPTIONS_GAME_SETTINGS, kOptions, "&Game Settings...", nullptr, -1, "Game settings\nGame settings"},
    {ID_OPTIONS_SOUND_SETTINGS, kOptions, "&Sound Settings...", nullptr, -1, "Sound settings\nSound settings"},

    {ID_VIEW_TOOLBAR, kView, "&Toolbar", nullptr, -1, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, kView, "&Status Bar", nullptr, -1, "Show or hide the status bar\nToggle StatusBar"},
    {0, kView, nullptr, nullptr, -1, nullptr},
    {ID_VIEW_SCREEN_SIZE_1024, kScreenSize, "&1024x768", nullptr, -1, "Large screen size 1024 by 768"},
    {ID_VIEW_SCREEN_SIZE_800, kScreenSize, "&800x600", nullptr, -1, "Medium screen size 800 by 600"},
    {ID_VIEW_SCREEN_SIZE_640, kScreenSize, "&640x480", nullptr, -1, "Small screen size 640 by 480"},

    {ID_HELP_ONLINE_HELP, kHelp, "&Online Help", nullptr, -1, "Online help regarding Vostrelle Backgammon"},
    {ID_APP_ABOUT, kHelp, "&About Backgammon...", nullptr, -1, "About Vostrelle Backgammon\nAbout"},
};

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const CommandRow> MainFrameCommands() { return kRows; }

void RegisterMainFrameCommands() { afx::RegisterCommandTable(IDR_MAINFRAME, kRows); }

// Returns the row's text whole, status part and tooltip with the newline between them: 32789 gives
// "Ask for a hint\nAsk for a hint". The first match wins.
const char* CommandPrompt(UINT id) {
  for (const CommandRow& row : kRows) {
    // Separators have a null prompt; without the test for 0, CommandPrompt(0) would return null
    // instead of the empty string.
    if (row.id == id && row.id != 0) return row.prompt;
  }
  return "";
}

}  // namespace res
