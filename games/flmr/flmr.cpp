// The archery library: the entry RUNFLMR, the application object and the
// game window: its sprites, sounds, input, menu and rules, and the frame
// loop that runs the whole game inside one timer message. The rules of play
// are in archery.cpp; they tell this window what to show through the
// CArcheryView calls.
#include "flmr.h"

#include <new>

#include "gamelib/bitmaps.h"
#include "gamelib/gamemenu.h"
#include "gamelib/gameutil.h"
#include "gamelib/notice.h"
#include "gamelib/rules.h"
#include "gamelib/sound.h"
#include "gamelib/sprite.h"
#include "flmrres.h"
#include "llist.h"
#include "win16/mmsystem.h"

using namespace flmr;

namespace {

// This timer only starts the frame loop: OnTimer kills it on the first tick it accepts, so the 50
// ms is a retry interval while a box or menu is open, not the frame rate.
constexpr UINT kFrameTimer = 10;
constexpr UINT kFrameTimerMs = 50;
// The tick of this one only has to wake WaitMessage during the frame's waiting time; OnTimer turns
// it away by its id.
constexpr UINT kPaceTimer = 11;
constexpr DWORD kMusicLoopStart = 6400;
constexpr DWORD kMusicLoopEnd = 37680;
constexpr int kArcherStep = 8;
// Spawn paints a fall once and the loops then paint it five more times, 300 ms apart, so such a
// death holds the game for 5 x 300 = 1500 ms.
constexpr int kDeathCels = 5;
constexpr DWORD kDeathPauseMs = 300;
constexpr UINT kJoyPeriodMs = 10000;
// Used twice: as the driver's movement threshold and as the dead zone around the rest position in
// OnJoystick.
constexpr UINT kJoyThreshold = 5000;

// Base depths: lower ones are drawn in front.
constexpr int kFigureDepth = 64;
constexpr int kIconDepth = 255;
constexpr int kAnimationDepth = 192;
// With lower in front, a shot (0) passes over the figures (64), these stand over falls and flames
// (192), and the life icons (255) lie at the back.
constexpr int kShotDepth = 0;

// Type codes: an enemy killed (alive ones keep the template's 0).
constexpr int kKilled = 1;

const char kRulesFile[] = "flmr.txt";
const char kIni[] = "TOSKFENK.INI";
const char kSection[] = "Fletchmoor";

// One row per template sprite. The cel count decides how the resource is loaded, and the type code
// is handed on to the template.
struct TemplateArt {
    int nId;
    SpriteStrip strip;
    BOOL bAnimated;
    int nTypeCode;
};
// LoadTemplates indexes this table with the same number as m_pTemplate, so the rows must stay in
// the order of the T_ constants.
const TemplateArt kTemplates[] = {
    {IDB_ENEMY, kEnemyStrip, TRUE, 0},           {IDB_ENEMY_DEATH, kEnemyDeathStrip, TRUE, 0},
    {IDB_ARCHER, kArcherStrip, TRUE, 200},       {IDB_ARCHER_DEATH, kArcherDeathStrip, TRUE, 200},
    {IDB_BURN, kBurnStrip, TRUE, 300},           {IDB_BOLT, kShotStrip, TRUE, 218},
    {IDB_ARROW, kShotStrip, TRUE, 217},          {IDB_LIFE, kLifeIcon, FALSE, 301},
};

// Resource names of type WAVE, indexed by the W_ constants; a name moved here without its constant
// plays the wrong sound.
const char* const kWaveNames[] = {"BadDieSound", "BoltSound", "ArrowSound", "BurnHay", "NewLife"};

// The window, for the options callback (the dialog takes its palette).
CArcheryWindow* pArcheryWindow = nullptr;

// The menu calls this with its own window as parent. Constructing the dialog is the whole call,
// and without a live game window there is no palette to give it, so nothing opens.
void RunArcheryOptions(CWnd* pMenu) {
    if (!pArcheryWindow) return;
    CArcheryOptionsDialog dialog(pMenu, pArcheryWindow->Palette(), IDD_ARCHERY_OPTIONS);
}

void SetArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

}  // namespace

// In a series the skill level alone sets the game and the INI file is ignored. Otherwise the
// player's saved options are read. NewGame calls this afresh each time, so changed options count
// from the next new game.
ArcherySettings ReadArcherySettings(const GameInfo* pInfo, bool bAnimationsDefault) {
    if (pInfo && pInfo->bInSeries) return TourSettings(pInfo->nSkill, bAnimationsDefault);
    // GetPrivateProfileInt gives the default for a missing key or file, so a first run plays at
    // speed 4, archer level 1, with 3 lives and 16 enemies.
    return StandAloneSettings((int)GetPrivateProfileInt(kSection, "GameSpeed", 4, kIni),
                              (int)GetPrivateProfileInt(kSection, "ArcherLevel", 1, kIni),
                              (int)GetPrivateProfileInt(kSection, "NumberOfLives", 3, kIni),
                              (int)GetPrivateProfileInt(kSection, "NumberOfBadGuys", 16, kIni),
                              (int)GetPrivateProfileInt(kSection, "AnimationsOn", bAnimationsDefault ? 1 : 0, kIni));
}

// The library's dialogs are grey with black text.
TKF_GAME_APP(CArcheryApp, theArcheryApp, "tkfflmr.dll", TRUE);

TKF_GAME_ENTRY(RUNFLMR, CArcheryWindow);

BEGIN_MESSAGE_MAP(CArcheryWindow, CGameWindow)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSCHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

// ---- construction -----------------------------------------------------------------------------

