// The launcher: one library at a time. A front end (board game, zoom map,
// grand tour) or a mini-game is loaded and its entry called; when the
// library ends it posts WM_PARENTNOTIFY with a result code, which says what
// comes next.
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "gamelib/gameutil.h"
#include "shell.h"

namespace {

char g_szCorruptionTest[] = "Corruption Test";
const char kCorruptionTest[] = "Corruption Test";

int app_box(const char* text, const char* caption = kShellAppName) {
    HWND owner = ShellMainWindow() ? ShellMainWindow()->m_hWnd : nullptr;
    return ::MessageBox(owner, text, caption, MB_OK);
}

// Loads a library found under its name in the current directory and looks
// up its entry; null (and nothing loaded) when either is missing.
FARPROC LoadEntry(const char* pszLibrary, const char* pszEntry, HINSTANCE* pLib) {
    *pLib = nullptr;
    if (!FileExists(pszLibrary)) return nullptr;
    HINSTANCE lib = ::LoadLibrary(pszLibrary);
    if ((uintptr_t)lib <= 32) return nullptr;
    FARPROC entry = ::GetProcAddress(lib, pszEntry);
    if (!entry) {
        ::FreeLibrary(lib);
        return nullptr;
    }
    *pLib = lib;
    return entry;
}

}  // namespace

void CMainWindow::ScanLibraries() {
    MakeProgramDirectoryCurrent();
    for (int i = 0; i < MINIGAME_TABLE_ROWS; ++i) {
        MiniGameEntry& row = MiniGameTable[i];
        row.bPresent = row.pszLibrary && FileExists(row.pszLibrary) ? 1 : 0;
    }
}

void CMainWindow::ReleaseLibrary() {
    if (std::strcmp(g_szCorruptionTest, kCorruptionTest) != 0) app_box("Data Segment is Corrupt.  Go get Quorl!", "");
    if (g_shell.LibraryLoaded()) {
        // A library can end while one of its own loops is still on the
        // stack; the platform then unloads it once that code has returned.
        HINSTANCE lib = g_shell.hLibrary;
        g_shell.hLibrary = nullptr;
        ::FreeLibrary(lib);
    }
    g_shell.hLibrary = nullptr;
    g_shell.hLibraryWnd = m_hWnd;
}


// The front ends: what to load, which entry to call and how, the flag that
// says it runs and the box when it cannot be loaded. Mini-games come from
// MiniGameTable instead (LaunchGame).
struct ShellFrontEnd {
    const char* pszLibrary;
    const char* pszEntry;
    int16_t ShellState::*pRunning;
    const char* pszFailure;
    // Without the data disc: TRUE when an install code above 1 (a full
    // install) still means the library itself is at fault.
    BOOL bInstalledCopy;
    HWND (*pfnCall)(FARPROC entry, HWND hParent);
};

namespace {

const ShellFrontEnd kBoardGame = {
    "tkfmeta.dll", "RunMeta", &ShellState::bBoardRunning, "Unable to find or load the Tosk 'n' Fenk game!!!", FALSE,
    [](FARPROC entry, HWND hParent) { return ((RUNMETAPROC)(void*)entry)(hParent, g_shell.pGameRecord, 0); }};
const ShellFrontEnd kZoomMap = {
    "tkfzm.dll", "RunZoomMap", &ShellState::bZoomMapRunning, "Unable to load the game selection map!!!", TRUE,
    [](FARPROC entry, HWND hParent) {
        // A challenge's map offers no way back to the main menu.
        return ((RUNZOOMMAPPROC)(void*)entry)(hParent, g_shell.nChallengeState ? 0 : 1);
    }};
const ShellFrontEnd kGrandTour = {
    "tkfgt.dll", "RunGrandTour", &ShellState::bGrandTourRunning, "Unable to load the Grand Tour!!!", TRUE,
    [](FARPROC entry, HWND hParent) { return ((RUNGRANDTOURPROC)(void*)entry)(hParent, g_shell.pTourRecord); }};

}  // namespace

