// Resource ids of the mankala library (shared by mank.rc and the code).
#pragma once

// The string table: every file the game opens, and the art folder that the
// board's picture names are taken from.
#define IDS_BACKGROUND 1
#define IDS_MUSIC 2
#define IDS_RULES 3
#define IDS_NARRATION 4
#define IDS_PICKUP 5
#define IDS_ONESHELL 6
#define IDS_IGOAGAIN 7
#define IDS_GOAGAIN 8
#define IDS_IGO3 9
#define IDS_YOUGO3 10
#define IDS_SOSORRY 11
#define IDS_FANFARE 12
#define IDS_GLOBE 13
#define IDS_CHAIR 14
#define IDS_POP 15
#define IDS_HONK 16
#define IDS_INK 17
#define IDS_WHEEL 18
#define IDS_NETSHELL 19
#define IDS_PAILS 20
#define IDS_FISHHOOK 21
#define IDS_ARMCHAIR 22
#define IDS_BROCHURE 23
#define IDS_OPTIONSART 24
#define IDS_ARTDIR 25

// The crab options dialog and its two bars.
#define IDD_CRABOPTIONS 102
#define IDC_LEVELBAR 1016
#define IDC_SHELLSBAR 1027

// The options menu's command (from the menu, or posted by the entry).
#define IDM_OPTIONS 419