CArcheryWindow::CArcheryWindow(HWND hParent, GameInfo* pInfo) : CGameWindow(hParent, pInfo), m_game(this) {
    // The result stays 0 unless a wave is completed in a series, so leaving the window in another
    // way reports 0.
    SetGameResult(0);
    // Animations are off by default on a 386 and on otherwise; a saved AnimationsOn value
    // overrides this outside a series.
    m_bAnimationsDefault = (GetWinFlags() & WF_CPU386) == 0;
    if (!CreateGameWindow("Varnex Games -- Fletchmoor", CS_OWNDC | CS_BYTEALIGNWINDOW, WS_POPUP)) {
        FailSetup(ERR_UNKNOWN);
        return;
    }
    pArcheryWindow = this;
    // The window keeps this one device context until it closes, and the sprite calls draw through
    // it. CS_OWNDC above gives the window a context of its own to keep.
    m_pDC = new (std::nothrow) CClientDC(this);
    // The field comes before the sprites because it brings the palette that the button and the
    // templates share.
    ERROR_CODE nError = m_pDC ? LoadField() : ERR_MEMORY;

    GetWindowRect(&m_rWindow);
    // In screen coordinates, as GetCursorPos and SetCursorPos use them: mouse steering measures
    // its moves from this point.
    m_ptCentre = CPoint(m_rWindow.left + kFieldWidth / 2, m_rWindow.top + kFieldHeight / 2);
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();
    // The cursor is confined to the window from here on, a limit on the whole system that
    // OnGameClose has to lift.
    ClipCursor(&m_rWindow);

    // From here each step runs only if the earlier ones succeeded; the first error is kept and
    // reported at the end, after the normal cursor is back.
    if (nError == ERR_NONE) {
        // The button is not linked into the sprite chain, so PaintAll and the menu code have to
        // paint it themselves.
        m_pOptionsButton = new (std::nothrow) CSprite;
        if (!m_pOptionsButton) {
            nError = ERR_MEMORY;
        } else {
            m_pOptionsButton->SharePalette(Palette());
            if (!m_pOptionsButton->LoadResourceSprite(m_pDC, IDB_OPTIONS)) nError = ERR_UNKNOWN;
            m_pOptionsButton->SetMasked(TRUE);
        }
    }
    if (nError == ERR_NONE) {
        srand((unsigned)time(nullptr));
        nError = LoadTemplates(m_pDC);
    }
    if (nError == ERR_NONE) nError = LoadWaves();
    if (nError == ERR_NONE) {
        CaptureJoystick();
        if (MusicOn()) SyncMusic(m_pMusic, IDS_MUSIC, kMusicLoopStart, kMusicLoopEnd);
        // Posted, not sent, so that the menu opens from the message loop after construction is
        // over. In a series there is no opening menu, and OnStarted begins the game.
        if (!InSeries()) PostMessage(WM_COMMAND, IDC_OPTIONS_MENU, 0);
        // The plaque over the field.
        PaintAll(m_pDC);
    }
    SetArrowCursor();
    if (nError != ERR_NONE) FailSetup(nError);
}

CArcheryWindow::~CArcheryWindow() {
    // The close has let everything go; a window destroyed without it lets
    // go here.
    if (pArcheryWindow == this) pArcheryWindow = nullptr;
    // FALSE frees the nodes alone; sprites still linked are left to FlushSpriteChain below. After
    // a normal close the lists are already empty and this does nothing.
    DeleteList(m_pTransients, FALSE);
    DeleteList(m_pEnemies, FALSE);
    DeleteList(m_pBolts, FALSE);
    DeleteList(m_pArrows, FALSE);
    DeleteList(m_pHay, FALSE);
    CSprite::FlushSpriteChain();
    DeleteTemplates();
    FreeWaves();
    delete m_pOptionsButton;
    CSprite::ClearBackdrop();
    delete m_pDC;
}

// Loads the picture and takes its palette for the window. A missing file gives ERR_FFIND, one that
// cannot be loaded ERR_UNKNOWN.
ERROR_CODE CArcheryWindow::LoadField() {
    LPCSTR pszField = GetString(IDS_FIELD);
    if (!FileExists(pszField)) return ERR_FFIND;
    CPalette* pPalette = nullptr;
    CBitmap* pField = LoadBitmapFile(m_pDC, &pPalette, pszField);
    if (!pField) {
        // The loader may have handed over a palette even though it returned no bitmap, and nobody
        // else would delete it.
        delete pPalette;
        return ERR_UNKNOWN;
    }
    // The field's palette is the game's; the field is the sprites' backdrop.
    AdoptPalette(pPalette);
    CSprite::SetBackdrop(pPalette, pField);
    return ERR_NONE;
}

// Fills m_pTemplate with the hidden originals that Spawn duplicates. It stops at the first failure
// and leaves the templates made so far for DeleteTemplates.
ERROR_CODE CArcheryWindow::LoadTemplates(CDC* pDC) {
    for (int t = 0; t < T_COUNT; ++t) {
        const TemplateArt& art = kTemplates[t];
        // The pointer is stored before loading is tried, so a template that fails to load is still
        // found by the cleanup.
        CSprite* pSprite = m_pTemplate[t] = new (std::nothrow) CSprite;
        if (!pSprite) return ERR_MEMORY;
        pSprite->SharePalette(Palette());
        BOOL bLoaded = art.strip.cels > 1 ? pSprite->LoadResourceCels(pDC, art.nId, art.strip.cels)
                                          : pSprite->LoadResourceSprite(pDC, art.nId);
        if (!bLoaded) return ERR_UNKNOWN;
        pSprite->SetMasked(TRUE);
        pSprite->SetAnimated(art.bAnimated);
        pSprite->SetTypeCode(art.nTypeCode);
    }
    return ERR_NONE;
}

// Finds, loads and locks the effects. One missing sound fails the whole setup. The locked pointers
// must stay valid until FreeWaves, because PlayWave plays straight from that memory.
ERROR_CODE CArcheryWindow::LoadWaves() {
    HINSTANCE hInstance = AfxGetInstanceHandle();
    for (int w = 0; w < W_COUNT; ++w) {
        HRSRC hFound = ::FindResource(hInstance, kWaveNames[w], "WAVE");
        m_hWave[w] = hFound ? ::LoadResource(hInstance, hFound) : nullptr;
        m_pWave[w] = m_hWave[w] ? (LPCSTR)::LockResource(m_hWave[w]) : nullptr;
        if (!m_pWave[w]) return ERR_UNKNOWN;
    }
    return ERR_NONE;
}

