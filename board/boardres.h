// Resource ids of the board game library "tkfmeta.dll".
#pragma once

#define IDS_BOARD_TEMPLATE 3
#define IDS_TOSK_THEME 10
#define IDS_FENK_THEME 11
#define IDS_TOSK_STAR 12
#define IDS_FENK_STAR 13
#define IDS_BOARD_RULES 14
