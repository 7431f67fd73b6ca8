// Resource ids of the board game library "tkfmeta.dll".
#pragma once

#define IDS_BOARD_TEMPLATE 3
#define IDS_TOSK_THEME 10
#define IDS_FENK_THEME 11
#define IDS_TOSK_STAR 12
#define IDS_FENK_STAR 13
#define IDS_BOARD_RULES 14

// Dialog templates.
#define IDD_BOARDMENU 110
#define IDD_ITEM_NOTICE 202
#define IDD_TURN_NOTICE 203
#define IDD_MINIMAP 204
#define IDD_YES_NO 208
#define IDD_BACKPACK 910
#define IDD_NOTEBOOK 920
#define IDD_STORE 930
#define IDD_PAWNSHOP 940

// Cursors: the backpack's log and sound items (the notebook's speaking
// pictures too), the store's and the pawn shop's items.
#define IDC_BACKPACK_LOG 921
#define IDC_BACKPACK_SOUND 922
#define IDC_STORE_ITEM 931
#define IDC_PAWN_ITEM 941

// The options menu's buttons.
#define IDC_MENU_SAVE 1057
#define IDC_MENU_MAINMENU 1059
#define IDC_MENU_AUDIO 1060
#define IDC_MENU_RETURN 1061
#define IDC_MENU_RULES 1065
