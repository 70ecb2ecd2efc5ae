#pragma once
// The neural player's weights file, checked before the main window is shown:
// a missing or refused file (too short, a value that is not finite) would end
// the program at the first computer move, with the game lost.
#include "platform/core/win_types.h"

// TRUE when the file is there and acceptable. Otherwise the neural player's
// own text is shown in a message box (and printed), and the result is FALSE.
BOOL CheckWeightsFile();
