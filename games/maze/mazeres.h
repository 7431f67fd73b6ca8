// Resource ids of the maze library (shared by maze.rc and the code).
#pragma once

// The string table: every file the game opens by a fixed name.
#define IDS_BACKGROUND 1
#define IDS_MUSIC 2
#define IDS_THUD 3
#define IDS_BOING 4
#define IDS_BUZZER 5
#define IDS_FANFARE 6
#define IDS_NARRATION 7
#define IDS_RULES 8
#define IDS_OPTIONS_ART 9

// The tile pieces, the miner's strips (up, right, down, left; the second
// hero's from 334), the two plates at the clock's place.
#define IDB_PIECES 301
#define IDB_LOCALE_BMP 302
#define IDB_BLANK_BMP 303
#define IDB_MINER_UP 330
#define IDB_SECOND_MINER 334

// The cursors over the maze: down, up, left, right, on the miner.
#define IDC_CURSOR_DOWN 116
#define IDC_CURSOR_UP 117
#define IDC_CURSOR_LEFT 118
#define IDC_CURSOR_RIGHT 119
#define IDC_CURSOR_MINER 120

// The menu button (plaque up and down) and its command; the rules' command.
#define IDB_MENU_UP 461
#define IDB_MENU_DOWN 462
#define IDC_MENU 850
#define IDC_SHOW_RULES 1002

// The options dialog: its template and the two bars.
#define IDD_MAZE_OPTIONS 115
#define IDC_LEVEL_BAR 1021
#define IDC_TIME_BAR 1022
