// Resource ids of the circular breakout library (shared by vrim.rc and the
// code).
#pragma once

// The string table: every file the game opens.
#define IDS_RULES 1
#define IDS_NARRATION 2
#define IDS_MUSIC 3
#define IDS_TOILET 4
#define IDS_SOSORRY 5
#define IDS_WINWAVE 6
#define IDS_STEPUP 7
#define IDS_LAWYER 8
#define IDS_AUNTEDNA 9
#define IDS_BALLOON 10
#define IDS_FERRIS 11
#define IDS_SICK 12
#define IDS_PADCEL45 13
#define IDS_PADCEL60 14
#define IDS_PADCEL90 15
#define IDS_LEVEL1 16  // .. IDS_LEVEL1 + 5: the six levels' art

// Bitmaps.
#define IDB_BALL 103
#define IDB_OPTIONS_UP 461
#define IDB_OPTIONS_DOWN 462

// The options dialog.
#define IDD_VRIM_OPTIONS 100
#define IDC_VRIM_OK 1
#define IDC_VRIM_CANCEL 2
#define IDC_VRIM_DEFAULTS 104
#define IDC_VRIM_BALLS 105
#define IDC_VRIM_LEVEL 106
#define IDC_VRIM_SPEED 107
#define IDC_VRIM_PADDLE 108
#define IDC_VRIM_BREAKOUT 109

// The options plaque, a child control of the game window.
#define IDC_VRIM_OPTIONS 100
