// The commands the main window posts to itself between libraries: the main
// menu, the videos, the front ends, and the title music.
#include <new>

#include "dialogs.h"
#include "shell.h"
#include "video.h"

namespace {
// Relative to the program directory, which TitleMusicOn makes current before it creates the sound.
const char kTitleMusic[] = ".\\SOUND\\MAINTITL.MID";
}

// Reads the setting afresh each time, with music on by default. Calling it while the title music
// exists changes nothing, so the menu can call it on each return.
void CMainWindow::TitleMusicOn() {
    g_shell.nMusic = (int16_t)AfxGetApp()->GetProfileInt("Meta", "Music", 1);
    if (!g_shell.nMusic || g_shell.pTitleMusic) return;
    MakeProgramDirectoryCurrent();
    g_shell.pTitleMusic = new (std::nothrow) CSound(this, kTitleMusic, SOUND_MIDI | SOUND_LOOP);
    if (g_shell.pTitleMusic) g_shell.pTitleMusic->StartSound();
}

void CMainWindow::TitleMusicOff() {
    if (!g_shell.pTitleMusic) return;
    CSound* music = g_shell.pTitleMusic;
    g_shell.pTitleMusic = nullptr;
    // The sound chain may already have let it go (all sounds cleared).
    if (CSound::FindSound(music->GetID()) == music) {
        music->Stop();
        delete music;
    }
}

// Replaces any earlier player and starts the file. If the video starts, CMD_VIDEO_ENDED later
// cleans up and chooses what follows; if it can't, the main menu is posted, so the shell is not
// left on a black screen.
void CMainWindow::PlayVideo(int nKind, const char* pszFile, BOOL bFramed) {
    PaintBlack();
    delete g_shell.pVideo;
    g_shell.pVideo = new (std::nothrow) CVideoPlayer;
    if (!g_shell.pVideo) {
        MakeProgramDirectoryCurrent();
        PostMessage(WM_COMMAND, CMD_MAIN_MENU);
        return;
    }
    // CMD_VIDEO_ENDED reads this kind to decide what follows the video.
    g_shell.pVideo->m_nKind = (int16_t)nKind;
    MakeDataPathCurrent();
    int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    // Centres a 320 by 240 picture: on a 1024 by 768 screen its corner is at 352, 264.
    if (g_shell.pVideo->Play(this, bFramed, pszFile, cx / 2 - 160, cy / 2 - 120, 320, 240)) {
        // ShowCursor keeps a count, not a switch. The title video is left out because the end of
        // the logo video has already hidden the cursor for it.
        if (nKind != VIDEO_TITLE) ::ShowCursor(FALSE);
        return;
    }
    delete g_shell.pVideo;
    g_shell.pVideo = nullptr;
    ::ShowCursor(TRUE);
    MakeProgramDirectoryCurrent();
    PostMessage(WM_COMMAND, CMD_MAIN_MENU);
}

