// The board's map data: the bitmap and node tables that the map description
// ("META.GTL") is compiled into, the art block of each bitmap, and the
// compiler that fills them.
//
// The tokenizer and parser work on text held in memory and hand every error
// to a report function, so they run without windows or files (tests, the
// benchmark and the fuzzer use them alone). Compile(file name) reads the file
// and, unless a report function was set, shows each error in a message box.
// gtlcompile.cpp, gtldata.cpp, gtllayout.cpp and sectors.cpp use no platform
// call: keep window, file and record code out of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "win16/types.h"

class CGtlDoc;
class CQjzMgr;
class CGtlView;
class CDC;
class CRect;
struct CGameRecord;
struct CHero;

// ---- limits ------------------------------------------------------------------------
constexpr int MAX_BITMAPS = 130;  // at most 129 in use
constexpr int MAX_NODES = 550;    // at most 549 in use
constexpr int MAX_LINKS = 6;
constexpr int MAX_TOKENS = 100;   // one statement, the end token included
constexpr int STRING_LIST_SIZE = 512;
constexpr int MAX_PHYSICAL_LINE = 511;
constexpr int LABEL_LENGTH = 11;
constexpr int FILE_NAME_LENGTH = 60;  // a BITMAP's file name
constexpr int MAP_DIR_LENGTH = 59;    // with the backslash that DIRECTORY appends
constexpr int MAP_NAME_LENGTH = 59;   // the description's own file name, as kept
constexpr int ART_PATH_LENGTH = 32;   // map directory + file name
constexpr int NUMBER_IMAGES = 25;     // "f00" .. "f24"
constexpr int TOP_MARGIN = 24;

// ---- tokens ------------------------------------------------------------------------
enum : int16_t {
    TOK_NUMBER = 102,
    TOK_STRING = 103,
    TOK_IDENT = 104,
    TOK_COMMA = 106,
    TOK_EQUALS = 107,
    TOK_LPAREN = 108,
    TOK_RPAREN = 109,
    TOK_PLUS = 110,
    TOK_MINUS = 111,
    TOK_SEMICOLON = 112,
    TOK_COLON = 113,
    TOK_END = 120,
};

// Keyword codes (the value of an identifier token that is a keyword).
enum : int16_t {
    KW_BITMAP = 201,
    KW_NODE = 202,
    KW_LINK = 203,
    KW_ABOVE = 204,
    KW_BELOW = 205,
    KW_LEFT = 206,
    KW_RIGHT = 207,
    KW_PALETTE = 208,
    KW_SPRITE = 209,
    KW_PASSTHRU = 210,
    KW_PREVIOUS = 211,
    KW_LINKPREV = 212,
    KW_POSITION = 213,
    KW_DIRECTORY = 214,
    KW_OVERLAY = 215,
    KW_MASKED = 216,
    KW_METAGAME = 217,
    KW_WEIGHT = 218,
    KW_BORDER = 220,
    KW_SECTOR = 221,
    KW_SENSITIVITY = 222,
    KW_FOREGROUND = 223,
    KW_BACKGROUND = 224,
    KW_ANIMATED = 225,
    KW_SIZE = 226,
    KW_MIDDLE = 227,
    KW_FREQ = 228,
    KW_END = 230,
};

struct GtlKeyword {
    int16_t nCode;
    const char* pszText;
};
// In lookup order; ends with a code-0 entry.
extern const GtlKeyword GtlKeywords[];

struct CGtlToken {
    int16_t nType;
    int16_t nValue;   // number, keyword code or the character
    int16_t nString;  // offset of the text in the string list
    int16_t nLine;    // 1-based physical line
    int16_t nColumn;  // 0-based byte offset in that line
};

