// Resource ids of the riddles library (shared by ridl.rc and the code).
#pragma once

// The string table: every file the game opens by a fixed name. (The
// narrations of the riddles are named by their sound numbers, see riddle.h.)
#define IDS_BACKGROUND 1
#define IDS_CLOCK 2
#define IDS_FONT 3
#define IDS_FISH 4
#define IDS_NESSIE 5
#define IDS_SKIER 6
#define IDS_MUSIC 7
#define IDS_TICK 8
#define IDS_TIMEOUT 9
#define IDS_CONGRATS 10
#define IDS_NOPE 11
#define IDS_TRYAGAIN 12
#define IDS_NARRATION 13
#define IDS_COLUMN 14
#define IDS_LAKEFISH 15
#define IDS_SERPENT 16
#define IDS_JETSKI 17
#define IDS_RULES 18
#define IDS_RIDDLES 19
#define IDS_OPTIONS_ART 20
#define IDS_FIRST_FILE IDS_BACKGROUND
#define IDS_LAST_FILE IDS_OPTIONS_ART

// The options plaque (up and down).
#define IDB_OPTIONS_UP 461
#define IDB_OPTIONS_DOWN 462

// The options button's command, and the answer box.
#define IDC_OPTIONS_BUTTON 100
#define IDC_ANSWER 201

// The options dialog: its template, the Defaults button and the two bars.
#define IDD_RIDDLE_OPTIONS 100
#define IDC_DEFAULTS 104
#define IDC_TIME_BAR 105
#define IDC_DIFFICULTY_BAR 106
