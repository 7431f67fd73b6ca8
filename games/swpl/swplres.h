// Resource ids of the lighthouse beam library (shared by swpl.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_BORDER 1
#define IDS_BEAMS 2
#define IDS_PICTURES 3
#define IDS_RULES 4
#define IDS_NARRATION 5
#define IDS_MUSIC 6
#define IDS_PICK 7
#define IDS_BONG 8
#define IDS_BUZZER 9
#define IDS_WON 10

#define IDB_LIGHTHOUSE 301
// The options plaque (up and down).
#define IDB_OPTIONS_UP 461
#define IDB_OPTIONS_DOWN 462

#define IDC_OPTIONS_BUTTON 850
#define IDC_RULES_COMMAND 1002

// The options dialog.
#define IDD_SWPLOPTIONS 115
#define IDC_SWEEPS_BAR 1021
#define IDC_SPEED_BAR 1023
#define IDC_MIDNIGHT 1024
#define IDC_AUTOMATIC 1025
