// The game kit: the window base every game library builds on.
#include "gamelib/gamewnd.h"

#include <map>
#include <string>

#include "gamelib/buttons.h"
#include "gamelib/dib.h"
#include "gamelib/dibdoc.h"
#include "gamelib/gamemenu.h"
#include "gamelib/rules.h"
#include "gamelib/sound.h"
#include "win16/mmsystem.h"

namespace {

const char kFatalCaption[] = "Fatal Error!";

// The module's one game window while its object lives: a window whose
// creation failed may be deleted by the class library before the entry
// looks at it again.
CGameWindow* pLiveWindow = nullptr;

}  // namespace

// ---- palette, strings, effects ------------------------------------------------------------

CPaletteGuard::CPaletteGuard(CDC* pDC, CPalette* pPalette) : m_pDC(pDC) {
    // With either argument null nothing is selected, so callers may pass a palette that has not
    // been loaded yet.
    if (!pPalette || !pDC) return;
    m_pOld = pDC->SelectPalette(pPalette, FALSE);
    pDC->RealizePalette();
}

// Putting the old palette back matters for ownership too: a palette still selected into a context
// must not be deleted, and AdoptPalette deletes the window's palette when it is replaced.
CPaletteGuard::~CPaletteGuard() {
    if (m_pOld) m_pDC->SelectPalette(m_pOld, FALSE);
}

// Returns a pointer that stays good for as long as the module is loaded: map entries do not move
// when others are added. Menus and rules scrolls keep such a pointer as their narration path,
// which the buffer behind GetString would not allow. An id without a string gives "" and is
// remembered as such.
LPCSTR ModuleString(UINT nID) {
    // Module statics: one table per loaded library, gone at its unload.
    static std::map<UINT, std::string> kept;
    auto it = kept.find(nID);
    if (it == kept.end()) {
        char sz[256] = "";
        ::LoadString(AfxGetInstanceHandle(), nID, sz, sizeof sz);
        it = kept.emplace(nID, sz).first;
    }
    return it->second.c_str();
}

void PlayEffectAlways(CWnd* pWnd, UINT nID, BOOL bWait, BOOL bQueue) {
    PlayEffectFile(pWnd, ModuleString(nID), bWait, bQueue);
}

// The flags decide who waits and who frees. With bWait and bQueue both FALSE they are SOUND_WAVE,
// SOUND_AUTODELETE and SOUND_ASYNCH, so the call returns while the sound plays and the object is
// left to delete itself.
void PlayEffectFile(CWnd* pWnd, LPCSTR pszPath, BOOL bWait, BOOL bQueue) {
    WORD wFlags = (bQueue ? SOUND_QUEUE : 0) | SOUND_WAVE | SOUND_AUTODELETE | (bWait ? 0 : SOUND_ASYNCH);
    CSound* pSound = new (std::nothrow) CSound(pWnd, pszPath, wFlags);
    if (!pSound) return;
    // The id is taken before the start because the object may be gone afterwards. From then on the
    // pointer is only compared with what FindSound returns, and is not followed unless the two
    // agree.
    WORD wID = pSound->GetID();
    // A sound that could not start is still ours, unless the chain took it.
    if (!pSound->StartSound() && CSound::FindSound(wID) == pSound) delete pSound;
}

BOOL CGameApp::InitInstance() {
    if (m_bGreyDialogs) SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    return TRUE;
}

// ---- the window ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGameWindow, CFrameWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(MM_MCINOTIFY, OnMCINotify)
    ON_MESSAGE(MM_WOM_DONE, OnWaveDone)
END_MESSAGE_MAP()

CGameWindow::CGameWindow(HWND hParent, GameInfo* pInfo, LPARAM lNoticeResult)
    : m_hParent(hParent), m_pInfo(pInfo), m_lNoticeResult(lNoticeResult) {
    // Registered in the constructor, so that Start can tell a living object from one deleted
    // during its own creation without touching the pointer.
    pLiveWindow = this;
}

CGameWindow::~CGameWindow() {
    // Cleared only by its own window, so an old object dying late does not make Start take a newer
    // one for dead.
    if (pLiveWindow == this) pLiveWindow = nullptr;
    delete m_pOptionsButton;
    // A window never created, or destroyed by the class library: the parent
    // still hears that the library is over.
    NotifyParent();
    FreeBackground();
}