// ---- art blocks --------------------------------------------------------------------
enum : uint8_t {
    QJF_CHAIN = 0x01,
    QJF_MASKED = 0x04,
    QJF_REGISTERED = 0x08,
    QJF_NOBACKGROUND = 0x10,
    QJF_VISIBLE = 0x20,
    QJF_LOADED = 0x80,
};
enum : uint8_t {
    QJA_ANIMATED = 0x01,
    QJA_POSITIONED = 0x02,
    QJA_LOCKED = 0x04,
};
enum : int16_t { QJZ_BITMAP = 1, QJZ_SPRITE = 2 };
enum : int16_t { LAYER_NONE = 0, LAYER_FOREGROUND = 64, LAYER_MIDDLE = 128, LAYER_BACKGROUND = 192 };

// One per BITMAP statement, allocated all zeros by the compiler, which
// writes the placement, size, layer and animation fields; the drawing
// manager fills the rest when it registers and loads the block.
struct CQjzObject {
    char szPath[ART_PATH_LENGTH + 1];  // map directory + file name
    int16_t nKind;                     // QJZ_BITMAP, QJZ_SPRITE
    CQjzObject* pNext;
    CQjzObject* pPrev;
    uint8_t bFlags;      // QJF_*
    uint8_t bAnimFlags;  // QJA_*
    int16_t nCels;
    int16_t nLayer;
    int16_t nPause;
    int16_t nRepeats;
    int16_t nTick;
    int16_t nX, nY;
    int16_t nOnMap;  // 1 scrolls with the map, 0 fixed in the window
    int16_t nWidth, nHeight;
    void* pArt;  // the loaded bitmap or sprite
    uint32_t dwStamp;
};

// ---- table entries -----------------------------------------------------------------
enum : uint16_t {
    BMF_PLACED = 0x0001,
    BMF_SPRITE = 0x0002,
    BMF_PALETTE = 0x0004,
    BMF_OVERLAY = 0x0008,
    BMF_MASKED = 0x0010,
    BMF_METAGAME = 0x0020,
    BMF_ONMAP = 0x0040,
    BMF_POSITION = 0x0080,
    BMF_SPECIAL = 0x0100,  // drawn by special code (heroes, buttons, numbers)
};
// Relative kinds of a bitmap: the keyword codes.
enum : int16_t { REL_NONE = 0, REL_NODE = KW_NODE, REL_ABOVE = KW_ABOVE, REL_BELOW = KW_BELOW,
                 REL_LEFT = KW_LEFT, REL_RIGHT = KW_RIGHT };

struct CGtlBitmap {
    char szLabel[LABEL_LENGTH + 1];
    char szFileName[FILE_NAME_LENGTH + 1];
    uint16_t wFlags;  // BMF_*
    CQjzObject* pBlock;
    int16_t nRelKind;  // REL_*
    int16_t nRef;      // node index (REL_NODE) or bitmap index
};

enum : uint8_t {
    NDF_RELATIVE = 0x04,   // position relative to a bitmap
    NDF_BOARD = 0x08,      // a board position (cleared by BORDER)
    NDF_WEIGHTED = 0x10,   // WEIGHT or PASSTHRU given
    NDF_SENSITIVE = 0x20,  // SENSITIVITY given
    NDF_MENU = 0x40,       // labelled "menu"
};

struct CGtlNode {
    char szLabel[LABEL_LENGTH + 1];
    int16_t anLinks[MAX_LINKS];
    int16_t nLocation;  // 300..346, else 0
    int16_t nSector;    // 361..380, 360 when SECTOR named none, 0 without SECTOR
    int16_t nBitmap;    // the bitmap the position is relative to (NDF_RELATIVE)
    int16_t nX, nY;
    int16_t nLinks;
    uint8_t bFlags;  // NDF_*
    uint8_t bWeight;
    uint8_t bSensitivity;
};

struct CMapPoint {
    int16_t x = 0, y = 0;
    int16_t bOnMap = 0;  // 1 map coordinates, 0 window coordinates
};

