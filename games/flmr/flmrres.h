// Resource ids of the archery library (shared by flmr.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_FIELD 1
#define IDS_MUSIC 2
#define IDS_NARRATION 3
#define IDS_RULES 4
#define IDS_WINWAVE 5
#define IDS_DEATH 6
#define IDS_GAMEOVER 7

// The sprite strips and pictures.
#define IDB_BALE 103
#define IDB_ENEMY 107
#define IDB_ARCHER 110
#define IDB_BOLT 111
#define IDB_ARROW 112
#define IDB_BURN 113
#define IDB_ENEMY_DEATH 114
#define IDB_ARCHER_DEATH 115
#define IDB_LIFE 116
#define IDB_OPTIONS 460

// The options dialog.
#define IDD_ARCHERY_OPTIONS 100
#define IDC_ARCHERY_OK 101
#define IDC_ARCHERY_CANCEL 102
#define IDC_ARCHERY_DEFAULTS 103
#define IDC_SPEED_BAR 104
#define IDC_LEVEL_BAR 108
#define IDC_LIVES_BAR 111

// The options menu's command (the plaque, F2).
#define IDC_OPTIONS_MENU 100