// Takes over a newly made window object and returns its handle, or null when no game runs. On the
// failure paths the parent still gets its notice: posted here when there is no object, by the
// destructor when the object has no window, and by the close that FailSetup posted when setup
// failed.
HWND CGameWindow::Start(CGameWindow* pWnd, HWND hParent, LPARAM lNoResult) {
    if (!pWnd) {
        // No window at all: the front end must still hear that the game is
        // over, or it would wait for it for ever.
        if (hParent) ::PostMessage(hParent, WM_PARENTNOTIFY, WM_DESTROY, lNoResult);
        return nullptr;
    }
    // Deleted during its own failed creation: its destructor told the parent.
    if (pLiveWindow != pWnd) return nullptr;
    if (!pWnd->m_hWnd) {
        delete pWnd;
        return nullptr;
    }
    pWnd->ShowWindow(SW_SHOWNORMAL);
    pWnd->UpdateWindow();
    pWnd->SetActiveWindow();
    // The rules scroll's keyboard hook is looked up in the game's module and
    // installed for the parent's.
    CRulesScroll::SetHookInstances(
        (HINSTANCE)(uintptr_t)::GetWindowWord(pWnd->m_hWnd, GWW_HINSTANCE),
        hParent ? (HINSTANCE)(uintptr_t)::GetWindowWord(hParent, GWW_HINSTANCE) : nullptr);
    if (pWnd->SetupFailed()) return nullptr;  // its posted close ends it
    // The handle is copied first because OnStarted runs the game's own code; pWnd is not read
    // again after it.
    HWND hWnd = pWnd->m_hWnd;
    pWnd->OnStarted();
    return hWnd;
}

BOOL CGameWindow::CreateGameWindow(LPCSTR pszTitle, UINT nClassStyle, DWORD dwStyle) {
    LPCSTR pszClass = AfxRegisterWndClass(nClassStyle, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    // Centres the window on the screen. On a screen smaller than the window the left and top come
    // out negative, so both sides are cut off equally.
    CRect rWindow((cxScreen - kWidth) / 2, (cyScreen - kHeight) / 2, 0, 0);
    rWindow.right = rWindow.left + kWidth;
    rWindow.bottom = rWindow.top + kHeight;
    return Create(pszClass, pszTitle, dwStyle, rWindow, nullptr, nullptr);
}

// Every call writes to the same buffer of this window, so a result must be used or copied before
// the next call. ModuleString serves where the pointer has to last.
LPCSTR CGameWindow::GetString(UINT nID) {
    m_szStringBuffer[0] = '\0';
    ::LoadString(AfxGetInstanceHandle(), nID, m_szStringBuffer, sizeof m_szStringBuffer);
    return m_szStringBuffer;
}

// On success the window owns both the document and its palette. If the file cannot be opened, the
// document object stays in m_pBackground until FreeBackground; PaintBackground skips it as long as
// it has no DIB.
ERROR_CODE CGameWindow::LoadBackground(LPCSTR pszFile) {
    if (!FileExists(pszFile)) return ERR_FFIND;
    m_pBackground = new (std::nothrow) CDibDoc;
    if (!m_pBackground) return ERR_MEMORY;
    if (!m_pBackground->OpenBmpFile(pszFile)) return ERR_UNKNOWN;
    AdoptPalette(m_pBackground->DetachPalette());
    return ERR_NONE;
}

// Takes ownership of the palette and frees the one before. The comparison keeps a palette that is
// handed in again from being deleted, and a null argument just frees the current one, as
// FreeBackground uses it.
void CGameWindow::AdoptPalette(CPalette* pPalette) {
    if (m_pPalette && m_pPalette != pPalette) {
        m_pPalette->DeleteObject();
        delete m_pPalette;
    }
    m_pPalette = pPalette;
}

void CGameWindow::PaintBackground(CDC* pDC) {
    if (!m_pBackground || !m_pBackground->GetHDIB()) return;
    CRect rClient(0, 0, kWidth, kHeight);
    CSize size = m_pBackground->GetDocSize();
    CRect rSource(0, 0, size.cx, size.cy);
    CPaletteGuard palette(pDC, m_pPalette);
    PaintDib(pDC->m_hDC, &rClient, m_pBackground->GetHDIB(), &rSource, m_pPalette);
}

void CGameWindow::FreeBackground() {
    AdoptPalette(nullptr);
    delete m_pBackground;
    m_pBackground = nullptr;
}

// Reports a setup error and lets the window end through the normal close. The close is posted, not
// run here, so the code that failed can still return through a living object. Start sees
// m_bSetupFailed and returns null, and validating the client area drops the pending paint of a
// half-built window.
void CGameWindow::FailSetup(ERROR_CODE nError) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    m_bBusy = TRUE;
    m_bSetupFailed = TRUE;
    ::MessageBox(m_hWnd ? m_hWnd : m_hParent, ErrorText(nError), kFatalCaption, MB_ICONERROR | MB_OK);
    if (!m_hWnd) return;  // the entry deletes the object
    PostMessage(WM_CLOSE);
    ValidateRect(nullptr);
}

