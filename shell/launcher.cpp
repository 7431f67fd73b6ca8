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

// Libraries whose end was handled but whose code may still be on the stack
// (a library can end while one of its own modal loops runs): they are freed
// from the main window's own message, handled by the outermost loop.

int app_box(const char* text, const char* caption = kShellAppName) {
    HWND owner = ShellMainWindow() ? ShellMainWindow()->m_hWnd : nullptr;
    return ::MessageBox(owner, text, caption, MB_OK);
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

// Loads a front-end library from META (install codes 0 and 1) or from the
// program directory and calls its entry; FALSE with the boxes on failure.
BOOL CMainWindow::StartFrontEnd(const char* pszLibrary, const char* pszEntry, int16_t* pFlag,
                                const char* pszFailure) {
    int code = ReadInstallCode();
    if (!((code == 0 || code == 1) && MakeDataPathCurrent())) MakeProgramDirectoryCurrent();

    HINSTANCE lib = nullptr;
    FARPROC entry = nullptr;
    if (FileExists(pszLibrary)) {
        lib = ::LoadLibrary(pszLibrary);
        if ((uintptr_t)lib > 32) {
            entry = ::GetProcAddress(lib, pszEntry);
            if (!entry) {
                ::FreeLibrary(lib);
                lib = nullptr;
            }
        } else {
            lib = nullptr;
        }
    }
    if (!entry) {
        *pFlag = 0;
        if (g_shell.bDataDiscFound || (pFlag != &g_shell.bBoardRunning && code > 1)) {
            app_box(pszFailure);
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
    HWND wnd = nullptr;
    if (pFlag == &g_shell.bBoardRunning)
        wnd = ((RUNMETAPROC)(void*)entry)(m_hWnd, g_shell.pGameRecord, 0);
    else if (pFlag == &g_shell.bZoomMapRunning)
        wnd = ((RUNZOOMMAPPROC)(void*)entry)(m_hWnd, g_shell.nChallengeState ? 0 : 1);
    else
        wnd = ((RUNGRANDTOURPROC)(void*)entry)(m_hWnd, g_shell.pTourRecord);
    g_shell.hLibraryWnd = wnd;
    *pFlag = 1;
    return TRUE;
}

BOOL CMainWindow::StartBoardGame() {
    ReleaseLibrary();
    if (!g_shell.pGameRecord) {
        g_shell.bBoardRunning = 0;
        return FALSE;
    }
    return StartFrontEnd("tkfmeta.dll", "RunMeta", &g_shell.bBoardRunning,
                         "Unable to find or load the Tosk 'n' Fenk game!!!");
}

BOOL CMainWindow::StartZoomMap() {
    ReleaseLibrary();
    return StartFrontEnd("tkfzm.dll", "RunZoomMap", &g_shell.bZoomMapRunning,
                         "Unable to load the game selection map!!!");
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
    return StartFrontEnd("tkfgt.dll", "RunGrandTour", &g_shell.bGrandTourRunning, "Unable to load the Grand Tour!!!");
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
    if (found && info) {
        lib = ::LoadLibrary(row.pszLibrary);
        if ((uintptr_t)lib > 32) {
            entry = ::GetProcAddress(lib, row.pszEntry);
            if (!entry) ::FreeLibrary(lib);
        }
    }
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
