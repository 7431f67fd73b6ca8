// Resource ids of the sea-battle library (shared by shoal.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_BACKGROUND 1
#define IDS_MUSIC 2
#define IDS_NARRATION 3
#define IDS_RULES 4
#define IDS_WINDOW 10
#define IDS_FOGHORN 11
#define IDS_ANCHORS 12
#define IDS_ROWBOAT 13
#define IDS_INVALID 14
#define IDS_YOUGO1 15
#define IDS_YOUGO2 16
#define IDS_IGO1 17
#define IDS_IGO2 18
#define IDS_PUTFISH 19
#define IDS_TURNFISH 20
#define IDS_SHOOT 21
#define IDS_HIT 22
#define IDS_MISS 23
#define IDS_SANK_FISH0 24  // the sink sounds of the computer's fish 0..3
#define IDS_SANK_FISH1 25
#define IDS_SANK_FISH2 26
#define IDS_SANK_FISH3 27
#define IDS_SINKFISH 28
#define IDS_FANFARE 29
#define IDS_SOSORRY 30
#define IDS_LAST_STRING 30

// Bitmaps: the player's fish lying (200 + i) and turned (207 + i), the
// computer's sunk fish (213 + i), the markers, the strips, the token, the
// turn sign and the options plaque.
#define IDB_FISH_LYING 200
#define IDB_TOKEN 204
#define IDB_HIT_MARKER 205
#define IDB_MISS_MARKER 206
#define IDB_FISH_TURNED 207
#define IDB_MISS_STRIP 211
#define IDB_HIT_STRIP 212
#define IDB_COMPUTER_FISH 213
#define IDB_TURN_SIGN 217
#define IDB_OPTIONS 460

// The options dialog: its template and controls.
#define IDD_SHOALOPTIONS 100
#define IDC_DEFAULTS 104
#define IDC_DIFFICULTY_BAR 105
#define IDC_HUMAN_FIRST 106
#define IDC_COMPUTER_FIRST 107

// The window's commands: the options menu and the computer's turn.
#define IDC_OPTIONS_MENU 100
#define IDC_COMPUTER_TURN 101