// Loads a front-end library from META (install codes 0 and 1) or from the
// program directory and calls its entry; FALSE with the boxes on failure.
BOOL CMainWindow::StartFrontEnd(const ShellFrontEnd& front) {
    int code = ReadInstallCode();
    if (!((code == 0 || code == 1) && MakeDataPathCurrent())) MakeProgramDirectoryCurrent();

    HINSTANCE lib = nullptr;
    FARPROC entry = LoadEntry(front.pszLibrary, front.pszEntry, &lib);
    int16_t& running = g_shell.*front.pRunning;
    if (!entry) {
        running = 0;
        if (g_shell.bDataDiscFound || (front.bInstalledCopy && code > 1)) {
            app_box(front.pszFailure);
            app_box("Verify proper game installation and try again.");
        } else {
            app_box("Unable to find the Tosk 'n' Fenk CDROM!!!");
            app_box("Please place the game disc in your CDROM drive.");
            FindDataDisc();
            MakeProgramDirectoryCurrent();
        }
        return FALSE;
    }
    g_shell.hLibrary = lib;
    g_shell.hLibraryWnd = front.pfnCall(entry, m_hWnd);
    running = 1;
    return TRUE;
}

BOOL CMainWindow::StartBoardGame() {
    ReleaseLibrary();
    if (!g_shell.pGameRecord) {
        g_shell.bBoardRunning = 0;
        return FALSE;
    }
    return StartFrontEnd(kBoardGame);
}

BOOL CMainWindow::StartZoomMap() {
    ReleaseLibrary();
    return StartFrontEnd(kZoomMap);
}

BOOL CMainWindow::StartGrandTour() {
    ReleaseLibrary();
    if (!g_shell.pTourRecord) {
        g_shell.pTourRecord = new (std::nothrow) GrandTourRecord;
        if (g_shell.pTourRecord) InitGrandTourRecord(g_shell.pTourRecord, g_shell.nMusic, g_shell.nSoundEffects);
    }
    if (!g_shell.pTourRecord) {
        g_shell.bGrandTourRunning = 0;
        return FALSE;
    }
    return StartFrontEnd(kGrandTour);
}

void CMainWindow::LaunchFailed(const char* pszTitle) {
    if (g_shell.bDataDiscFound) {
        CString text = CString("Unable to find or load the ") + (pszTitle ? pszTitle : "") + " game!!!";
        app_box(text, "Game Launch Error");
        app_box("Verify proper game installation and try again.", "Game Launch Error");
    } else {
        app_box("Unable to find the Tosk 'n' Fenk CDROM!!!");
        app_box("Please place the game disc in your CDROM drive.");
        FindDataDisc();
    }
    MakeProgramDirectoryCurrent();
    if (g_shell.bZoomMapRunning) {
        TitleMusicOn();
        StartZoomMap();
    } else if (g_shell.bBoardRunning) {
        if (g_shell.pGameRecord) g_shell.pGameRecord->bReturning = 1;
        StartBoardGame();
    }
}

void CMainWindow::LaunchGame(LPARAM lArg) {
    int code = (int)(int16_t)LOWORD(lArg);
    int flag = (int)HIWORD(lArg);
    PaintBlack();
    ReleaseLibrary();

    if (code == GAME_CODE_CHALLENGE && flag == 0) {
        TitleMusicOn();
        BOOL started = StartZoomMap();
        g_shell.bZoomMapRunning = 0;
        if (!started) {
            if (g_shell.pGameRecord) g_shell.pGameRecord->bReturning = 1;
            StartBoardGame();
        }
        return;
    }
    if (code < 110 || code > 137) {
        if (g_shell.bZoomMapRunning) {
            TitleMusicOn();
            StartZoomMap();
        } else if (g_shell.bBoardRunning) {
            TitleMusicOff();
            if (g_shell.pGameRecord) g_shell.pGameRecord->bReturning = 1;
            StartBoardGame();
        } else if (g_shell.bGrandTourRunning) {
            TitleMusicOn();
            StartGrandTour();
        }
        return;
    }

    int nRow = code - GAME_CODE_FIRST;
    TitleMusicOff();
    const MiniGameEntry& row = MiniGameTable[nRow];
    if (!row.pszLibrary || !row.pszEntry || nRow >= GAME_CODE_CHALLENGE - GAME_CODE_FIRST) {
        // No library for this code: nothing to load, back to the main menu.
        g_shell.bZoomMapRunning = g_shell.bBoardRunning = g_shell.bGrandTourRunning = 0;
        g_shell.nChallengeState = 0;
        g_shell.nChallengeGame = 0;
        return;
    }
    std::snprintf(g_shell.szGamePath, sizeof g_shell.szGamePath, "%s", row.pszDirectory ? row.pszDirectory : "");

    if (g_shell.bZoomMapRunning) {
        delete g_shell.pStandAloneInfo;
        g_shell.pStandAloneInfo = new (std::nothrow) GameInfo;
        g_shell.nSoundEffects = (int16_t)AfxGetApp()->GetProfileInt("Meta", "SoundEffects", 1);
        g_shell.nMusic = (int16_t)AfxGetApp()->GetProfileInt("Meta", "Music", 1);
        if (g_shell.pStandAloneInfo)
            *g_shell.pStandAloneInfo = GameInfo{1000, 0, 1, g_shell.nSoundEffects, g_shell.nMusic, 0, 1};
    }

    GameInfo* info = nullptr;
    if (g_shell.bZoomMapRunning)
        info = g_shell.pStandAloneInfo;
    else if (g_shell.bGrandTourRunning)
        info = g_shell.pTourRecord ? &g_shell.pTourRecord->gameInfo : nullptr;
    else
        info = g_shell.pGameRecord ? &g_shell.pGameRecord->gameInfo : nullptr;

    HINSTANCE lib = nullptr;
    FARPROC entry = nullptr;
    bool found = false;
    if (row.bPresent && MakeProgramDirectoryCurrent())
        found = true;
    else if (MakeGameDirectoryCurrent(nRow) && FileExists(row.pszLibrary))
        found = true;
    if (found && info) entry = LoadEntry(row.pszLibrary, row.pszEntry, &lib);
    // The game's own directory must be current while it runs.
    if (entry && !MakeGameDirectoryCurrent(nRow)) {
        ::FreeLibrary(lib);
        entry = nullptr;
    }
    if (!entry) {
        g_shell.hLibrary = nullptr;
        LaunchFailed(row.pszTitle);
        return;
    }
    g_shell.hLibrary = lib;
    g_shell.hLibraryWnd = ((RUNGAMEPROC)(void*)entry)(m_hWnd, info);
}

