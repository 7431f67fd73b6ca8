// Resource ids of the card patience library (shared by cmbr.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_MUSIC 1
#define IDS_NARRATION 2
#define IDS_BACKGROUND 3
#define IDS_SCROLLBUTTON 4
#define IDS_UNDO 5
#define IDS_CARDDEAL 6
#define IDS_APPLAUSE 7
#define IDS_SOSORRY 8
#define IDS_HORNS 9
#define IDS_SPACESHIP 10
#define IDS_SPACERAY 11
#define IDS_DONEYET 12
#define IDS_HAIRPOP 13
#define IDS_LOLLIPOP 14
#define IDS_HAIRCUT 15
#define IDS_GUM 16
#define IDS_UFO_A 17
#define IDS_UFO_B 18
#define IDS_DIALOG_ART 19
#define IDS_RULES 20
#define IDS_DECK0 32
#define IDS_CARDBACK1 40

// The card back dialog.
#define IDD_CARDBACK 100

// The window's commands: the options menu and a new game.
#define IDC_OPTIONS_MENU 100
#define IDC_NEW_GAME 457
