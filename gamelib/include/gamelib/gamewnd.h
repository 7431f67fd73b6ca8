// The game kit: what every game window of the package does alike. A game's
// window derives from CGameWindow and its library's entry is one line of
// TKF_GAME_ENTRY (or one of its front-end siblings). The kit holds the
// module data (parent window, GameInfo, the shared string buffer), creates
// the centred 640x480 popup, keeps the background picture and its palette,
// defers a close that a modal loop delivers, forwards the sound messages to
// CSound, shows "Fatal Error!" and closes, and tells the parent exactly once
// that the library is over, on every path.
//
// Keys, the options button, menus and rules stay the game's: the kit offers
// the pieces (ShowRules-style helpers live in rules.h and gamemenu.h) and
// never forces one game's handling on another.
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "classlib.h"
#include "gamelib/gameutil.h"
#include "gamelib/layout.h"
#include "records/gameinfo.h"

class CBmpButton;
class CDibDoc;
// The game's own options dialog, run from the options menu (gamemenu.h).
typedef void (*GAMEMENU_OPTIONS)(CWnd* pMenu);
class CSound;

// Selects and realises a palette into a DC for the guard's lifetime and
// restores the one it replaced. A null palette does nothing.
class CPaletteGuard {
public:
    CPaletteGuard(CDC* pDC, CPalette* pPalette);
    ~CPaletteGuard();
    CPaletteGuard(const CPaletteGuard&) = delete;
    CPaletteGuard& operator=(const CPaletteGuard&) = delete;

private:
    CDC* m_pDC;
    CPalette* m_pOld = nullptr;
};

inline CRect MakeRect(const LayoutRect& r) { return CRect(r.left, r.top, r.right, r.bottom); }
inline CPoint MakePoint(const LayoutPoint& p) { return CPoint(p.x, p.y); }

// A string resource of the calling module copied once into storage that
// lives as long as the module: sounds keep their file names by pointer, so
// they take them from here, never from a buffer the next read overwrites.
LPCSTR ModuleString(UINT nID);

// Effects queued behind the waves already playing (unless !bQueue: then
// they cut them off), deleting themselves at their end; asynchronous unless
// bWait. The sound's name is ModuleString(nID).
void PlayEffectAlways(CWnd* pWnd, UINT nID, BOOL bWait = FALSE, BOOL bQueue = TRUE);
// The same for a sound named by its file: the sound keeps the name by
// pointer, so it must outlive the sound (a module string, or a buffer the
// game leaves alone until the sound has ended or been cleared).
void PlayEffectFile(CWnd* pWnd, LPCSTR pszPath, BOOL bWait = FALSE, BOOL bQueue = TRUE);

class CGameWindow : public CFrameWnd {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    // lNoticeResult is what the parent notice carries unless SetNoticeResult
    // changes it (mini-games 0).
    CGameWindow(HWND hParent, GameInfo* pInfo, LPARAM lNoticeResult = RESULT_GAME_OVER);
    ~CGameWindow() override;

    HWND ParentWnd() const { return m_hParent; }
    GameInfo* Info() const { return m_pInfo; }
    BOOL EffectsOn() const { return m_pInfo && m_pInfo->bEffectsOn; }
    BOOL MusicOn() const { return m_pInfo && m_pInfo->bMusicOn; }
    BOOL InSeries() const { return m_pInfo && m_pInfo->bInSeries; }
    // Writes GameInfo::lResult (when there is a GameInfo).
    void SetGameResult(int32_t lResult) {
        if (m_pInfo) m_pInfo->lResult = lResult;
    }

    // Whether set-up ended in a fatal error (the window then closes itself).
    BOOL SetupFailed() const { return m_bSetupFailed; }
    // Busy while a modal loop or an animation runs in one of our handlers:
    // games ignore their input then.
    BOOL IsBusy() const { return m_bBusy; }
    void SetBusy(BOOL bBusy) { m_bBusy = bBusy; }

    CPalette* Palette() const { return m_pPalette; }

    // What the parent notice's lParam carries (the zoom map's code).
    void SetNoticeResult(LPARAM lResult) { m_lNoticeResult = lResult; }

    // A string of the module's table in the window's shared buffer: valid
    // until the next GetString.
    LPCSTR GetString(UINT nID);

    // An effect that plays only with the effects on.
    void PlayEffect(UINT nID, BOOL bWait = FALSE, BOOL bQueue = TRUE) {
        if (EffectsOn()) PlayEffectAlways(this, nID, bWait, bQueue);
    }

    // A modal box, menu or scroll runs inside one of these: the window is
    // busy, and a close that the modal loop delivers waits until the last
    // guard has ended (the handler that opened the box still uses the
    // window afterwards); it is posted again then.
    class CModalGuard {
    public:
        explicit CModalGuard(CGameWindow* pWnd);
        ~CModalGuard();
        CModalGuard(const CModalGuard&) = delete;
        CModalGuard& operator=(const CModalGuard&) = delete;