// The on-board buttons' chain (ids 1 mini-map, 2 backpack, 3 options
// scroll): a button joins at the head when its first image is bound.
struct CButtonChain {
    int16_t anIds[3] = {};
    int16_t nLinked = 0;
    void Link(int nId);
};

struct CGtlPath;

// ---- error codes of the compiler -----------------------------------------------------
// ReadLine answers one of these (or GTL_READ_EOF) when no statement is ready.
enum : int {
    GTL_READ_OK = 0,
    GTL_READ_EOF = 1,
    GTL_ERR_IDENT_OVERFLOW = 100,   // "ReadLine - String List overflow"
    GTL_ERR_STRING_OVERFLOW = 101,  // "ReadLine - String List overflow"
    GTL_ERR_UNTERMINATED = 102,
    GTL_ERR_INVALID_CHAR = 103,
    GTL_ERR_TOO_MANY_TOKENS = 104,
    GTL_ERR_LINE_TOO_LONG = 105,
};
// Compile's only failure: the description cannot be opened.
constexpr int GTL_ERR_OPEN = 100;

// ---- the map data --------------------------------------------------------------------
// text, caption: what the message box shows.
using GtlReportFn = std::function<void(const char* pszText, const char* pszCaption)>;

class CGtlData {
public:
    CGtlData();
    ~CGtlData();
    CGtlData(const CGtlData&) = delete;
    CGtlData& operator=(const CGtlData&) = delete;

    // Both tables exist (their allocation can fail; the document then does
    // not open).
    BOOL TablesOk() const { return m_pBitmaps && m_pNodes; }

    // ---- compiling
    // Reads the file (text mode) and compiles it; FALSE only when it cannot
    // be opened (error 100, reported). Without a report function the errors
    // are shown in message boxes.
    BOOL Compile(const char* pszFileName);
    // Compiles a description held in memory (the part of Compile after the
    // file is open).
    void CompileText(const char* pText, size_t nLength);
    // One statement's tokens into the token table: GTL_READ_OK, or
    // GTL_READ_EOF / an error code when no statement is ready.
    int ReadLine();
    // Executes the statement in the token table.
    void ParseLine();
    // "Error: %s." captioned with the token's line and column, or
    // "Error message" without a token.
    void ReportError(const CGtlToken* pToken, const char* pszMessage);

    // ---- tables
    // Links two nodes both ways (each side only when it does not list the
    // other yet; a side that already has six links reports and stays).
    void LinkNodes(int a, int b);
    // First entry whose label is exactly the text (both cut to 11
    // characters); -1 when none.
    int FindBitmapLabel(const char* pszLabel) const;
    int FindNodeLabel(const char* pszLabel) const;
    // The node's point: its position, plus its bitmap's block position when
    // it is relative to one; with a size, moved so a sprite of that size
    // stands on it (left by width / 2, up by height).
    CMapPoint NodeToPoint(const CGtlNode* pNode, const int16_t* pSize = nullptr) const;
    // Places the relative bitmaps and computes the map's size.
    void LayoutMap();
    // Binds node labels: menu nodes, locations, default hit radii.
    void SetUpNodes();
    // The node of a location code (347: the first hero's node); null when
    // none.
    CGtlNode* FindLocationNode(int nCode);

    // ---- the board's drawing (gtlpaint.cpp, window side)
    // Registration, layout, node set-up, the fixed labels and the heroes;
    // TRUE when it registered any block.
    BOOL InitBoardSprites(CGtlView* pView);
    void CreateHero(CGtlBitmap& entry);
    // Both passes, the heroes, the badge, the buttons and the moves left.
    void PaintBoard(CGtlView* pView, const CRect* pClip, CDC* pDC);
    void DrawPass(CDC* pDC, BOOL bOverlay);
    void DrawSprite(CDC* pDC, CQjzObject* pBlock, BOOL bTest);
    void SetCoordinateMode(CDC* pDC, BOOL bOnMap);
    // Creates the off-screen bitmap when a palette exists and memory allows.
    void CreateOffscreen();
    void DeleteBoardState();
    // Mirrors both heroes into the record and carries the action out
    // (gtlaction.cpp); 100 / 101 when the first / second hero is missing.
    int DoAction(int nCode, BOOL* pClose);
    // A mouse event of the view (2 left down, 4 left up, 8 right up) at a
    // window point, for the on-board buttons and the nodes; 0, or nonzero
    // for any other event.
    int OnMouse(CGtlView* pView, int nEvent, int x, int y);

