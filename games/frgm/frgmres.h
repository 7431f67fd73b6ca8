// Resource ids of the picture-parts library (shared by frgm.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_BACKGROUND 1
#define IDS_ARTLIST 2
#define IDS_RULES 3
#define IDS_NARRATION 4
#define IDS_MUSIC 5
#define IDS_PICKART 6
#define IDS_MOVEART 7
#define IDS_PUTBACK 8
#define IDS_COMPLETE 9
#define IDS_BUZZER 10

// The clock panel's two faces (117 x 16).
#define IDB_BLANK_BMP 300
#define IDB_LOCALE_BMP 301

// The options plaque, up and down.
#define IDB_OPTIONS_UP 461
#define IDB_OPTIONS_DOWN 462

// The window's commands: the menu (the plaque, F2) and the rules (F1).
#define IDC_MENU_BUTTON 850
#define IDC_SHOW_RULES 1002

// The options dialog and its controls.
#define IDD_PARTS_OPTIONS 115
#define IDC_COLUMNS_BAR 1021
#define IDC_ROWS_BAR 1022
#define IDC_TIME_BAR 1023
#define IDC_FRAMED 1025
