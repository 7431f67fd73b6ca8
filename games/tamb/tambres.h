// Resource ids of the musical memory library (shared by tamb.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_BACKGROUND 1
#define IDS_RIBBON 2
#define IDS_RULES 3
#define IDS_NARRATION 4
#define IDS_TIMBER 5
#define IDS_SIGN1 6  // SIGN1..SIGN5 are 6..10
#define IDS_MYSEAT 11
#define IDS_FANFARE 12
#define IDS_SOSORRY 13
#define IDS_ALARM 14
#define IDS_DIALOG_ART 15
#define IDS_STRIP0 20  // musician k's animation strip is IDS_STRIP0 + k
#define IDS_NOTE0 30   // musician k's note is IDS_NOTE0 + k

// Musician k's bitmaps: at rest IDB_REST0 + 2k, the empty place one more.
#define IDB_REST0 100

// The options dialog.
#define IDD_BANDOPTIONS 115
#define IDC_MUSICIANS 1021
#define IDC_SPEED 1022
#define IDC_PLAYGAME 1023
#define IDC_PLAYMUSIC 1024

// The options plaque: the button and its up and down pictures.
#define IDC_OPTIONS_BUTTON 114
#define IDB_OPTIONS_UP 461
#define IDB_OPTIONS_DOWN 462

// The window's commands: musician k was played (IDC_MUSICIAN0 + k), the
// round's series starts or is played again, the rules scroll.
#define IDC_MUSICIAN0 100
#define IDC_PLAY_SERIES 106
#define IDC_SHOW_RULES 1002