void CMainWindow::OnParentNotify(UINT message, LPARAM lParam) {
    if (LOWORD(message) != WM_DESTROY) {
        Default();
        return;
    }
    // The board's and the tour's audio settings write [Meta]: what the
    // player chose there is what the next library gets.
    if ((g_shell.bBoardRunning && g_shell.pGameRecord) || (g_shell.bGrandTourRunning && g_shell.pTourRecord)) {
        g_shell.nSoundEffects = (int16_t)AfxGetApp()->GetProfileInt("Meta", "SoundEffects", g_shell.nSoundEffects);
        g_shell.nMusic = (int16_t)AfxGetApp()->GetProfileInt("Meta", "Music", g_shell.nMusic);
    }
    if (g_shell.bBoardRunning && g_shell.pGameRecord) {
        g_shell.pGameRecord->gameInfo.bEffectsOn = g_shell.nSoundEffects;
        g_shell.pGameRecord->gameInfo.bMusicOn = g_shell.nMusic;
        g_shell.pGameRecord->nMapScrolling = g_shell.nMapScrolling;
    } else if (g_shell.bGrandTourRunning && g_shell.pTourRecord) {
        g_shell.pTourRecord->gameInfo.bEffectsOn = g_shell.nSoundEffects;
        g_shell.pTourRecord->gameInfo.bMusicOn = g_shell.nMusic;
    }
    if (!g_shell.LibraryLoaded()) {
        UpdateWindow();
        return;
    }
    MakeProgramDirectoryCurrent();
    int32_t result = (int32_t)lParam;
    bool winner = false;
    if (result < 0) {
        g_shell.bZoomMapRunning = g_shell.bBoardRunning = g_shell.bGrandTourRunning = 0;
        g_shell.nChallengeState = 0;
        g_shell.nChallengeGame = 0;
    } else if (result == RESULT_FIRST_HERO_WON || result == RESULT_SECOND_HERO_WON) {
        winner = true;
        g_shell.bZoomMapRunning = g_shell.bBoardRunning = g_shell.bGrandTourRunning = 0;
        g_shell.nChallengeState = 0;
        g_shell.nChallengeGame = 0;
        PostMessage(WM_COMMAND, result == RESULT_FIRST_HERO_WON ? CMD_FIRST_HERO_WON : CMD_SECOND_HERO_WON);
        result = -1;
    } else {
        if (result == RESULT_CHALLENGE) g_shell.nChallengeState = 1;
        result = ChallengeStep((int)result);
    }
    LaunchGame((LPARAM)(uint32_t)result);
    if (!g_shell.LibraryLoaded()) {
        UpdateWindow();
        if (!winner) PostMessage(WM_COMMAND, CMD_MAIN_MENU);
    }
}
