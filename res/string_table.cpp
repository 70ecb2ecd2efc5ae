/*
 * Keeps the program's texts in one constant array and serves it two ways: RegisterStringTable
 * hands the whole array to the platform's table, while TableText searches the array itself and so
 * works before any registration. The data is static, so the span and the texts stay valid for the
 * whole run and nobody frees them.
 */
#include "res/string_table.h"

namespace res {
namespace {

// The document string is positional: seven fields split by newlines, in the order MFC reads them.
// The second field is empty on purpose of position; without its newline the filter name and
// extension would each move up one place. The order of the entries themselves is free, since
// lookup compares ids.
constexpr core::StringTableEntry kTexts[] = {
    {IDS_DOC_STRINGS,
     "Vostrelle Backgammon\n\nVostrelle Backgammon\nVostrelle Backgammon Game (*.vbackgammon)\n.vbackgammon\n"
     "VostrelleBackgammon.Document\nVostrelle Backgammon Save"},
    {IDS_DOUBLING_REQUEST, "Doubling Request"},
    {IDS_CONFIRM_DOUBLE, "Are you sure you want to double the game?"},
    {IDS_ACCEPT_DOUBLE, "Do you accept double?"},
    {IDS_GAME_DOUBLED, "Game has been doubled."},
    {IDS_OFFER_REJECTED, "Offer rejected."},
    {IDS_WHITE, "White"},
    {IDS_BLACK, "Black"},
    {IDS_NEXT_GAME, "Proceed to next game?"},
    {IDS_TARGET_IS, "Target is"},
    {IDS_END_OF_GAME, "End of game"},
    {IDS_WINS_BY, "wins by"},
    {IDS_END_OF_SESSION, "End of session."},
    {IDS_WINNER_IS, "The winner is:"},
    {IDS_UNKNOWN_SESSION, "Unknown"},
    {IDS_KIND_HUMAN, "Human"},
    {IDS_KIND_COMPUTER, "Comp."},
    {IDS_KIND_NETWORK, "Network"},
    {IDS_NOT_CUBE_OWNER, "You do not own the doubling cube"},
    {IDS_CRAWFORD_NO_DOUBLE,
     "Under the Crawford rule you cannot Double the game, since a player needs only one point to win."},
    {IDS_GOES_FIRST, "goes first."},
    {IDS_NETWORK_GAME_LOADED,
     "You tried to load a Network Game but you are not Connected.\nConnect to the remote player first if you "
     "want to play this game through the network.\n The game has been loaded as a Human vs Human game."},
    {IDS_WARNING, "Warning"},
    {IDS_OTHER_ACCEPTS_DOUBLE, " do you accept double?"},
    {IDS_NO_GAME_IN_PROGRESS, "There is no game in progress. Do you want to start a new game?"},
    {IDS_REG_FLAGS, "flags"},
    {IDS_REG_SHOW, "Show"},
    {IDS_REG_TOP, "Top"},
    {IDS_REG_LEFT, "Left"},
    {IDS_REGISTRY_KEY, "Quessel Software"},
    {IDS_GAME_PROFILE, "Vostrelle1\\Backgammon"},
    {IDS_FAMILY_PROFILE, "Vostrelle1"},
    {IDS_PIP_COUNT, "Pip Count"},
    {IDS_REG_WINDOW_SETTINGS, "IDS_REG_WINDOW_SETTINGS"},
    {IDS_ABOUT_TEXT, "Vostrelle Backgammon v%s\nCopyright \u00A9 Quessel Software. All rights reserved."},
    {IDS_REG_SIZE_INDEX, "WPSizeIndex"},
    {AFX_IDS_APP_TITLE, "Vostrelle Backgammon"},
};

}  // namespace

std::span<const core::StringTableEntry> StringTable() { return kTexts; }

void RegisterStringTable() { core::RegisterStringTable(StringTable()); }

// A linear search in which the first match wins, so a second entry with the same id would never be
// returned here. Id 134 gives "White"; 142 matches nothing and falls through to the end.
const char* TableText(UINT id) {
  for (const core::StringTableEntry& entry : kTexts) {
    if (entry.id == id) return entry.text;
  }
  // An empty literal rather than null, so the result can be printed or copied without a check.
  return "";
}

}  // namespace res
