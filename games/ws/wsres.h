// Resource ids of the word search library (shared by ws.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_BACKGROUND 1
#define IDS_LETTERS 2
#define IDS_DAISY 3
#define IDS_CHICKEN 4
#define IDS_COW 5
#define IDS_WORDLIST_ART 6
#define IDS_DIALOG_ART 7
#define IDS_MUSIC 8
#define IDS_TICK 9
#define IDS_BUZZER 10
#define IDS_BRAWK 11
#define IDS_SLURP 12
#define IDS_OINK 13
#define IDS_LOVESME 14
#define IDS_TINYBELL 15
#define IDS_NOPE 16
#define IDS_TRYAGAIN 17
#define IDS_APPLAUSE 18
#define IDS_NARRATION 19
#define IDS_RULES 20

// The options plaque: up, and greyed while it is disabled.
#define IDB_OPTIONS_UP 461
#define IDB_OPTIONS_DISABLED 462

// The options button's command.
#define IDC_OPTIONS_BUTTON 100

// The options dialog: OK, Cancel, the time bar and the forward-only switch.
#define IDD_WS_OPTIONS 500
#define IDC_WS_CANCEL 501
#define IDC_WS_OK 502
#define IDC_WS_TIMEBAR 504
#define IDC_WS_FORWARD 1035

// The result box and the word list (both end on button 1).
#define IDD_WS_RESULT 333
#define IDD_WS_WORDLIST 321