// The joystick is optional: if it cannot be captured, the game goes on without it and m_bJoystick
// is not set.
void CArcheryWindow::CaptureJoystick() {
    if (joySetCapture(m_hWnd, JOYSTICKID1, kJoyPeriodMs, TRUE) != JOYERR_NOERROR) return;
    joySetThreshold(JOYSTICKID1, kJoyThreshold);
    JOYINFO info = {};
    joyGetPos(JOYSTICKID1, &info);
    // The stick's position at startup counts as its rest position, and later readings are compared
    // with it.
    m_nJoyRestY = info.wYpos;
    m_bJoystick = TRUE;
}

// Clears both pointers as it goes, so the destructor can call it again after a close, and a late
// PlayWave finds null and stays silent.
void CArcheryWindow::FreeWaves() {
    for (int w = 0; w < W_COUNT; ++w) {
        if (!m_hWave[w]) continue;
        ::UnlockResource(m_hWave[w]);
        ::FreeResource(m_hWave[w]);
        m_hWave[w] = nullptr;
        m_pWave[w] = nullptr;
    }
}

void CArcheryWindow::DeleteTemplates() {
    DeleteAll(m_pTemplate);
}

// Outside a series nothing starts here; the game waits for the menu or a click on the new-game
// strip.
void CArcheryWindow::OnStarted() {
    if (InSeries()) NewGame();
}

// ERR_NONE passes through without effect, so callers can hand in the result of a step unchecked.
// For a real error the pause comes first, which also brings the cursor back for the message.
void CArcheryWindow::FatalError(ERROR_CODE nError) {
    if (nError == ERR_NONE) return;
    Pause();
    ShowFatalError(ErrorText(nError));
    ValidateRect(nullptr);
}

// ---- sounds -----------------------------------------------------------------------------------

void CArcheryWindow::PlayWave(int nWave, BOOL bWait) {
    // A null pointer means the waves are not loaded or already freed. SND_ASYNC returns at once
    // while the sound still reads from the resource, so that memory may not go before the sound is
    // stopped.
    if (!EffectsOn() || !m_pWave[nWave]) return;
    ::sndPlaySound(m_pWave[nWave], SND_MEMORY | (bWait ? SND_SYNC : SND_ASYNC));
}

void CArcheryWindow::PlayFileEffect(UINT nID, BOOL bWait) { PlayEffect(nID, bWait); }

// ---- painting ---------------------------------------------------------------------------------

void CArcheryWindow::PaintAll(CDC* pDC) {
    // Windows can ask for painting before the field is loaded or after the close has removed it;
    // there is nothing to draw then.
    if (!pDC || !CSprite::IsBackdrop()) return;
    CPaletteGuard palette(pDC, Palette());
    CSprite::RefreshBackdrop(pDC, Palette());
    // While the menu is open the button stays hidden, so a repaint in that time must not bring it
    // back.
    if (!m_bMenuShown && m_pOptionsButton) {
        m_pOptionsButton->ClearBackground();
        m_pOptionsButton->PaintSprite(pDC, kOptionsButton.left, kOptionsButton.top);
    }
    // The redrawn field has covered the sprites, so each one clears its background and is painted
    // again at its own position.
    for (CSprite* p = CSprite::GetSpriteChain(); p; p = p->GetNextSprite()) {
        CPoint at = p->GetPosition();
        p->ClearBackground();
        p->PaintSprite(pDC, at.x, at.y);
    }
}

void CArcheryWindow::OnRulesOpening() {
    if (m_pDC) PaintAll(m_pDC);
}

// ---- sprites and lists ------------------------------------------------------------------------

CSprite* CArcheryWindow::Spawn(CDC* pDC, CSprite* pTemplate, int nDepth, int x, int y) {
    // Copies a template, links the copy and shows it. The result is null if the template is
    // missing or the copy fails, and callers have to check for that.
    CSprite* pSprite = pTemplate ? pTemplate->DuplicateSprite(pDC) : nullptr;
    if (!pSprite) return nullptr;
    // A negative depth leaves the copy's own depth alone, as LifeLost does for the archer's fall.
    // The depth is set before linking.
    if (nDepth >= 0) pSprite->SetZOrder(nDepth);
    pSprite->LinkSprite();
    pSprite->PaintSprite(pDC, x, y);
    return pSprite;
}

// Takes the pointer by reference and leaves it null. Only a linked sprite is erased and unlinked;
// a killed enemy is already off the chain and is just deleted.
void CArcheryWindow::DropSprite(CDC* pDC, CSprite*& pSprite) {
    if (!pSprite) return;
    if (pSprite->IsLinked()) {
        pSprite->EraseSprite(pDC);
        pSprite->UnlinkSprite();
    }
    delete pSprite;
    pSprite = nullptr;
}

// At the tail, nodes keep the order of adding. Otherwise a new node goes in right behind the
// first: adding 0, 1, 2, 3 gives 0, 3, 2, 1. The sprite may be null, which keeps a place in the
// list without a picture.
void CArcheryWindow::AddNode(CLList*& pList, CSprite* pSprite, BOOL bAtTail) {
    CLList* pNode = new CLList(pSprite);
    if (!pList)
        pList = pNode;
    else if (bAtTail)
        pList->AddToTail(pNode);
    else
        pList->Insert(pNode);
}

void CArcheryWindow::RemoveNode(CLList*& pList, CLList* pNode) {
    if (!pNode) return;
    // The head has to move on before the node is taken out, or the list would start at deleted
    // memory. The sprite in the node is left to the caller.
    if (pNode == pList) pList = pNode->m_pNext;
    pNode->Remove();
    delete pNode;
}

void CArcheryWindow::DeleteList(CLList*& pList, BOOL bSprites) {
    while (pList) {
        CLList* pNode = pList;
        CSprite* pSprite = (CSprite*)pNode->m_pData;
        // The sprite pointer was read first, since the node holding it is gone after this call.
        RemoveNode(pList, pNode);
        if (bSprites) DropSprite(m_pDC, pSprite);
    }
}

// Walks nIndex steps from the head and gives null past the end. The index is a place in the list,
// so the lists must keep the same order as the vectors of the rules.
CLList* CArcheryWindow::NodeAt(CLList* pList, int nIndex) {
    CLList* pNode = pList;
    for (int i = 0; pNode && i < nIndex; ++i) pNode = pNode->m_pNext;
    return pNode;
}

