#pragma once
// The positions the render tool paints.
class CBackGammonGame;

namespace rendertool {

// A new game, as the New Game command starts it.
void ShowStartPosition(CBackGammonGame& game);

// White to move with 5-3 and a checker picked up, its legal destinations
// badged; Black has a checker on the bar and owns the cube at 2; both
// sides have borne checkers off.
void ShowMidGame(CBackGammonGame& game);

}  // namespace rendertool