BOOL CMainWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT cmd = LOWORD(wParam);
    // Lets through only the shell's own commands; others go to the frame window before the current
    // directory is touched.
    switch (cmd) {
    case CMD_NEW_GRAND_TOUR:
    case CMD_MAIN_MENU:
    case CMD_START_BOARD:
    case CMD_START_ZOOM_MAP:
    case CMD_VIDEO_ENDED:
    case CMD_FIRST_HERO_WON:
    case CMD_SECOND_HERO_WON:
    case CMD_LOGO_VIDEO:
    case CMD_TITLE_VIDEO: break;
    default: return CFrameWnd::OnCommand(wParam, lParam);
    }
    // A video that started leaves the data path current, so the directory is set again before each
    // command.
    MakeProgramDirectoryCurrent();

    switch (cmd) {
    case CMD_NEW_GRAND_TOUR:
        PaintBlack();
        delete g_shell.pTourRecord;
        g_shell.pTourRecord = nullptr;
        // A start that fails falls back to the main menu, as do the board and the zoom map below.
        if (!StartGrandTour()) PostMessage(WM_COMMAND, CMD_MAIN_MENU);
        break;

    case CMD_MAIN_MENU: {
        TitleMusicOn();
        MakeProgramDirectoryCurrent();
        int choice = 0;
        {
            // The inner block destroys the dialog before the choice is acted on.
            CMainMenuDialog menu(this, g_shell.pPalette);
            choice = menu.DoModal();
        }
        switch (choice) {
        // The next step is posted, not called, so this command returns first and menus do not
        // nest.
        case IDC_MM_NEWGAME: PostMessage(WM_COMMAND, NewBoardGame() ? CMD_START_BOARD : CMD_MAIN_MENU); break;
        case IDC_MM_RESTORE:
            TitleMusicOff();
            PostMessage(WM_COMMAND, RestoreGame() ? CMD_START_BOARD : CMD_MAIN_MENU);
            break;
        case IDC_MM_ZOOMMAP: PostMessage(WM_COMMAND, CMD_START_ZOOM_MAP); break;
        case IDC_MM_GRANDTOUR: PostMessage(WM_COMMAND, CMD_NEW_GRAND_TOUR); break;
        case IDC_MM_FAIRYTALE:
            TitleMusicOff();
            PlayVideo(VIDEO_FAIRY_TALE, "..\\VIDEO\\INTRO.AVI", TRUE);
            break;
        case IDC_MM_QUIT:
            TitleMusicOff();
            PostMessage(WM_CLOSE);
            break;
        // Closing the menu in some other way brings it up again; only Quit leaves.
        default: PostMessage(WM_COMMAND, CMD_MAIN_MENU); break;
        }
        break;
    }

    case CMD_START_BOARD:
        TitleMusicOff();
        PaintBlack();
        if (!StartBoardGame()) PostMessage(WM_COMMAND, CMD_MAIN_MENU);
        break;

    case CMD_START_ZOOM_MAP:
        PaintBlack();
        if (!StartZoomMap()) PostMessage(WM_COMMAND, CMD_MAIN_MENU);
        break;

    case CMD_VIDEO_ENDED: {
        MakeProgramDirectoryCurrent();
        auto* frame = (CVideoFrame*)lParam;
        int kind = 0;
        if (g_shell.pVideo) {
            // Must be read before the player is deleted, since the branches below depend on it.
            kind = g_shell.pVideo->m_nKind;
            // The frame is deleted separately below, so the player must let go of it first.
            if (g_shell.pVideo->m_pFrame == frame) g_shell.pVideo->m_pFrame = nullptr;
            delete g_shell.pVideo;
            g_shell.pVideo = nullptr;
        }
        if (frame) {
            if (frame->m_hWnd && ::IsWindow(frame->m_hWnd)) frame->SendMessage(WM_CLOSE);
            // The window is checked again because WM_CLOSE may or may not have destroyed it; it
            // has to be gone before its object is deleted.
            if (frame->m_hWnd && ::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
            delete frame;
        }
        PaintBlack();
        ::ShowCursor(TRUE);
        // The logo leads to the title video, with the music started between them and the cursor
        // hidden again.
        if (kind == VIDEO_LOGO) {
            TitleMusicOn();
            ::ShowCursor(FALSE);
            PostMessage(WM_COMMAND, CMD_TITLE_VIDEO);
        } else if (kind == VIDEO_WINNER) {
            ShowCredits();
            PaintBlack();
            // The main window may have begun closing while the credits ran, and then no menu
            // should follow.
            if (!m_bClosing) PostMessage(WM_COMMAND, CMD_MAIN_MENU);
        } else {
            PostMessage(WM_COMMAND, CMD_MAIN_MENU);
        }
        break;
    }

    case CMD_FIRST_HERO_WON:
    case CMD_SECOND_HERO_WON:
        TitleMusicOff();
        PlayVideo(VIDEO_WINNER, cmd == CMD_FIRST_HERO_WON ? "..\\VIDEO\\TOSK.AVI" : "..\\VIDEO\\FENK.AVI", TRUE);
        break;

    case CMD_LOGO_VIDEO: PlayVideo(VIDEO_LOGO, "..\\VIDEO\\LOGO.AVI", FALSE); break;
    case CMD_TITLE_VIDEO: PlayVideo(VIDEO_TITLE, "..\\VIDEO\\TITLE.AVI", FALSE); break;
    }
    return TRUE;
}