CSprite* CArcheryWindow::SpriteAt(CLList* pList, int nIndex) {
    CLList* pNode = NodeAt(pList, nIndex);
    return pNode ? (CSprite*)pNode->m_pData : nullptr;
}

// Bales are found by type code, not by place: the list is not in bale order, and bales that are
// gone leave no gap in it.
CSprite* CArcheryWindow::BaleSprite(int nBale) const {
    for (CLList* p = m_pHay; p; p = p->m_pNext) {
        CSprite* pSprite = (CSprite*)p->m_pData;
        if (pSprite && pSprite->GetTypeCode() == nBale) return pSprite;
    }
    return nullptr;
}

// Killed enemies are off the chain already (their falls took their place).
void CArcheryWindow::DeleteKilledEnemySprites() {
    for (CLList* p = m_pEnemies; p;) {
        // The next node is fetched first because p may be deleted in this pass.
        CLList* pNext = p->m_pNext;
        CSprite* pSprite = (CSprite*)p->m_pData;
        if (pSprite && pSprite->GetTypeCode() == kKilled) {
            RemoveNode(m_pEnemies, p);
            DropSprite(m_pDC, pSprite);
        }
        p = pNext;
    }
}

// Empties the field for a new game or the close. Order matters: transients and killed enemies go
// while their lists still exist, since the killed ones are off the chain and a flush would miss
// them. The other sprites go with the chain, so their lists then free only nodes.
void CArcheryWindow::ResetSprites() {
    DeleteList(m_pTransients, TRUE);
    DeleteKilledEnemySprites();
    for (CSprite*& p : m_pLife) p = nullptr;
    if (m_pDC) CSprite::EraseSprites(m_pDC);
    CSprite::FlushSpriteChain();
    DeleteList(m_pHay, FALSE);
    DeleteList(m_pEnemies, FALSE);
    DeleteList(m_pBolts, FALSE);
    DeleteList(m_pArrows, FALSE);
    m_pArcher = nullptr;
    m_pMovedShot = nullptr;
}

void CArcheryWindow::ClearWaveSprites() {
    DeleteList(m_pTransients, TRUE);
    DeleteKilledEnemySprites();
    // The archer and the lives stay; everything else goes.
    if (m_pArcher) m_pArcher->UnlinkSprite();
    // Unlinking takes the lives, like the archer, out of reach of the erase and the flush below,
    // so their sprites survive into the next wave.
    for (CSprite* p : m_pLife)
        if (p) p->UnlinkSprite();
    CSprite::EraseSprites(m_pDC);
    CSprite::FlushSpriteChain();
    // Back on the chain, so that PaintAll draws them again.
    for (CSprite* p : m_pLife)
        if (p) p->LinkSprite();
    if (m_pArcher) m_pArcher->LinkSprite();
    DeleteList(m_pHay, FALSE);
    DeleteList(m_pEnemies, FALSE);
    DeleteList(m_pBolts, FALSE);
    DeleteList(m_pArrows, FALSE);
    m_pMovedShot = nullptr;
}

ERROR_CODE CArcheryWindow::CreateArcher(CDC* pDC) {
    LayoutPoint at = m_game.ArcherPos();
    m_pArcher = Spawn(pDC, m_pTemplate[T_ARCHER], kFigureDepth, at.x, at.y);
    return m_pArcher ? ERR_NONE : ERR_MEMORY;
}

ERROR_CODE CArcheryWindow::CreateLifeIcon(CDC* pDC, int nSlot) {
    // A life beyond the last icon slot is no error; it simply gets no icon.
    if (nSlot < 0 || nSlot >= kMaxLives) return ERR_NONE;
    LayoutPoint at = LifeIconPos(nSlot);
    m_pLife[nSlot] = Spawn(pDC, m_pTemplate[T_LIFE], kIconDepth, at.x, at.y);
    return m_pLife[nSlot] ? ERR_NONE : ERR_MEMORY;
}

ERROR_CODE CArcheryWindow::CreateBales(CDC* pDC) {
    // Every wave has new bales: the straw they lose is cut out of their own
    // pictures.
    for (int b = 0; b < kBales; ++b) {
        CSprite* pBale = new (std::nothrow) CSprite;
        if (!pBale) return ERR_MEMORY;
        pBale->SharePalette(Palette());
        if (!pBale->LoadResourceSprite(pDC, IDB_BALE)) {
            // This bale is neither linked nor in m_pHay yet, so no other cleanup would reach it.
            delete pBale;
            return ERR_UNKNOWN;
        }
        // The type code is the bale's number, by which BaleSprite and BaleGone find it.
        pBale->SetTypeCode(b);
        pBale->SetMasked(TRUE);
        pBale->LinkSprite();
        pBale->PaintSprite(pDC, BalePos(b).x, BalePos(b).y);
        AddNode(m_pHay, pBale, FALSE);
    }
    return ERR_NONE;
}

ERROR_CODE CArcheryWindow::CreateFormation(CDC* pDC) {
    // Each node after the first goes right behind the first: the list runs
    // 0, n - 1, ..., 1, as the rules keep it.
    for (int i = 0; i < m_game.Settings().nEnemies; ++i) {
        LayoutPoint at = m_game.StartPosition(i);
        CSprite* pEnemy = Spawn(pDC, m_pTemplate[T_ENEMY], kFigureDepth, at.x, at.y);
        if (!pEnemy) return ERR_MEMORY;
        AddNode(m_pEnemies, pEnemy, FALSE);
    }
    return ERR_NONE;
}

// Pairs the list and the rules' vector place by place, which holds only while both have the same
// order. It stops at the end of the shorter one.
void CArcheryWindow::PlaceEnemies(CDC* pDC) {
    const std::vector<Enemy>& enemies = m_game.Enemies();
    CLList* pNode = m_pEnemies;
    for (size_t i = 0; i < enemies.size() && pNode; ++i, pNode = pNode->m_pNext) {
        CSprite* pSprite = (CSprite*)pNode->m_pData;
        if (pSprite) pSprite->PaintSprite(pDC, enemies[i].x, enemies[i].y);
    }
}

