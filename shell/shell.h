// TOSKFENK: the front-end program. One black full-screen window that stays
// behind everything, a chain of commands it posts to itself (logo, title,
// main menu, videos, credits), and the launcher that loads one library at a
// time and acts on the result code the library posts when it ends.
#pragma once

#include "classlib.h"
#include "records/records.h"
#include "gamelib/sound.h"

// ---- commands the main window posts to itself --------------------------------------------
constexpr UINT CMD_NEW_GRAND_TOUR = 884;
constexpr UINT CMD_MAIN_MENU = 885;
constexpr UINT CMD_START_BOARD = 887;
constexpr UINT CMD_START_ZOOM_MAP = 888;
constexpr UINT CMD_VIDEO_ENDED = 1000;
constexpr UINT CMD_FIRST_HERO_WON = 1037;
constexpr UINT CMD_SECOND_HERO_WON = 1038;
constexpr UINT CMD_LOGO_VIDEO = 1039;
constexpr UINT CMD_TITLE_VIDEO = 1040;

// Video kinds, handed back with CMD_VIDEO_ENDED.
constexpr int VIDEO_LOGO = 1, VIDEO_TITLE = 2, VIDEO_FAIRY_TALE = 3, VIDEO_WINNER = 4;

// Dialog templates and controls.
constexpr UINT IDD_MAIN_MENU = 250;
constexpr UINT IDD_NEW_GAME = 251;
constexpr int IDC_MM_NEWGAME = 1022, IDC_MM_RESTORE = 1023, IDC_MM_ZOOMMAP = 1024, IDC_MM_GRANDTOUR = 1025,
              IDC_MM_FAIRYTALE = 1026, IDC_MM_QUIT = 1028;
constexpr int IDC_NG_PLAY = 1023, IDC_NG_MAINMENU = 1024, IDC_NG_TOSK_HARD = 1025, IDC_NG_TOSK_MEDIUM = 1026,
              IDC_NG_TOSK_EASY = 1027, IDC_NG_FENK_EASY = 1028, IDC_NG_FENK_MEDIUM = 1029, IDC_NG_FENK_HARD = 1030,
              IDC_NG_LONG = 1031, IDC_NG_MEDIUM = 1032, IDC_NG_SHORT = 1033, IDC_NG_ONE_PLAYER = 1034,
              IDC_NG_TWO_PLAYERS = 1035;

class CVideoPlayer;

// The shell state: one per run, shared by the front end's files.
struct ShellState {
    HINSTANCE hInstance = nullptr;
    HINSTANCE hLibrary = nullptr;  // current library; 32 or less: none
    HWND hLibraryWnd = nullptr;
    int16_t nAnimations = 1, nSoundEffects = 1, nMusic = 1, nMapScrolling = 0;
    int16_t bSlowMachine = 0, bLowMemory = 0;
    CPalette* pPalette = nullptr;
    char szProgramDir[256] = {};
    char szDataPath[256] = {};
    char szGamePath[256] = {};
    char cDataLetter = 0;
    int16_t bProgramDirReadOnly = 0;
    int16_t bDataDiscFound = 0;
    int16_t bDataOnOtherDrive = 0;
    int16_t bZoomMapRunning = 0, bBoardRunning = 0, bGrandTourRunning = 0;
    CGameRecord* pGameRecord = nullptr;
    GameInfo* pStandAloneInfo = nullptr;
    GrandTourRecord* pTourRecord = nullptr;
    int16_t nChallengeState = 0, nChallengeGame = 0;
    int16_t nChallengeChallenger = 0;  // 0 Tosk, 1 Fenk
    int32_t lFirstScore = 0;
    int32_t lMemoryTarget = 0, lMemoryThreshold = 0;
    BOOL bSavedScreenSaver = FALSE;
    CSound* pTitleMusic = nullptr;
    CVideoPlayer* pVideo = nullptr;
    int16_t bActive = 0;
    BOOL bStartupComplete = FALSE;  // settings read (written back at close)

    BOOL LibraryLoaded() const { return (uintptr_t)hLibrary > 32; }
};
extern ShellState g_shell;

// ---- data location -----------------------------------------------------------------------
BOOL MakeDirectoryCurrent(const char* pszPath);
BOOL FindProgramDirectory();
BOOL MakeProgramDirectoryCurrent();
BOOL FindDataDisc();
BOOL MakeDataPathCurrent();
BOOL ScanForDataDisc();
BOOL MakeGameDirectoryCurrent(int nRow);
int ReadInstallCode();

// ---- new game ------------------------------------------------------------------------------
// What a new game takes from the shell state.
struct NewGameSettings {
    int nAnimations = 1, nMapScrolling = 0, nSoundEffects = 1, nMusic = 1;
    BOOL bSlowMachine = FALSE, bLowMemory = FALSE;
    int32_t lMemoryTarget = 0, lMemoryThreshold = 0;
    int nRunLocation = 1;
    const char* pszProgramDir = "";
    const char* pszDataPath = "";
    const char* pszGamePath = "";
};
// Replaces the record's game by a fresh one: both heroes' backpacks, store
// stocks and notes, the goal items and the record's fields.
void BuildNewGame(CGameRecord* pRecord, const NewGameSettings& settings);
NewGameSettings CurrentNewGameSettings();
// The record's words that come from the shell state and the machine rather
// than from the game: map scrolling, the machine's checks, animations (off
// on a slow or low-memory machine), the memory figures, where the program
// runs and the three paths.
void ApplyShellSettings(CGameRecord* pRecord, const NewGameSettings& settings);

// ---- restoring a saved game -------------------------------------------------------------
struct SaveSlot;
// Replaces the record's game by the one of a checked slot (CheckSlot):
// inventories, items and notes made anew, the board to take the game up
// where it was saved. 0, or 1 when an object could not be made (the rest is
// done all the same). The shell's own words are not touched.
int SlotToRecord(const SaveSlot& slot, CGameRecord* pRecord);

// ---- challenge -------------------------------------------------------------------------
int ChallengeStep(int nCode);

// ---- the main window ---------------------------------------------------------------------
class CMainWindow : public CFrameWnd {
public:
    CMainWindow();

    CBitmap* m_pCreditSlide = nullptr;
    int16_t m_nSkipRequest = 0;
    int16_t m_bCreditsRunning = 0;
    BOOL m_bClosing = FALSE;  // the credits met a close: no menu after them

    void PaintBlack();
    void TitleMusicOn();
    void TitleMusicOff();

    // Launcher.
    void ScanLibraries();
    void ReleaseLibrary();
    BOOL StartBoardGame();
    BOOL StartZoomMap();
    BOOL StartGrandTour();
    void LaunchGame(LPARAM lCode);
    BOOL NewBoardGame();
    BOOL RestoreGame();
    void PlayVideo(int nKind, const char* pszFile, BOOL bFramed);
    void ShowCredits();
    void CleanUp();

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg LRESULT OnMciNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    afx_msg void OnClose();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    BOOL StartFrontEnd(const struct ShellFrontEnd& front);
    void LaunchFailed(const char* pszTitle);
    BOOL MemoryCheck();
    BOOL DisplayCheck();
    void ReadSettings();
};

class CShellApp : public CWinApp {
public:
    CShellApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
};

// The main window (null before it is made and after it is gone).
CMainWindow* ShellMainWindow();

// The shell's application name, the caption of boxes that name no caption.
extern const char kShellAppName[];