void CGameWindow::ShowFatalError(LPCSTR pszText) {
    CModalGuard modal(this);
    ::MessageBox(m_hWnd, pszText, kFatalCaption, MB_ICONERROR | MB_OK);
    // Posted while the guard still counts as modal, but handled later from a message loop. If an
    // outer guard is still open by then, OnClose puts it off until that one ends.
    PostMessage(WM_CLOSE);
}

ERROR_CODE CGameWindow::CreateOptionsButton(const CRect& rect, UINT nID, UINT nUpBitmap, UINT nDownBitmap,
                                             UINT nDisabledBitmap) {
    m_pOptionsButton = new (std::nothrow) CBmpButton;
    if (!m_pOptionsButton) return ERR_MEMORY;
    // The up picture stands in for the third state, and for the disabled one when nDisabledBitmap
    // is 0. After a failure the button object stays in m_pOptionsButton, where
    // DestroyOptionsButton or the destructor frees it.
    if (!m_pOptionsButton->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, this, nID) ||
        !m_pOptionsButton->LoadBitmapIds(nUpBitmap, nDownBitmap, nUpBitmap,
                                         nDisabledBitmap ? nDisabledBitmap : nUpBitmap))
        return ERR_UNKNOWN;
    return ERR_NONE;
}

void CGameWindow::DestroyOptionsButton() {
    if (!m_pOptionsButton) return;
    m_pOptionsButton->DestroyWindow();
    delete m_pOptionsButton;
    m_pOptionsButton = nullptr;
}

void CGameWindow::RunOptionsMenu(UINT nFlags, LPCSTR pszRulesFile, UINT nNarrationId, GAMEMENU_OPTIONS pOptions) {
    GameMenu menu;
    menu.nFlags = nFlags;
    menu.pOptions = pOptions;
    menu.pszRulesFile = pszRulesFile;
    menu.nNarrationId = nNarrationId;
    RunMenu(menu, TRUE);
}

int CGameWindow::RunGameMenu(const GameMenu& menu) { return RunMenu(menu, FALSE); }

// Shared body of RunOptionsMenu and RunGameMenu. With bChoice the result goes to OnMenuChoice;
// without it the caller must act on the returned id.
int CGameWindow::RunMenu(const GameMenu& run, BOOL bChoice) {
    if (m_pOptionsButton) m_pOptionsButton->SendMessage(BM_SETSTATE, 1);
    // A second request while a menu is up only releases the button again and reports kMenuRunning.
    if (m_bMenuOpen) {
        if (m_pOptionsButton) m_pOptionsButton->SendMessage(BM_SETSTATE, 0);
        return kMenuRunning;
    }
    m_bMenuOpen = TRUE;
    int nResult = 0;
    {
        CModalGuard modal(this);
        // A non-zero result from the wait skips the menu. nResult then stays 0, which OnMenuChoice
        // does not take for Quit.
        if (!run.bWaitEffects || !CSound::WaitWaveSounds()) {
            LPCSTR pszNarration = EffectsOn() && run.nNarrationId ? ModuleString(run.nNarrationId) : nullptr;
            CGameMenu menu(this, m_pPalette, run.nFlags, run.pOptions, run.pszRulesFile, pszNarration, m_pInfo);
            nResult = menu.DoModal();
        }
    }
    // Runs after the guard's scope has ended but with m_bMenuOpen still set, so a handler that
    // asks for another menu from here gets kMenuRunning.
    if (bChoice) OnMenuChoice(nResult);
    if (m_pOptionsButton) m_pOptionsButton->SendMessage(BM_SETSTATE, 0);
    m_bMenuOpen = FALSE;
    return nResult;
}

