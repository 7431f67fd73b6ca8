// Resource ids of the peg solitaire library (shared by glmk.rc and the code).
#pragma once

// The string table: every file the game opens. The board pictures take
// the boards' own numbers, 10 to 13.
#define IDS_MUSIC 1
#define IDS_RULES 2
#define IDS_NARRATION 3
#define IDS_PUTBACK 4
#define IDS_JUMP 5
#define IDS_TAKEBACK 6
#define IDS_WON 7
#define IDS_GAMEOVER 8
#define IDS_DIALOGART 9
#define IDS_BOARDART 10
#define IDS_DART 20
#define IDS_DARTSOUND 21
#define IDS_KEG 22
#define IDS_KEGSOUND 23
#define IDS_STOOL 24
#define IDS_STOOLSOUND 25
#define IDS_ROWBOAT 30
#define IDS_ANCHORS 31
#define IDS_TAVERN 32
#define IDS_FRINIGHT 33
#define IDS_STNICMSG 34

// The game's menu and its buttons.
#define IDD_GLEMMICKMENU 452
#define IDC_MENU_CONTINUE 453
#define IDC_MENU_QUIT 454
#define IDC_MENU_RULES 455
#define IDC_MENU_NEWGAME 456
#define IDC_MENU_OPTIONS 457
#define IDC_MENU_AUDIO 458

// The options dialog: OK, Cancel, the random check and the four board
// buttons (made at run time, one id per board from 11).
#define IDD_GLEMMICKOPTIONS 115
#define IDC_OPT_OK 9
#define IDC_OPT_CANCEL 10
#define IDC_OPT_RANDOM 2005
#define IDC_OPT_BOARD 11

// The window's commands: the rules, the menu (the options button's id),
// a new board.
#define IDC_CMD_RULES 1000
#define IDC_OPTIONS_BUTTON 1001
#define IDC_CMD_NEWGAME 1002

// What the menu answers.
#define GLMK_MENU_NEWGAME 1002
#define GLMK_MENU_CONTINUE 1003
#define GLMK_MENU_QUIT 1004
#define GLMK_MENU_CHANGED 1005