    private:
        CGameWindow* m_pWnd;
        BOOL m_bWasBusy;
    };

    // Shows "Fatal Error!" with the text and closes the window.
    void ShowFatalError(LPCSTR pszText);

    // ---- pieces a game may take ----------------------------------------------------------
    // The options plaque: a picture button (up and down bitmaps of the
    // module) that sends WM_COMMAND nID; ERR_MEMORY or ERR_UNKNOWN when it
    // cannot be made. The kit destroys it when the window closes, after
    // OnGameClose unless that did it first (DestroyOptionsButton). A
    // disabled bitmap of 0 shows the up one while the button is disabled.
    ERROR_CODE CreateOptionsButton(const CRect& rect, UINT nID, UINT nUpBitmap, UINT nDownBitmap,
                                   UINT nDisabledBitmap = 0);
    void DestroyOptionsButton();
    // The options menu (gamemenu.h flags), with the plaque held down while it
    // runs and inside a modal guard; a second call while it runs only lets
    // the plaque up. The narration is a string id (0: none) played with the
    // effects on; pOptions, when given, runs the game's options dialog from
    // the menu's Options button. OnMenuChoice gets the result before the
    // plaque comes up.
    void RunOptionsMenu(UINT nFlags, LPCSTR pszRulesFile, UINT nNarrationId, GAMEMENU_OPTIONS pOptions = nullptr);
    // The rules scroll, inside a modal guard, once the effects have ended (a
    // close met meanwhile stays queued, and no scroll comes then). The
    // scroll's result (900 OK, 2 Esc, -1 no rules file), 0 when none came.
    // OnRulesOpening runs just before the scroll appears.
    int ShowRules(LPCSTR pszRulesFile, UINT nNarrationId);
    // What RunGameMenu shows: the menu's flags (NORETURN, ...), the game's
    // options dialog (null: none), the rules file, the narration's string id
    // (0: none; played with the effects on) and whether the effects that
    // play end first (a close met meanwhile stays queued; no menu then).
    struct GameMenu {
        UINT nFlags = 0;
        GAMEMENU_OPTIONS pOptions = nullptr;
        LPCSTR pszRulesFile = nullptr;
        UINT nNarrationId = 0;
        BOOL bWaitEffects = FALSE;
    };
    // RunGameMenu's answer when a menu runs already (the plaque is let up,
    // nothing else is done).
    static constexpr int kMenuRunning = -2;
    // The options menu as RunOptionsMenu runs it, but the result is handed
    // back (OnMenuChoice is not called): the menu's result, 0 when the
    // effects' end met a close, kMenuRunning during another menu. The game
    // acts on it after the plaque has come up.
    int RunGameMenu(const GameMenu& menu);
    // Whether the options menu runs (RunOptionsMenu or RunGameMenu).
    BOOL OptionsMenuOpen() const { return m_bMenuOpen; }
    // The game's looping music in line with MusicOn (the menu's audio
    // settings may have changed it): made (ModuleString(nMusicId)) and
    // played from dwLoopStart to dwLoopEnd unless it plays, or stopped.
    void SyncMusic(CSound*& pMusic, UINT nMusicId, DWORD dwLoopStart, DWORD dwLoopEnd);
    // Alt+Q, as WM_SYSCHAR delivers it (Alt is bit 13 of the key data's
    // high word).
    static BOOL IsAltQ(UINT nChar, UINT nFlags) { return (nChar == 'q' || nChar == 'Q') && (nFlags & 0x2000); }

    // The entry's work for every kind of library: a window that could not be
    // made still has the parent told; a window whose set-up failed is shown
    // (its posted close ends it) but not handed back; otherwise it is shown,
    // activated and OnStarted runs. Used through the entry macros below.
    static HWND Start(CGameWindow* pWnd, HWND hParent, LPARAM lNoResult);

protected:
    // Registers the class (arrow cursor) and creates the centred popup.
    BOOL CreateGameWindow(LPCSTR pszTitle, UINT nClassStyle, DWORD dwStyle);
    // The options plaque, while it exists (to show, hide, enable it).
    CBmpButton* OptionsButton() const { return m_pOptionsButton; }
    // Opens the background picture and keeps its palette: ERR_FFIND when the
    // file is missing, ERR_MEMORY or ERR_UNKNOWN when it cannot be read.
    ERROR_CODE LoadBackground(LPCSTR pszFile);
    // Takes a palette the game loaded itself (the kit deletes it).
    void AdoptPalette(CPalette* pPalette);
    // Paints the background picture over the client area, in its palette.
    void PaintBackground(CDC* pDC);
    // What the window shows, painted whole (by default the background):
    // the kit's OnPaint calls it for every WM_PAINT.
    virtual void PaintWindow(CDC* pDC) { PaintBackground(pDC); }
    // A set-up step failed: the box (over the parent when there is no
    // window), then the window closes; nothing more is started.
    void FailSetup(ERROR_CODE nError);

