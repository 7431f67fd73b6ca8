// Resource ids of the maze chase library (shared by scrv.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_MAZE1 1  // 1..4: the four mazes
#define IDS_TOSK_RIGHT 5  // 5..8: right, left, up, down
#define IDS_FENK_RIGHT 9  // 9..12
#define IDS_TURTLE_NORMAL 13  // 13..16: up, down, left, right
#define IDS_TURTLE_EDIBLE 17  // 17..20
#define IDS_TURTLE_FLASH 21  // 21..24
#define IDS_LIFE 25
#define IDS_BALLOONS 26
#define IDS_MUSIC 27
#define IDS_NARRATION 28
#define IDS_RULES 29
#define IDS_NEWLIFE 30
#define IDS_WIN 31
#define IDS_APPLAUSE 32
#define IDS_TAPS 33
#define IDS_SORRY 34
#define IDS_GULP 35
#define IDS_POWER 36
#define IDS_DIALOGART 37

// The dot patches and the Options plaque.
#define IDB_POWER_PATCH 338
#define IDB_OPTIONS_DISABLED 340
#define IDB_OPTIONS 341
#define IDB_DOT_PATCH 346

// The dialogs and their controls.
#define IDD_SCRV_MESSAGE 333
#define IDD_SCRV_OPTIONS 500
#define IDC_SCRV_CANCEL 501
#define IDC_SCRV_OK 502
#define IDC_SCRV_LEVEL 503
#define IDC_SCRV_LIVES 504

// The Options button's command.
#define IDC_OPTIONS_BUTTON 119
