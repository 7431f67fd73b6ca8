// Resource ids of the dice-and-doors library (shared by vlom.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_MUSIC 1
#define IDS_NARRATION 2
#define IDS_DOORCLOSE 3
#define IDS_DOOROPEN 4
#define IDS_DICE 5
#define IDS_SORRY 6
#define IDS_SOSORRY 7
#define IDS_NOPE 8
#define IDS_APPLAUSE 9
#define IDS_BACKGROUND 10
#define IDS_LEFTROLL 11
#define IDS_RIGHTROLL 12
#define IDS_RULES 13
#define IDS_EXTRA 16
#define IDS_GHOST 17
#define IDS_HAT 18
#define IDS_MEOW 19
#define IDS_HICCUPS 20
#define IDS_FOOTSTEP 21
#define IDS_SINGRAIN 22
#define IDS_BOTTLE 23
#define IDS_CATOPEN 24
#define IDS_CATCLOSED 25
#define IDS_DOOR1 32
#define IDS_DIESTRIP 41
#define IDS_LSPOT 48
#define IDS_RSPOT 55
#define IDS_ALLDOORS 62
#define IDS_SHAKE 65
#define IDS_ROLL 66

// The options plaque (up and down).
#define IDB_OPTIONS_UP 461
#define IDB_OPTIONS_DOWN 462

// The options button's command.
#define IDC_OPTIONS_BUTTON 100