void CGameWindow::OnMenuChoice(int nResult) {
    if (nResult == IDC_QUIT) PostMessage(WM_CLOSE);
}

int CGameWindow::ShowRules(LPCSTR pszRulesFile, UINT nNarrationId) {
    CModalGuard modal(this);
    if (CSound::WaitWaveSounds()) return 0;
    OnRulesOpening();
    CRulesScroll rules(this, pszRulesFile, m_pPalette,
                       EffectsOn() && nNarrationId ? ModuleString(nNarrationId) : nullptr);
    return rules.DoModal();
}

// Brings the music in line with the setting and may be called repeatedly. The sound is created at
// the first call that needs it and kept in the caller's pointer. Music already playing is left
// alone, even if the loop range differs; music switched off is stopped but not deleted, so it can
// start again.
void CGameWindow::SyncMusic(CSound*& pMusic, UINT nMusicId, DWORD dwLoopStart, DWORD dwLoopEnd) {
    if (MusicOn()) {
        if (!pMusic) pMusic = new (std::nothrow) CSound(this, ModuleString(nMusicId), SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
        if (pMusic && !pMusic->IsPlaying()) pMusic->PlayLoopRange(dwLoopStart, dwLoopEnd);
    } else if (pMusic && pMusic->IsPlaying()) {
        pMusic->Stop();
    }
}

// Guards nest. The outer one saves busy FALSE and raises the count to 1; an inner one saves TRUE
// and raises it to 2. When the inner one ends, the window is still busy and the count is 1, so
// only the end of the outer one can release a postponed close.
CGameWindow::CModalGuard::CModalGuard(CGameWindow* pWnd) : m_pWnd(pWnd), m_bWasBusy(pWnd->m_bBusy) {
    ++m_pWnd->m_nModal;
    m_pWnd->m_bBusy = TRUE;
}

CGameWindow::CModalGuard::~CModalGuard() {
    m_pWnd->m_bBusy = m_bWasBusy;
    if (--m_pWnd->m_nModal == 0 && m_pWnd->m_bClosePending) {
        m_pWnd->m_bClosePending = FALSE;
        m_pWnd->PostMessage(WM_CLOSE);
    }
}

void CGameWindow::OnClose() {
    if (m_nModal > 0) {
        // A modal loop inside one of our handlers delivered it: close once
        // that handler is done with the window.
        m_bClosePending = TRUE;
        return;
    }
    // The order matters: the game's hook runs while button and background still exist, the client
    // area is blacked out before the palette goes, and the parent is told before the base class
    // destroys the window.
    OnGameClose();
    DestroyOptionsButton();
    {
        CClientDC dc(this);
        dc.PatBlt(0, 0, kWidth, kHeight, BLACKNESS);
    }
    FreeBackground();
    NotifyParent();
    CFrameWnd::OnClose();
}

void CGameWindow::OnPaint() {
    // Widens the update region to the whole client area before BeginPaint fixes the clipping, so
    // PaintWindow can redraw everything and need not care which part was damaged.
    InvalidateRect(nullptr, FALSE);
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (pDC) PaintWindow(pDC);
    EndPaint(&ps);
}

BOOL CGameWindow::OnEraseBkgnd(CDC*) { return TRUE; }

void CGameWindow::OnDestroy() {
    // Destroyed without a close: the parent is told all the same.
    NotifyParent();
    CFrameWnd::OnDestroy();
}

// Reached from OnClose, OnDestroy and the destructor, since a window can end by any of these ways.
// The flag makes sure the parent hears it once.
void CGameWindow::NotifyParent() {
    if (m_bNotified) return;
    m_bNotified = TRUE;
    if (m_hParent) ::PostMessage(m_hParent, WM_PARENTNOTIFY, WM_DESTROY, m_lNoticeResult);
}

LRESULT CGameWindow::OnMCINotify(WPARAM wParam, LPARAM lParam) {
    // The low word of lParam holds the MCI device id, which tells the sound code whose playing has
    // ended.
    CSound::OnMciNotify(wParam, LOWORD(lParam));
    return 0;
}

LRESULT CGameWindow::OnWaveDone(WPARAM wParam, LPARAM lParam) {
    CSound::OnWaveDone(wParam, lParam);
    return 0;
}