// ---- the game's flow --------------------------------------------------------------------------

void CArcheryWindow::NewGame() {
    // The timer is set once in the window's life. Later new games run inside the loop that is
    // already going.
    if (!m_bLoopStarted) {
        m_bLoopStarted = TRUE;
        SetTimer(kFrameTimer, kFrameTimerMs, nullptr);
    }
    // A new game can be started by a message pumped in the middle of a frame. The flag makes Pump
    // tell the rules to drop that frame, whose enemies and shots no longer exist.
    m_bRestart = TRUE;
    Pause();
    m_game.NewGame(ReadArcherySettings(Info(), m_bAnimationsDefault));
    // The old sprites go before StartGame and the creation of new ones, as this call also clears
    // the archer, life and shot pointers.
    ResetSprites();
    m_game.StartGame();
    ERROR_CODE nError = CreateArcher(m_pDC);
    // One icon per life: with 3 lives, slots 0, 1 and 2 are filled.
    for (int i = 0; i < m_game.LivesLeft() && nError == ERR_NONE; ++i) nError = CreateLifeIcon(m_pDC, i);
    if (nError == ERR_NONE) nError = CreateBales(m_pDC);
    if (nError == ERR_NONE) nError = CreateFormation(m_pDC);
    if (nError == ERR_NONE) {
        // The formation waits for the player's first move, shot or toggle.
        FlushInput();
        m_game.Pause();
    }
    FatalError(nError);
}

// Stops play and also ends mouse steering, giving the cursor back. Resume does not turn steering
// on again; that takes another right click or the message Regrouped posts.
void CArcheryWindow::Pause() {
    m_game.Pause();
    if (m_bSteering) {
        m_bSteering = FALSE;
        ShowCursorAgain();
        SetArrowCursor();
    }
}

// One hidden state: the cursor is hidden once however often play resumes.
void CArcheryWindow::Resume() {
    m_game.Resume();
    if (m_bSteering && !m_bCursorHidden) {
        ::ShowCursor(FALSE);
        m_bCursorHidden = TRUE;
    }
}

void CArcheryWindow::ShowCursorAgain() {
    // ShowCursor counts its calls, so an extra one would upset the balance; the flag lets one show
    // follow one hide.
    if (!m_bCursorHidden) return;
    ::ShowCursor(TRUE);
    m_bCursorHidden = FALSE;
}

// Throws away queued keys and mouse actions, so that what was pressed during an effect or a fall
// does not answer the next notice or start play. Timer and paint messages stay in the queue.
void CArcheryWindow::FlushInput() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (::PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
}

void CArcheryWindow::MoveArcher(int dy) {
    // A move of zero returns before Resume, so it does not start a waiting formation.
    if (!m_game.Running() || dy == 0) return;
    Resume();
    m_game.MoveArcher(dy);
    // The new place is read back from the rules instead of being worked out here, so the picture
    // shows what they decided.
    LayoutPoint at = m_game.ArcherPos();
    if (m_pArcher) m_pArcher->PaintSprite(m_pDC, at.x, at.y);
}

// Does not check that a game is running; the key, mouse and joystick handlers do so before
// calling.
void CArcheryWindow::FireArrow() {
    Resume();
    m_game.FireArrow();
}

void CArcheryWindow::OnJoystick(UINT nButtons, UINT nY) {
    if (!m_game.Running()) return;
    // This is the polled state of the button, not a press: while it is held, FireArrow is called
    // at each reading.
    if (nButtons & JOY_BUTTON1) FireArrow();
    // Signed arithmetic is needed because the readings are unsigned. With a rest position of 32000
    // and a reading of 20000 the offset is 12000, over the 5000 threshold, and the archer moves up
    // 8.
    long lOff = (long)m_nJoyRestY - (long)nY;
    if (lOff > (long)kJoyThreshold)
        MoveArcher(-kArcherStep);
    else if (lOff < -(long)kJoyThreshold)
        MoveArcher(kArcherStep);
}

// ---- the frame loop ---------------------------------------------------------------------------

void CArcheryWindow::OnTimer(UINT nIDEvent) {
    // A tick that a box or menu of ours delivers waits for the next one: the
    // loop starts from the window's own message loop.
    if (nIDEvent != kFrameTimer || m_bLoopRunning || IsBusy()) return;
    // From here the loop below drives the frames itself and the timer is no longer needed.
    KillTimer(kFrameTimer);
    m_bLoopRunning = TRUE;
    while (m_bLoopRunning) {
        // Taken before the messages are pumped. If one of them resumes play, m_bPumpedNothing is
        // false and the loop goes round again instead of going to sleep.
        BOOL bIdle = !m_game.Running() || m_game.Paused();
        if (PlayFrame() || PumpMessages()) break;
        // Nothing to play and nothing queued: sleep until a message comes,
        // unless the joystick must be read.
        if (bIdle && m_bPumpedNothing && !m_bJoystick) ::WaitMessage();
    }
    m_bLoopRunning = FALSE;
    // The close is posted, so it is handled after this function has returned. Handled inside the
    // loop, it would delete sprites that the rules' calls further up the stack still use.
    PostMessage(WM_CLOSE);
}

