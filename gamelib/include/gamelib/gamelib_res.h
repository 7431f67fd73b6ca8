// Resource ids of the shared game library: its dialog templates, their
// controls and the rules scroll's cursors. Every module that links the
// library includes "gamelib.rc" in its own resource script.
#pragma once

#define IDD_NOTICE 201
#define IDD_WIDENOTICE 321
#define IDD_GAMEMENU 453
#define IDD_SOUNDSETTINGS 463
#define IDD_RULESSCROLL 900

// Options menu: buttons and results.
#define IDC_CONTINUE 454
#define IDC_QUIT 455
#define IDC_RULES 456
#define IDC_NEWGAME 457
#define IDC_OPTIONS 458
#define IDC_AUDIOSETTINGS 459

// Audio settings.
#define IDC_VOLUME 105
#define IDC_MUSIC 109
#define IDC_SOUNDEFFECTS 110

// Rules scroll: the result after OK and the paging cursors.
#define IDC_RULES_OK 900
#define IDC_NEXTPAGE 901
#define IDC_PREVPAGE 902
#define IDC_NOPAGE 903