    // ---- clicks and walks (gtlmove.cpp, window side; the geometry in
    // gtlpath.cpp)
    int HitTestNode(const CMapPoint& point) const;
    // The id of a button that fired (1 mini-map, 2 backpack, 3 options), or 0.
    int HitTestButton(const CMapPoint& point, int nEvent);
    void SetPressedButton(int nId);
    CQjzObject* GetButtonImage(int nId) const;
    // Walks the current hero to the target (none: -1), then lets computer
    // heroes take their turns until a person's turn comes.
    void WalkTo(int nTarget);
    // 0, 100 without a current hero sprite, 101 without a path.
    int MoveHero(int nTarget);
    std::unique_ptr<CGtlPath> FindPath(int nFrom, int nTo) const;
    void SetHeroDirection(CQjzObject* pSprite, const CMapPoint& from, const CMapPoint& to);
    void PlaceCharacters();
    void StoreMovesLeft(CHero* pHero);
    int FindNodeByLabel(const char* pszLabel) const;
    int NodeDistance(int a, int b) const;
    // The computer player's target location for the current hero; 0 while
    // the computer has no choice to make.
    int ChooseBestMove();
    // The turn's ending after a walk (the hook where locations, events and
    // the next turn plug in).
    void EndOfMove();
    // Passes the turn when the current hero has none left and spins for
    // the next; 1 when the hero travels on and the turn goes on.
    int EndOfTurn();
    // Runs the spinner for the current hero; his moves left become the
    // result (0 when the spin failed or was interrupted).
    void SpinForCurrentHero();
    // Carries the current hero along the route of a ride (410..419) and
    // answers the node it ends on (the caller makes it his node); -1 when
    // there is no such ride or its end names no node (he stays).
    int RideTransport(int nKind, BOOL bFirstHero);
    // Moves a hero straight to a node: his star twinkles there, then he
    // stands on it in his own art.
    void JumpCharacter(CHero* pHero, int nNode);
    // Jumps the hero to a random plain node of the sector (none: he stays).
    void JumpToSectorNode(CHero* pHero, int nSector);
    // A sector event (mode 0) or narration (mode 1) for the current hero.
    int RunSectorEvent(int nMode);
    // A narration from the data tree as a queued self-deleting wave; TRUE
    // when it started.
    BOOL PlaySectorNarration(const char* pszNarration, BOOL bWait);

    // ---- the rules on the window (gtlrules.cpp)
    // Takes up the game record and, for a new game, sets up the objectives.
    void TakeUpGame();
    // The locations' actions, the mini-games and the game's end of DoAction.
    int DoRulesAction(int nCode, BOOL* pClose);
    // Waits for the waves, then closes the board for the front end.
    void CloseForAction(BOOL* pClose);
    // The current hero's theme as the record's Music setting says.
    void ApplyMusicSetting();
    // After a 750 ms pause the current hero rides (410..419) to the ride's
    // end, which becomes his node.
    void RideOn(int nKind);
    // Computer heroes take their turns until a person's turn comes.
    void RunComputerTurns();

    // ---- members
    CGtlDoc* m_pDoc = nullptr;
    CGameRecord* m_pGameRecord = nullptr;

    CGtlBitmap* m_pBitmaps = nullptr;  // MAX_BITMAPS entries
    CGtlNode* m_pNodes = nullptr;      // MAX_NODES entries
    int16_t m_nBitmaps = 0;
    int16_t m_nNodes = 0;