// Reads the joystick, then handles at most one waiting music notification and one other message.
// TRUE means the loop must end, and callers have to pass that up at once.
BOOL CArcheryWindow::PumpMessages() {
    if (m_bJoystick) {
        JOYINFO info = {};
        if (joyGetPos(JOYSTICKID1, &info) == JOYERR_NOERROR) OnJoystick(info.wButtons, info.wYpos);
    }
    MSG msg;
    // Picked out by its own filter, so a notification need not wait behind other queued messages.
    if (::PeekMessage(&msg, nullptr, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    m_bPumpedNothing = !::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    if (m_bPumpedNothing) return FALSE;
    if (msg.message == WM_QUIT) {
        // The program is ending: the quit goes back for the outer loop, and
        // the window closes first.
        ::PostQuitMessage((int)msg.wParam);
        m_bLoopRunning = FALSE;
        return TRUE;
    }
    if (msg.message == WM_CLOSE) {
        // Ours ends the loop and is posted again once it has unwound; a
        // close for another window is kept for it.
        if (msg.hwnd && msg.hwnd != m_hWnd) ::PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        m_bLoopRunning = FALSE;
        return TRUE;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
    return FALSE;
}

BOOL CArcheryWindow::PlayFrame() {
    // Cleared at the start, so that just a restart during this very frame can interrupt it.
    m_bRestart = FALSE;
    if (!m_game.Running() || m_game.Paused()) return FALSE;
    // Taken before any drawing, so the time spent on drawing and on the rules counts towards the
    // frame.
    DWORD dwStart = ::GetTickCount();

    // The falls and the burning straw run through their cels once.
    for (CLList* p = m_pTransients; p;) {
        CLList* pNext = p->m_pNext;
        CSprite* pSprite = (CSprite*)p->m_pData;
        if (pSprite) {
            CPoint at = pSprite->GetPosition();
            pSprite->PaintSprite(m_pDC, at.x, at.y);
        }
        // With animations off a transient goes after one repaint here. Otherwise it stays until
        // its last cel: in a strip of six, that is index 5.
        if (!pSprite || !m_game.Settings().bAnimations || pSprite->GetCurrentCel() >= pSprite->GetCelCount() - 1) {
            RemoveNode(m_pTransients, p);
            DropSprite(m_pDC, pSprite);
        }
        p = pNext;
    }

    // The rules call back into this window from here to draw, play sounds and pump messages, so a
    // notice or a new game can happen before this returns.
    PumpResult r = m_game.PlayFrame();
    if (r == PUMP_STOP) return TRUE;
    // The frame belonged to the old game; its remaining time is not waited out.
    if (r == PUMP_RESTART) return FALSE;

    if (m_game.Pacing() != 0) {
        DWORD dwUntil = dwStart + (DWORD)m_game.FrameMs();
        for (;;) {
            // The signed difference stays right when the tick count wraps: with an end at 16 and a
            // clock at 4294967280, 32 ms are left.
            int32_t nLeft = (int32_t)(dwUntil - ::GetTickCount());
            if (nLeft <= 0) break;
            if (PumpMessages()) return TRUE;
            // Nothing queued: sleep until the frame's time is up or a message
            // comes (the joystick, when it steers, is read at every step).
            if (m_bPumpedNothing && !m_bJoystick) {
                // The timer makes sure a message arrives when the time is up; without it
                // WaitMessage could sleep far beyond the frame.
                SetTimer(kPaceTimer, (UINT)nLeft, nullptr);
                ::WaitMessage();
                KillTimer(kPaceTimer);
            }
        }
    }
    return FALSE;
}

// ---- what the rules tell ----------------------------------------------------------------------

PumpResult CArcheryWindow::Pump() {
    // A stop outranks a restart, because the window is about to close.
    if (PumpMessages()) return PUMP_STOP;
    return m_bRestart ? PUMP_RESTART : PUMP_GO_ON;
}

int CArcheryWindow::Random() { return rand(); }

// Lets the sprites decide whether the shot moved last touches the bale, so ShotMoved has to come
// first. If one of the pictures is missing, the answer is yes.
bool CArcheryWindow::BaleIntercepts(int nBale, const LayoutRect&) {
    CSprite* pBale = BaleSprite(nBale);
    return !m_pMovedShot || !pBale || m_pMovedShot->TestInterception(m_pDC, pBale);
}

bool CArcheryWindow::EnemyIntercepts(int nEnemy, const LayoutRect&) {
    CSprite* pEnemy = SpriteAt(m_pEnemies, nEnemy);
    return !m_pMovedShot || !pEnemy || m_pMovedShot->TestInterception(m_pDC, pEnemy);
}

bool CArcheryWindow::ArcherIntercepts(const LayoutRect&) {
    return !m_pMovedShot || !m_pArcher || m_pMovedShot->TestInterception(m_pDC, m_pArcher);
}

void CArcheryWindow::EnemyMoved(int nEnemy) {
    CSprite* pEnemy = SpriteAt(m_pEnemies, nEnemy);
    const Enemy& e = m_game.Enemies()[nEnemy];
    if (pEnemy) pEnemy->PaintSprite(m_pDC, e.x, e.y);
}

void CArcheryWindow::ShotFired(ShotKind kind, int nIndex) {
    const Shot& s = kind == SHOT_ARROW ? m_game.Arrows()[nIndex] : m_game.Bolts()[nIndex];
    CSprite* pShot = Spawn(m_pDC, m_pTemplate[kind == SHOT_ARROW ? T_ARROW : T_BOLT], kShotDepth, s.x, s.y);
    // The list keeps the rules' order even when the picture could not be made.
    AddNode(ShotList(kind), pShot, TRUE);
    PlayWave(kind == SHOT_ARROW ? W_ARROW : W_BOLT, FALSE);
    // A bolt without a picture would be an unseen danger, so it ends in an error message. An arrow
    // without one plays on unseen.
    if (!pShot && kind == SHOT_BOLT) FatalError(ERR_MEMORY);
}

void CArcheryWindow::ShotMoved(ShotKind kind, int nIndex) {
    const Shot& s = kind == SHOT_ARROW ? m_game.Arrows()[nIndex] : m_game.Bolts()[nIndex];
    // Remembered for the intercept tests, which ask about this shot.
    m_pMovedShot = SpriteAt(ShotList(kind), nIndex);
    if (m_pMovedShot) m_pMovedShot->PaintSprite(m_pDC, s.x, s.y);
}

void CArcheryWindow::ShotRemoved(ShotKind kind, int nIndex) {
    CLList*& pList = ShotList(kind);
    CLList* pNode = NodeAt(pList, nIndex);
    if (!pNode) return;
    CSprite* pShot = (CSprite*)pNode->m_pData;
    RemoveNode(pList, pNode);
    // The intercept tests must not be left with a pointer to a deleted sprite.
    if (pShot == m_pMovedShot) m_pMovedShot = nullptr;
    DropSprite(m_pDC, pShot);
}

void CArcheryWindow::CellRemoved(int nBale, int nCell, bool bBurning) {
    CSprite* pBale = BaleSprite(nBale);
    if (!pBale) return;
    const LayoutPoint bale = BalePos(nBale);
    const LayoutPoint cell = StrawCell(nBale, nCell);
    // The cut is made in the bale's own coordinates: for a bale at (300, 100) and a cell at (316,
    // 112) it starts at (16, 12).
    pBale->CropImage(m_pDC, CRect(cell.x - bale.x, cell.y - bale.y, cell.x - bale.x + kCellW, cell.y - bale.y + kCellH));
    pBale->PaintSprite(m_pDC, bale.x, bale.y);
    if (!bBurning) return;
    CSprite* pFlame = Spawn(m_pDC, m_pTemplate[T_BURN], kAnimationDepth, cell.x, cell.y);
    if (pFlame) AddNode(m_pTransients, pFlame, FALSE);
}

void CArcheryWindow::BaleGone(int nBale) {
    for (CLList* p = m_pHay; p; p = p->m_pNext) {
        CSprite* pBale = (CSprite*)p->m_pData;
        if (!pBale || pBale->GetTypeCode() != nBale) continue;
        RemoveNode(m_pHay, p);
        DropSprite(m_pDC, pBale);
        // Leaving at once matters, as p has been deleted and the loop could not step on from it.
        return;
    }
}

void CArcheryWindow::HayBurned(int) { PlayWave(W_BURNHAY, FALSE); }

void CArcheryWindow::EnemyKilled(int nEnemy, bool bLast) {
    PlayWave(W_BADDIE, FALSE);
    CSprite* pEnemy = SpriteAt(m_pEnemies, nEnemy);
    if (!pEnemy) return;
    CPoint at = pEnemy->GetPosition();
    // The killed enemy keeps its place in m_pEnemies, so that indexes still match, until
    // KilledDeleted removes it. The mark lets DeleteKilledEnemySprites find it if the field is
    // cleared sooner.
    pEnemy->SetTypeCode(kKilled);
    CSprite* pFall = Spawn(m_pDC, m_pTemplate[T_ENEMY_DEATH], kAnimationDepth, at.x, at.y);
    pEnemy->EraseSprite(m_pDC);
    pEnemy->UnlinkSprite();
    if (!pFall) return;
    // Other falls run on in PlayFrame while the fight continues.
    if (!bLast) {
        AddNode(m_pTransients, pFall, FALSE);
        return;
    }
    // The last one falls to the end before the wave's notice.
    DeleteList(m_pTransients, TRUE);
    for (int i = 0; i < kDeathCels; ++i) {
        pFall->PaintSprite(m_pDC, at.x, at.y);
        PauseMs(kDeathPauseMs);
    }
    DropSprite(m_pDC, pFall);
}

void CArcheryWindow::KilledDeleted(int nEnemy) {
    CLList* pNode = NodeAt(m_pEnemies, nEnemy);
    if (!pNode) return;
    CSprite* pEnemy = (CSprite*)pNode->m_pData;
    RemoveNode(m_pEnemies, pNode);
    DropSprite(m_pDC, pEnemy);
}

void CArcheryWindow::LifeGained(int nSlot) {
    // Waits for the sound to end before the icon appears.
    PlayWave(W_NEWLIFE, TRUE);
    FatalError(CreateLifeIcon(m_pDC, nSlot));
}

// The slot of the lost icon is also the number of lives left: going from 3 to 2 drops slot 2, and
// the notice is given 2. A loss without a hit shows no fall.
void CArcheryWindow::LifeLost(int nSlot, bool bHit, bool bGameOver) {
    Pause();
    if (nSlot >= 0 && nSlot < kMaxLives) DropSprite(m_pDC, m_pLife[nSlot]);
    PlayFileEffect(IDS_DEATH, FALSE);
    if (bHit && m_pArcher) {
        CPoint at = m_pArcher->GetPosition();
        CSprite* pFall = Spawn(m_pDC, m_pTemplate[T_ARCHER_DEATH], -1, at.x, at.y);
        // The archer is erased but stays linked and keeps its sprite; Regrouped paints it again.
        m_pArcher->EraseSprite(m_pDC);
        for (int i = 0; pFall && i < kDeathCels; ++i) {
            pFall->PaintSprite(m_pDC, at.x, at.y);
            PauseMs(kDeathPauseMs);
        }
        DropSprite(m_pDC, pFall);
    }
    char szLine[64];
    if (!bGameOver) {
        FlushInput();
        FormatLivesLeft(szLine, nSlot);
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), "That Hurts!", szLine);
        return;
    }
    PlayFileEffect(IDS_GAMEOVER, TRUE);
    FlushInput();
    FormatFinalScore(szLine, m_game.Score());
    {
        // The block ends the modal state before the sprites are cleared and the close is posted.
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), "Game over.", szLine);
    }
    ResetSprites();
    // A series allows one game. Outside it the window stays open with an empty field.
    if (InSeries()) PostMessage(WM_CLOSE);
}

