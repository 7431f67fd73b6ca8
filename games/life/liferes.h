// Resource ids of the life library (shared by life.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_MUSIC 1
#define IDS_NARRATION 2
#define IDS_BACKGROUND 3
#define IDS_SCROLLBUTTON 4
#define IDS_CALENDAR 5
#define IDS_GENERATION 6
#define IDS_NOTHINGLEFT 7
#define IDS_GAMEOVER 8
#define IDS_SORRY 9
#define IDS_COLONYSOUND 10
#define IDS_RULES 11
#define IDS_COLONY1 16  // .. 20: the five village pictures
#define IDS_MONTH1 32   // .. 43: January .. December

// The options dialog.
#define IDD_LIFEOPTIONS 110
#define IDC_VILLAGES_BAR 1010
#define IDC_SPEED_BAR 1011
#define IDC_YEARS_BAR 1025
#define IDC_PREPLACE 1027

// The window's commands.
#define IDC_EVOLVE 101
#define IDC_OPTIONS_MENU 102
