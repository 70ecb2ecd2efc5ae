#pragma once
// The legal-move badges last drawn, and the number each one shows.
#include "game/move_record.h"
#include "platform/core/win_geometry.h"

extern MoveRecord g_badgeRecords[9];
extern POINT g_badgeCentres[50];
// Set by the board input while the player carries a checker.
extern BOOL g_bCarrying;

void InitBadgeRecords();

// The pips a badge shows: the record's die, or for a cell reached with more
// than one die the two faces added up, or for a double the face times the
// number of steps.
int BadgeNumber(const MoveRecord* records, int index, int die0, int die1);
