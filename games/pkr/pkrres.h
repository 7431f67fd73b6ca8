// Resource ids of the video poker library (shared by pkr.rc and the code).
#pragma once

// The string table: every file the game opens.
#define IDS_BACKGROUND 1
#define IDS_MUSIC 2
#define IDS_NARRATION 3
#define IDS_RULES 4
#define IDS_BETBTNS 5
#define IDS_HOLDBTNS 6
#define IDS_CLRBETU 7
#define IDS_CLRBETD 8
#define IDS_CLRBETG 9
#define IDS_DEALU 10
#define IDS_DEALD 11
#define IDS_DEALG 12
#define IDS_DRAWU 13
#define IDS_DRAWD 14
#define IDS_DRAWG 15
#define IDS_CLOCK 16
#define IDS_BOOM 17
#define IDS_SSCROLL 18
#define IDS_MSCROLL 19
#define IDS_COIN 20
#define IDS_CEARBET 21
#define IDS_CARDDEAL 22
#define IDS_CLICK 23
#define IDS_PAYOFF 24
#define IDS_BUZZER 25
#define IDS_BIGBEN 26
#define IDS_EXPLODE 27
#define IDS_TOMTOMS 28
#define IDS_PENCIL 29
#define IDS_SQUEAK 30
#define IDS_WINDOW 31
#define IDS_LIGHTING 32
// Card n (1..52) is IDS_CARD1 + n - 1.
#define IDS_CARD1 64

// The options strip's picture (146 x 23), in every state.
#define IDB_OPTIONS_STRIP 296

// Dialog templates.
#define IDD_PKR_AMOUNT 235
#define IDD_PKR_PAYOFF 237
#define IDD_PKR_OPTIONS 239
#define IDD_PKR_HAND 273

// Controls of the window.
#define IDC_PKR_OPTIONS 119
#define IDC_PKR_BET1 120      // .. 126 bet maximum
#define IDC_PKR_BETMAX 126
#define IDC_PKR_CLEAR 127
#define IDC_PKR_HOLD1 128     // .. 132
#define IDC_PKR_DEAL 133
#define IDC_PKR_DRAW 134

// Controls of the dialogs.
#define IDC_PKR_AMOUNTBAR 303
#define IDC_PKR_SET304 304    // the payoff sets
#define IDC_PKR_SET305 305
#define IDC_PKR_SET306 306
#define IDC_PKR_SET307 307
#define IDC_PKR_SET308 308
#define IDC_PKR_SETAMOUNT 311
#define IDC_PKR_SETPAYOFFS 314
#define IDC_PKR_SET 316
#define IDC_PKR_CANCEL 1021
#define IDC_PKR_OK 1027
