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