void CArcheryWindow::Regrouped() {
    DeleteList(m_pArrows, TRUE);
    DeleteList(m_pBolts, TRUE);
    DeleteList(m_pTransients, TRUE);
    m_pMovedShot = nullptr;
    PlaceEnemies(m_pDC);
    LayoutPoint at = m_game.ArcherPos();
    if (m_pArcher) m_pArcher->PaintSprite(m_pDC, at.x, at.y);
    // Steering comes on and play resumes at once.
    PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

void CArcheryWindow::WaveCompleted() {
    Pause();
    PlayFileEffect(IDS_WINWAVE, TRUE);
    FlushInput();
    char szLine1[64], szLine2[64];
    // In a series one completed wave wins: the result becomes 1 and the window closes. Otherwise
    // the next wave is built.
    if (InSeries()) {
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), "You have defeated", "all of the archers.");
    } else {
        FormatWaveCompleted(szLine1, m_game.Wave());
        FormatScoreAndLives(szLine2, m_game.Score(), m_game.LivesLeft());
        CModalGuard modal(this);
        CNoticeDialog notice(this, Palette(), szLine1, szLine2);
    }
    if (InSeries()) {
        SetGameResult(1);
        PostMessage(WM_CLOSE);
        return;
    }
    ClearWaveSprites();
    // The rules must move on first, since CreateFormation reads the enemy count and the starting
    // places from them.
    m_game.NextWave();
    ERROR_CODE nError = CreateFormation(m_pDC);
    if (nError == ERR_NONE) nError = CreateBales(m_pDC);
    FatalError(nError);
}