    // After a successful start (the window is shown and active).
    virtual void OnStarted() {}
    // The options menu's result (IDC_QUIT, IDC_NEWGAME, ...): by default
    // Quit closes the window.
    virtual void OnMenuChoice(int nResult);
    // ShowRules is about to show the scroll (the effects have ended): the
    // game holds its play or repaints what the scroll covers.
    virtual void OnRulesOpening() {}
    // The game lets go of what it holds; the kit then paints the window
    // black, frees the background and palette, tells the parent and
    // destroys the window.
    virtual void OnGameClose() {}

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    // A game that maps ON_WM_PAINT() and ON_WM_ERASEBKGND() without handlers
    // of its own gets these: every paint repaints the whole window through
    // PaintWindow, and the background is never erased apart (the picture
    // covers it).
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnMCINotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWaveDone(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void NotifyParent();
    void FreeBackground();
    // The menu with the plaque held down; bChoice: OnMenuChoice gets the
    // result before the plaque comes up.
    int RunMenu(const GameMenu& menu, BOOL bChoice);

    HWND m_hParent;
    GameInfo* m_pInfo;
    LPARAM m_lNoticeResult;
    BOOL m_bNotified = FALSE;
    BOOL m_bSetupFailed = FALSE;
    BOOL m_bBusy = FALSE;
    int m_nModal = 0;
    BOOL m_bClosePending = FALSE;
    CPalette* m_pPalette = nullptr;
    CDibDoc* m_pBackground = nullptr;
    CBmpButton* m_pOptionsButton = nullptr;
    BOOL m_bMenuOpen = FALSE;
    char m_szStringBuffer[256] = {};
};

// The application object of a game library: one line per module.
class CGameApp : public CWinApp {
public:
    // bGreyDialogs: the library's dialogs are grey with black text.
    explicit CGameApp(LPCSTR pszName, BOOL bGreyDialogs = FALSE) : CWinApp(pszName), m_bGreyDialogs(bGreyDialogs) {}
    BOOL InitInstance() override;

private:
    BOOL m_bGreyDialogs;
};

#define TKF_GAME_APP(CLASS, OBJECT, ...)                                \
    namespace {                                                         \
    class CLASS final : public CGameApp {                               \
    public:                                                             \
        CLASS() : CGameApp(__VA_ARGS__) {}                              \
    };                                                                  \
    CLASS OBJECT;                                                       \
    }

namespace tkf_kit {
template <class TWindow, class... Args>
HWND RunWindow(LPARAM lNoResult, HWND hParent, Args... args) {
    static_assert(std::is_base_of<CGameWindow, TWindow>::value, "a game window derives from CGameWindow");
    return CGameWindow::Start(new (std::nothrow) TWindow(hParent, args...), hParent, lNoResult);
}
}  // namespace tkf_kit

// The exported entries. Each checks its type against the front end's entry
// type at compile time; the window class takes the entry's arguments.
#define TKF_ENTRY_(NAME, PROC, WINDOW, NORESULT, PARAMS, ARGS)                                  \
    TKF_EXPORT HWND NAME PARAMS { return tkf_kit::RunWindow<WINDOW> ARGS; }                     \
    static_assert(std::is_same<decltype(&NAME), PROC>::value, #NAME " must have the type " #PROC)

// A mini-game: RUNxxx(HWND, GameInfo*); its window is WINDOW(HWND, GameInfo*).
#define TKF_GAME_ENTRY(NAME, WINDOW)                                                            \
    TKF_ENTRY_(NAME, RUNGAMEPROC, WINDOW, RESULT_GAME_OVER, (HWND hParent, GameInfo * pInfo),   \
               (RESULT_GAME_OVER, hParent, pInfo))
// The zoom map: RUNZOOMMAP(HWND, WORD); its window is WINDOW(HWND, WORD).
#define TKF_ZOOMMAP_ENTRY(NAME, WINDOW)                                                         \
    TKF_ENTRY_(NAME, RUNZOOMMAPPROC, WINDOW, RESULT_MAIN_MENU, (HWND hParent, WORD wArg),       \
               (RESULT_MAIN_MENU, hParent, wArg))
// The board game: RUNMETA(HWND, CGameRecord*, WORD).
#define TKF_META_ENTRY(NAME, WINDOW)                                                            \
    TKF_ENTRY_(NAME, RUNMETAPROC, WINDOW, RESULT_MAIN_MENU,                                     \
               (HWND hParent, CGameRecord * pRecord, WORD wArg), (RESULT_MAIN_MENU, hParent, pRecord, wArg))
// The grand tour: RUNGRANDTOUR(HWND, GrandTourRecord*).
#define TKF_GRANDTOUR_ENTRY(NAME, WINDOW)                                                       \
    TKF_ENTRY_(NAME, RUNGRANDTOURPROC, WINDOW, RESULT_MAIN_MENU,                                \
               (HWND hParent, GrandTourRecord * pRecord), (RESULT_MAIN_MENU, hParent, pRecord))