    // compiler state
    char m_szMapDir[MAP_DIR_LENGTH + 1] = {};
    char m_szFileName[MAP_NAME_LENGTH + 1] = {};
    const char* m_pSource = nullptr;  // the open description
    size_t m_nSourceLength = 0;
    size_t m_nSourcePos = 0;
    int16_t m_nLine = 0;
    BOOL m_bEndOfFile = FALSE;
    int16_t m_nPrevNode = -1;               // node of the latest NODE statement
    const CGtlToken* m_pLabel = nullptr;    // label token of the current statement
    CGtlToken m_aTokens[MAX_TOKENS] = {};
    int16_t m_nTokens = 0;    // tokens before the end token
    int16_t m_nCurrent = 0;   // the parser's current token
    char m_szStrings[STRING_LIST_SIZE] = {};
    int16_t m_nStringPos = 0;
    GtlReportFn m_fnReport;

    // layout
    CQjzObject* m_apNumbers[NUMBER_IMAGES] = {};
    int16_t m_nMapWidth = 0;
    int16_t m_nMapHeight = 0;
    int16_t m_nTopMargin = TOP_MARGIN;
    BOOL m_bLayoutChanged = FALSE;
    BOOL m_bGameStarted = FALSE;
    int16_t m_nGoalLocation = 0;

    // the board's working state (the window side: gtlpaint.cpp)
    CQjzMgr* m_pQjzMgr = nullptr;        // the drawing manager
    CHero* m_pHeroes = nullptr;          // the hero list, newest first
    CHero* m_pCurrentHero = nullptr;
    CQjzObject* m_apButtons[3][2] = {};  // mini-map, backpack, options: normal, pressed
    int16_t m_nButtonDown = 0;           // the button shown pressed (0: none)
    CButtonChain m_buttons;
    DWORD m_dwLastClick = 0;             // GetTickCount of the click being handled, 0 none
    CQjzObject* m_apBadges[2] = {};      // the first and the second hero's turn badge
    BOOL m_bFirstTurnPending = FALSE;
    BOOL m_bPaintSuppressed = FALSE;
    BOOL m_bRepaintHeroes = FALSE;
    BOOL m_bGameOver = FALSE;
    // The rules' flags: a mini-game result has just been scored (cleared at
    // the end of the next move), the next sector event is skipped, a clue
    // giver was refused for want of crowns.
    BOOL m_bJustScored = FALSE;
    BOOL m_bSuppressEvent = FALSE;
    BOOL m_bNeedsMoreCrowns = FALSE;
    BOOL m_bPainting = FALSE;
    void* m_pPaintView = nullptr;        // the view being painted
    BOOL m_bPaintGivenDC = FALSE;
    int16_t m_anPaintRect[4] = {};       // the update area in window coordinates
    void* m_pOffscreen = nullptr;        // the 640x480 off-screen bitmap (CBitmap)

private:
    // parser helpers (gtlcompile.cpp)
    const CGtlToken& Cur() const { return m_aTokens[m_nCurrent]; }
    const char* TokenText(const CGtlToken& t) const { return m_szStrings + t.nString; }
    bool IsChar(int16_t nType) const { return Cur().nType == nType; }
    void ReadNumber(int16_t nSeparator, int16_t& nField);
    void ReadByte(uint8_t& bField);
    int ReadLabelRef(bool bNode);
    int CheckSizes(int16_t nStatement);
    int ParseBitmap();
    int ParseNode();
    int ParseLink();
    int ParseDirectory();
    bool AddToken(int16_t nType, int nColumn, int nLine);
    int ReadPhysicalLine(char* pLine, int& nLength);
    void Next() {
        if (m_nCurrent < m_nTokens) ++m_nCurrent;
    }
    void SkipChar(int16_t nType) {
        if (IsChar(nType)) Next();
    }
};
