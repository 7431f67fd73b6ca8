// Resource ids of the phrase guessing library (shared by wxq.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_BACKGROUND 1
#define IDS_MUSIC 2
#define IDS_NARRATION 3
#define IDS_RULES 4
#define IDS_PHRASES 5
#define IDS_GUESSART 6
#define IDS_OPTIONSART 7
#define IDS_REVEAL 8
#define IDS_GAMEOVER 9
#define IDS_YOUWIN 10
#define IDS_BADGUESS 11
// The four categories (person, place, phrase, title): picture and sound.
#define IDS_CATEGORY_ART 16
#define IDS_CATEGORY_SOUND 20
// The four gags (bird, horse, horse, flower): strip and sound.
#define IDS_GAG_ART 24
#define IDS_GAG_SOUND 28

// The letter tiles A to Z are bitmaps 101 to 126; the menu plaque.
#define IDB_LETTER_A 101
#define IDB_MENU 460

// The options dialog.
#define IDD_PHRASE_OPTIONS 100
#define IDC_DEFAULTS 104
#define IDC_FIXED_ORDER 106
#define IDC_SHOW_CATEGORY 111
#define IDC_SPEED_BAR 112
#define IDC_LETTERS_BAR 114

// The guess box.
#define IDD_GUESS 102
#define IDC_GUESS_EDIT 101

// The window's menu command.
#define IDC_MENU_COMMAND 100
