// Resource ids of the whack-the-animal library (shared by twk.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_BACKGROUND 1
#define IDS_WATCHES 2
#define IDS_MALLET 3
#define IDS_MUSIC 4
#define IDS_NARRATION 5
#define IDS_RULES 6
#define IDS_BUZZER 7
#define IDS_CUCKOO 8
#define IDS_LAKE 9
#define IDS_YODEL 10
#define IDS_BEE 11
#define IDS_BEAVER1 16  // .. IDS_BEAVER1 + 6

// The options plaque (up, and disabled while the menu runs).
#define IDB_OPTIONS_UP 461
#define IDB_OPTIONS_DOWN 462

// The options button's command (F2 sends it too).
#define IDC_OPTIONS_BUTTON 100

// The options dialog: OK, Cancel and the two bars.
#define IDD_WHACK_OPTIONS 500
#define IDC_WHACK_CANCEL 501
#define IDC_WHACK_OK 502
#define IDC_GAMETIME_BAR 504
#define IDC_BEAVERTIME_BAR 505

// The game-over box.
#define IDD_WHACK_GAMEOVER 333
