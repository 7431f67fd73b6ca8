// Resource ids of the cryptogram library (shared by crypt.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_BACKGROUND 1
#define IDS_RULES 2
#define IDS_NARRATION 3
#define IDS_MUSIC 4
#define IDS_PHRASES 5
#define IDS_SKULL 6
#define IDS_URN1 7
#define IDS_URN2 8
#define IDS_URN3 9
#define IDS_JOKE1 10
#define IDS_OUTTHERE 16
#define IDS_SPOOKMUS 17
#define IDS_BUTFLIES 18
#define IDS_GRYPHON 19
#define IDS_STAIRS 20
#define IDS_SANDTIME 21
#define IDS_FIREENG 22

// Bitmaps: the glyph sheet, the selection box, the ten hourglass cels.
#define IDB_GLYPHS 100
#define IDB_BOX 300
#define IDB_HOURGLASS1 301

// The menu button's command and the commands of the window.
#define IDC_MENU_BUTTON 800
#define IDM_RULES 456
#define IDM_NEWGAME 457
#define IDT_CLOCK 987

// The options dialog: its template and the two bars.
#define IDD_CRYPT_OPTIONS 865
#define IDC_LETTERS_BAR 870
#define IDC_TIME_BAR 875