// ---- input ------------------------------------------------------------------------------------

void CArcheryWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
        case VK_F1: OpenRules(); return;
        case VK_F2: SendMessage(WM_COMMAND, IDC_OPTIONS_MENU, 0); return;
        // No check for a running game is needed here, as MoveArcher makes it itself.
        case VK_UP: MoveArcher(-kArcherStep); return;
        case VK_DOWN: MoveArcher(kArcherStep); return;
        case VK_SPACE:
        case VK_RETURN:
            if (m_game.Running()) FireArrow();
            return;
        default: CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CArcheryWindow::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_F4) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CArcheryWindow::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsAltQ(nChar, nFlags)) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnSysChar(nChar, nRepCnt, nFlags);
}

void CArcheryWindow::OnLButtonDown(UINT, CPoint point) {
    if (kOptionsButton.Contains(point.x, point.y)) {
        SendMessage(WM_COMMAND, IDC_OPTIONS_MENU, 0);
    } else if (kNewGameStrip.Contains(point.x, point.y) && !m_bSteering) {
        // In a series a click on the strip does nothing at all; it does not fire a shot either.
        if (!InSeries()) NewGame();
    } else if (m_game.Running()) {
        FireArrow();
    }
}

void CArcheryWindow::OnRButtonUp(UINT, CPoint) {
    if (!m_game.Running()) return;
    // The right button switches steering on and off. Regrouped posts the same message, which
    // resumes play only if steering is off by then.
    if (m_bSteering) {
        Pause();
        return;
    }
    // Must be set before Resume, which hides the cursor only while steering is on.
    m_bSteering = TRUE;
    Resume();
    ::SetCursorPos(m_ptCentre.x, m_ptCentre.y);
}

void CArcheryWindow::OnMouseMove(UINT, CPoint) {
    if (!m_game.Running() || m_game.Paused() || !m_bSteering) {
        SetArrowCursor();
        return;
    }
    POINT pt;
    ::GetCursorPos(&pt);
    // Putting the cursor back moves it too: that move is at the centre.
    if (pt.x == m_ptCentre.x && pt.y == m_ptCentre.y) return;
    // The distance from the centre is the step: with the centre at y 240 and the cursor at 247,
    // the archer moves 7 down. Returning the cursor afterwards keeps the screen edge from limiting
    // the travel.
    MoveArcher(pt.y - m_ptCentre.y);
    ::SetCursorPos(m_ptCentre.x, m_ptCentre.y);
}

void CArcheryWindow::OnActivate(UINT nState, CWnd*, BOOL) {
    if (nState != WA_INACTIVE) SetFocus();
}

// ---- menu and rules ---------------------------------------------------------------------------

BOOL CArcheryWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    // 16-bit Windows puts a control's notification code in the high word of lParam; zero lets the
    // posted and sent menu commands through.
    if (LOWORD(wParam) == IDC_OPTIONS_MENU && HIWORD(lParam) == 0) {
        OpenOptionsMenu();
        if (m_hWnd) SetFocus();
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CArcheryWindow::OpenOptionsMenu() {
    // A second F2 or click while the menu is open must not open another.
    if (OptionsMenuOpen()) return;
    GameMenu menu;
    if (InSeries())
        menu.nFlags = NONEWGAME | NOOPTIONS;
    else if (!m_game.Running())
        menu.nFlags = NORETURN;
    menu.pOptions = RunArcheryOptions;
    menu.pszRulesFile = kRulesFile;
    menu.nNarrationId = IDS_NARRATION;
    menu.bWaitEffects = TRUE;
    // Nothing here resumes the old game: after the menu it waits for a move, a shot or the right
    // button.
    Pause();
    m_bMenuShown = TRUE;
    if (m_pOptionsButton) m_pOptionsButton->EraseSprite(m_pDC);
    int nResult = RunGameMenu(menu);
    // The window may have been destroyed while the menu was open, so nothing of it may be used
    // then.
    if (!m_hWnd) return;
    if (nResult == IDC_QUIT)
        PostMessage(WM_CLOSE);
    else if (nResult == IDC_NEWGAME && !InSeries())
        NewGame();
    if (m_pOptionsButton) m_pOptionsButton->PaintSprite(m_pDC, kOptionsButton.left, kOptionsButton.top);
    m_bMenuShown = FALSE;
    SyncMusic(m_pMusic, IDS_MUSIC, kMusicLoopStart, kMusicLoopEnd);
}

// Unlike the menu, this resumes play at once, but steering has been switched off by the pause and
// the cursor stays visible.
void CArcheryWindow::OpenRules() {
    Pause();
    ShowRules(kRulesFile, IDS_NARRATION);
    Resume();
}

// ---- the end ----------------------------------------------------------------------------------

void CArcheryWindow::OnGameClose() {
    ClipCursor(nullptr);
    // No effect may still play from the resources about to go.
    ::sndPlaySound(nullptr, 0);
    CSound::ClearSounds();
    m_pMusic = nullptr;
    // Comes after the sound is stopped above, because an asynchronous effect reads from this
    // memory.
    FreeWaves();
    KillTimer(kFrameTimer);
    ReleaseCapture();
    m_game.ResetGame();
    // Needs m_pDC to erase the sprites, which is why the device context is deleted last.
    ResetSprites();
    DeleteTemplates();
    if (m_bJoystick) {
        joyReleaseCapture(JOYSTICKID1);
        m_bJoystick = FALSE;
    }
    if (m_pOptionsButton) {
        if (m_pDC) m_pOptionsButton->EraseSprite(m_pDC);
        delete m_pOptionsButton;
        m_pOptionsButton = nullptr;
    }
    CSprite::ClearBackdrop();
    m_bSteering = FALSE;
    ShowCursorAgain();
    delete m_pDC;
    // With this null, a late PaintAll through the rules callback is skipped and the destructor's
    // delete does nothing.
    m_pDC = nullptr;
}
