// Clicks on the board and the heroes' walks: the click guard, the node and
// button hit tests on the view's points, the on-board buttons, the walk
// along the cheapest path with its animation, and the placing of the heroes
// on their nodes.
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "board/gtlpath.h"
#include "board/gtlwnd.h"
#include "board/notices.h"
#include "board/rules.h"
#include "board/qjzmgr.h"
#include "board/sectorevent.h"
#include "board/spinner.h"
#include "board/viewscroller.h"
#include "gamelib/gameutil.h"
#include "gamelib/sound.h"
#include "randhelp.h"
#include "gamelib/sprite.h"
#include "records/boardtables.h"
#include "records/gamerecord.h"
#include "widenotice.h"

// Stands at 10 between walks. MoveHero sets it to 0, then to the moves left after each step, hands
// it to AnimateMove, and puts 10 back on each of its ways out.
int16_t g_nWalking = 10;

namespace {

// Clicks that come within this time of the one being handled are dropped.
constexpr DWORD kClickGuardMs = 3000;

// Built on first use and kept, so successive path searches draw from one generator instead of
// starting a new one each time.
CRandom& PathRandom() {
    static CRandom random;
    return random;
}

// Block 0 belongs to the hero with bFirst set, block 1 to the other. Null when there is no record
// or no hero, so callers test the result before writing.
CHeroBlock* BlockOf(CGameRecord* r, const CHero* h) { return r && h ? &r->heroes[h->bFirst ? 0 : 1] : nullptr; }

}  // namespace

int CGtlData::HitTestNode(const CMapPoint& p) const { return HitTestNodeAt(*this, p.bOnMap, p.x, p.y); }
// A null result means there is no way between the two nodes; MoveHero turns it into its notice.
std::unique_ptr<CGtlPath> CGtlData::FindPath(int nFrom, int nTo) const {
    return FindNodePath(*this, nFrom, nTo, PathRandom());
}
// The leading :: picks the free function; without it the lookup would stop at this member of the
// same name.
int CGtlData::FindNodeByLabel(const char* pszLabel) const { return ::FindNodeByLabel(*this, pszLabel); }
int CGtlData::NodeDistance(int a, int b) const { return ::NodeDistance(*this, a, b); }

// Gives the up image (index 0) or the down image (index 1) according to m_nButtonDown, so that
// field has to be changed before the image to paint is fetched. Ids outside 1 to 3 give null.
CQjzObject* CGtlData::GetButtonImage(int nId) const {
    if (nId < 1 || nId > 3) return nullptr;
    return m_apButtons[nId - 1][m_nButtonDown == nId ? 1 : 0];
}

// Keeps at most one button down. Going from 1 to 2, the field first drops to 0 so that button 1 is
// painted up, then becomes 2 so that button 2 is painted down. An id of 0 only releases, and the
// id already down changes nothing.
void CGtlData::SetPressedButton(int nId) {
    if (m_nButtonDown && m_nButtonDown != nId) {
        int old = m_nButtonDown;
        m_nButtonDown = 0;
        if (m_pQjzMgr) m_pQjzMgr->PaintQjz(GetButtonImage(old), FALSE, nullptr);
    }
    if (nId && m_nButtonDown != nId) {
        m_nButtonDown = int16_t(nId);
        if (m_pQjzMgr) m_pQjzMgr->PaintQjz(GetButtonImage(nId), FALSE, nullptr);
    }
}

// Event 2 presses the button under the point. Any other event releases, and a button fires only
// when event 4 comes over the one that was pressed: press 1, let go over 2, and the result is 0.
int CGtlData::HitTestButton(const CMapPoint& p, int nEvent) {
    int under = ButtonUnderPoint(m_buttons, m_apButtons, p.bOnMap, p.x, p.y);
    if (nEvent == 2) {
        if (under) SetPressedButton(under);
        return under;
    }
    // Worked out before the release below, which clears m_nButtonDown.
    int fired = nEvent == 4 && under && under == m_nButtonDown ? under : 0;
    SetPressedButton(0);
    return fired;
}

// Returns 1 for events it does not handle and 0 for the rest, including clicks dropped by the
// guard. Event 8 scrolls to the point; event 4 fires a button, starts the spinner, ends a stop or
// begins a walk.
int CGtlData::OnMouse(CGtlView* pView, int nEvent, int x, int y) {
    if (nEvent != 2 && nEvent != 4 && nEvent != 8) return 1;
    if (!pView || !TablesOk() || !m_pQjzMgr) return 0;
    // GetTickCount, not the time of day: it does not wrap at midnight.
    DWORD now = GetTickCount();
    // The unsigned difference also holds when the tick count wraps: from 0xFFFFFF00 to 0x00000100
    // it is 0x200, or 512 ms.
    if (m_dwLastClick && (DWORD)(now - m_dwLastClick) < kClickGuardMs) return 0;
    // Zero means that no click is being handled, so a tick count of exactly 0 is stored as 1. The
    // field is cleared again at the end, which leaves the guard to act on clicks arriving while
    // this one still runs.
    m_dwLastClick = now ? now : 1;

    CMapPoint p;
    if (pView->m_scroller.Ready()) {
        p = pView->m_scroller.ViewToMap(CPoint(x, y));
    } else {
        p.x = int16_t(x);
        p.y = int16_t(y);
    }
    m_pQjzMgr->AcquireDC(pView, &pView->m_scroller);
    m_pQjzMgr->SetMapMode(p.bOnMap);
    int node = HitTestNode(p);
    int fired = 0;
    // The switch only notes a fired button, a spin or the end of a stop. They are carried out
    // after ReleaseDC, so their dialogs and turn changes do not run while this click holds the DC.
    BOOL spin = FALSE, endStop = FALSE;
    switch (nEvent) {
        case 8: pView->m_scroller.ScrollToPoint(CPoint(p.x, p.y), FALSE, g_nWalking); break;
        case 2:
            // A node under the point wins over a button; buttons are tested only where no node was
            // hit.
            if (node < 0) HitTestButton(p, nEvent);
            break;
        case 4:
            if (node < 0) fired = HitTestButton(p, nEvent);
            if (fired) break;
            if (m_pCurrentHero && !m_pCurrentHero->bComputer && m_pCurrentHero->nMovesLeft <= 0 && !m_bGameOver) {
                // A person without moves starts his turn with the spinner;
                // back from a mini-game, or with no turn in hand, his stop
                // ends first and the turn passes.
                if (m_bJustScored || m_pCurrentHero->nTurns <= 0)
                    endStop = TRUE;
                else
                    spin = TRUE;
            } else if (node >= 0 && m_pNodes[node].bWeight < BLOCKING_WEIGHT) {
                // WalkTo comes back only after the walk, the end of the move and the computer's
                // turns, so clicks queued meanwhile are thrown away.
                WalkTo(node);
                pView->FlushInput();
            }
            break;
    }
    m_pQjzMgr->ReleaseDC();
    // Slot 0 is a filler that lets the button ids 1 to 3 index the table directly; button 2, for
    // one, starts ACTION_BACKPACK.
    static const int kActions[4] = {0, ACTION_MINIMAP, ACTION_BACKPACK, ACTION_OPTIONS};
    if (fired >= 1 && fired <= 3) DoAction(kActions[fired], nullptr);
    // Clicks made while the wheels turn stay queued and count afterwards.
    if (spin) DoAction(ACTION_SPIN, nullptr);
    if (endStop) {
        EndOfMove();
        RunComputerTurns();
        // Clicks made while the computer played are not the person's next.
        if (!g_meta.bClosing) pView->FlushInput();
    }
    m_dwLastClick = 0;
    return 0;
}

void CGtlData::StoreMovesLeft(CHero* h) {
    if (CHeroBlock* b = BlockOf(m_pGameRecord, h)) b->nMovesLeft = h->nMovesLeft;
}

// Gives a location number, not a node index. 0 stands for no target, and RunComputerTurns passes
// the turn on it.
int CGtlData::ChooseBestMove() {
    CHero* h = m_pCurrentHero;
    if (!h) return 0;
    return BoardRules(*this).ComputerTarget(h);
}

// A negative target skips the walk but still lets the computer play, so WalkTo(-1) serves to set
// waiting computer turns going.
void CGtlData::WalkTo(int nTarget) {
    if (nTarget >= 0 && !m_bGameOver) {
        if (CWinApp* app = AfxGetApp()) app->BeginWaitCursor();
        MoveHero(nTarget);
        if (CWinApp* app = AfxGetApp()) app->EndWaitCursor();
        EndOfMove();
    }
    RunComputerTurns();
}

// Each pass is one move of whichever hero is current. EndOfMove can hand the turn on, so the
// current hero is read afresh every time; the loop ends at a person, at the end of the game or
// when the board closes.
void CGtlData::RunComputerTurns() {
    while (m_pCurrentHero && m_pCurrentHero->bComputer && !m_bGameOver && !g_meta.bClosing) {
        CHero* h = m_pCurrentHero;
        int location = ChooseBestMove();
        CGtlNode* pTarget = location ? FindLocationNode(location) : nullptr;
        if (!pTarget) {
            // Without a target the computer hero would walk nowhere for ever:
            // he passes his turn instead.
            AppendToLog("ERROR.LOG", "%s has no target (location %d): the turn passes.\n", h->szName, location);
            // EndOfMove passes the turn only when no moves are left. With some remaining it would
            // return early and this hero would stay current.
            h->nMovesLeft = 0;
            EndOfMove();
            continue;
        }
        // Kept from before the walk for the comparison below: a hero at node 12 with 3 moves both
        // before and after has made no progress, and another pass could repeat the same move
        // endlessly.
        const int16_t node = h->nNode, moves = h->nMovesLeft;
        if (CWinApp* app = AfxGetApp()) app->BeginWaitCursor();
        MoveHero(int(pTarget - m_pNodes));
        if (CWinApp* app = AfxGetApp()) app->EndWaitCursor();
        EndOfMove();
        if (m_pCurrentHero == h && h->nNode == node && h->nMovesLeft == moves && moves > 0 && !g_meta.bClosing &&
            !m_bGameOver) {
            // Standing on his target with moves to spare and nothing to do
            // there: his turn ends.
            h->nTarget = 0;
            h->nMovesLeft = 0;
            EndOfMove();
        }
    }
}

// The character at index 7 of the art path is the direction digit, and turning a hero means
// loading the file that differs in that digit. Nothing is reloaded when the step gives no digit,
// the path is too short to have one, or the sprite already faces that way.
void CGtlData::SetHeroDirection(CQjzObject* q, const CMapPoint& from, const CMapPoint& to) {
    if (!q || !(q->bFlags & QJF_REGISTERED) || !m_pQjzMgr) return;
    char digit = StepDirectionDigit(to.x - from.x, to.y - from.y);
    if (!digit || std::strlen(q->szPath) < 8 || q->szPath[7] == digit) return;
    // Unloaded while the path still names the old art; only then does the digit change and the new
    // file load.
    m_pQjzMgr->UnloadQjz(q);
    q->szPath[7] = digit;
    m_pQjzMgr->LoadQjz(q);
}

// Returns 100 without a hero or sprite, 101 without a path, and otherwise 0. A 0 does not mean
// that the target was reached, since the walk stops when the moves run out.
int CGtlData::MoveHero(int nTarget) {
    g_nWalking = 0;
    CHero* h = m_pCurrentHero;
    if (!h || !h->pSprite) {
        ::MessageBox(nullptr, "No current char sprite.", nullptr, MB_OK);
        g_nWalking = 10;
        return 100;
    }
    std::unique_ptr<CGtlPath> path = FindPath(h->nNode, nTarget);
    if (!path) {
        CWideNoticeDialog box(g_meta.pFrame, m_pQjzMgr ? m_pQjzMgr->Palette() : nullptr, "&OK", "You can't get there",
                              "from here...");
        box.DoModal();
        g_nWalking = 10;
        return 101;
    }
    if (m_bGameStarted) {
        const int16_t size[2] = {h->pSprite->nWidth, h->pSprite->nHeight};
        // The walk starts at index 1, as entry 0 is where the hero already stands. With 3 moves
        // and weights 1, 1 and 2 ahead, the count goes 3, 2, 1; the node of weight 2 is then too
        // dear, and he stops with 1 move in hand.
        for (size_t i = 1; i < path->anNodes.size(); ++i) {
            const int next = path->anNodes[i];
            const int weight = m_pNodes[next].bWeight;
            if (weight <= h->nMovesLeft) {
                // The step is paid for and saved in the record before the animation, so both
                // counts already agree while it runs.
                h->nMovesLeft = int16_t(h->nMovesLeft - weight);
                g_nWalking = h->nMovesLeft;
                if (m_pGameRecord) m_pGameRecord->bChanged = 1;
                StoreMovesLeft(h);
                CMapPoint from = NodeToPoint(&m_pNodes[h->nNode], size);
                CMapPoint to = NodeToPoint(&m_pNodes[next], size);
                SetHeroDirection(h->pSprite, from, to);
                BOOL goOn = m_pQjzMgr ? m_pQjzMgr->AnimateMove(h->pSprite, from, to, g_nWalking) : TRUE;
                // Set only now because the starting point above is taken from the old node. It is
                // also set when the animation asks to stop, as the step has been paid for.
                h->nNode = int16_t(next);
                // Also when the view follows: at the map's edge it cannot
                // move, and no repaint would show the moves going down.
                if (h->nMovesLeft >= 0 && h->nMovesLeft < NUMBER_IMAGES - 1 && m_pQjzMgr)
                    m_pQjzMgr->PaintQjz(m_apNumbers[h->nMovesLeft], FALSE, nullptr);
                // If the heroes shared a node, each stood a little aside. After the first step the
                // one left behind is put back on the node's own point.
                if (i == 1) PlaceCharacters();
                if (!goOn || g_meta.bClosing) break;
            } else {
                if (i == 1) PlaceCharacters();
                break;
            }
            if (h->nMovesLeft <= 0 || !m_bGameStarted) break;
        }
        // Arriving on the other hero's node (the challenge's meeting), both
        // stand side by side at once rather than one over the other.
        const CHero* first = m_pHeroes;
        const CHero* second = first ? first->pNext : nullptr;
        // A path of two nodes was already settled after its first step, so only longer ones need
        // this.
        if (path->anNodes.size() > 2 && second && first->nNode == second->nNode) PlaceCharacters();
    }
    g_nWalking = 10;
    return 0;
}

// Puts the first two heroes of the list on their nodes, or side by side when they share one. It
// can be called again at any time, since positions are worked out anew from nNode.
void CGtlData::PlaceCharacters() {
    CHero* a = m_pHeroes;
    CHero* b = a ? a->pNext : nullptr;
    int castle = FindNodeByLabel("castle");
    // A node outside the table is replaced by the one labelled castle, or by node 0 if there is
    // none, before nNode is used as an index below.
    for (CHero* h = a; h && (h == a || h == b); h = h->pNext)
        if (h->nNode < 0 || h->nNode >= m_nNodes) h->nNode = int16_t(castle >= 0 ? castle : 0);
    const BOOL shared = a && b && a->nNode == b->nNode;
    for (CHero* h = a; h && (h == a || h == b); h = h->pNext) {
        if (!h->pSprite || !m_pQjzMgr) continue;
        const int16_t size[2] = {h->pSprite->nWidth, h->pSprite->nHeight};
        CMapPoint p = NodeToPoint(&m_pNodes[h->nNode], size);
        // For a sprite 40 wide the offset is 21: the first hero goes 21 to the left and the second
        // 21 to the right, which leaves a gap of 2 between them.
        if (shared) p.x = int16_t(p.x + (h == a ? -1 : 1) * (h->pSprite->nWidth / 2 + 1));
        m_pQjzMgr->MoveQjz(h->pSprite, p.x, p.y, TRUE);
    }
    // m_bRepaintHeroes remembers that they shared a node last time, so the first call after they
    // part repaints both once more and then clears it.
    if (shared || m_bRepaintHeroes) {
        for (CHero* h = m_pHeroes; h; h = h->pNext)
            if (h->pSprite && m_pQjzMgr) m_pQjzMgr->PaintQjz(h->pSprite, FALSE, nullptr);
        m_bRepaintHeroes = shared;
    }
}

// Runs the spinner on the view and makes its result the hero's moves, in the hero and in the
// record. Without a hero or a live view window the moves stay as they were.
void CGtlData::SpinForCurrentHero() {
    CHero* h = m_pCurrentHero;
    CGtlView* pView = g_meta.pView;
    if (!h || !pView || !pView->m_hWnd) return;
    int result = 0;
    {
        CClientDC dc(pView);
        CPalette* pOld = nullptr;
        if (m_pQjzMgr && m_pQjzMgr->Palette()) {
            pOld = dc.SelectPalette(m_pQjzMgr->Palette(), FALSE);
            dc.RealizePalette();
        }
        // 240 right of and 50 below the top left of the map's visible part.
        const int x = 240, y = m_nTopMargin + 50;
        CSpinner spinner(pView, &dc, x, y, h->bFirst);
        result = spinner.Spin(x, y);
        // The old palette goes back before the DC is released at the end of this block.
        if (pOld) dc.SelectPalette(pOld, FALSE);
    }
    h->nMovesLeft = int16_t(result);
    StoreMovesLeft(h);
    pView->InvalidateRect(nullptr, FALSE);
    // Paints the view at once instead of waiting for the message loop to deliver the paint.
    pView->UpdateWindow();
}

// Settles what stopping on this node brings: a challenge, the location's action or a refusal. When
// no moves are left, the sector event and the change of turn follow; with moves left it returns
// and the same hero stays in play.
void CGtlData::EndOfMove() {
    CHero* h = m_pCurrentHero;
    if (!h || h->nNode < 0 || h->nNode >= m_nNodes) return;
    const CGtlNode& n = m_pNodes[h->nNode];
    if ((n.bFlags & 0x01) || !(n.bFlags & NDF_BOARD)) return;
    if (n.bWeight == 0)
        AppendToLog("ERROR.LOG", "Error: %s stopped on Passthru Node #%d\n", h->szName, int(h->nNode));
    StoreMovesLeft(h);
    CBoardRules rules = BoardRules(*this);
    BOOL closed = FALSE;
    CHero* other = rules.Other(h);
    const CHeroBlock* mine = rules.Block(h);
    const CHeroBlock* theirs = rules.Block(other);
    if (!m_bJustScored && other && other->nNode == h->nNode && theirs && theirs->bHasGoalItems && mine &&
        !mine->bHasGoalItems) {
        // The holder of the goal items is challenged on his own node.
        const BOOL firstHolds = other->bFirst;
        PlaySectorNarration(firstHolds ? ".\\sound\\msc19.wav" : ".\\sound\\msc18.wav", FALSE);
        CWideNoticeDialog box(g_meta.pFrame, m_pQjzMgr ? m_pQjzMgr->Palette() : nullptr, "&OK", " ",
                              firstHolds ? "Fenk challenges Tosk!" : "Tosk challenges Fenk!");
        box.DoModal();
        SetArrowCursor();
        DoAction(GAME_CODE_CHALLENGE, &closed);
    } else if (n.nLocation >= LOCATION_FIRST && n.nLocation <= LOCATION_LAST) {
        int action = 0;
        // With m_bJustScored set the location's action is not started; the stop just uses up the
        // moves.
        if (m_bJustScored) {
            h->bReplan = TRUE;
            h->nMovesLeft = 0;
        } else if (rules.CanUseLocation(h, n.nLocation, &action, TRUE)) {
            // The moves are taken and saved before the action runs, so the stop is used up
            // whatever the action does.
            h->bReplan = TRUE;
            h->nMovesLeft = 0;
            StoreMovesLeft(h);
            DoAction(action, &closed);
        } else {
            // A refused computer hero loses his moves and plans again. A person keeps his and can
            // walk on.
            if (h->bComputer) {
                h->bReplan = TRUE;
                h->nMovesLeft = 0;
            }
            const LocationEntry* loc = FindLocation(n.nLocation);
            rules.ExplainRefusal(h, loc ? loc->nKind : 0, n.nLocation);
        }
        StoreMovesLeft(h);
    }
    if (m_pGameRecord && m_pGameRecord->nMapScrolling == 0 && g_meta.pView && !closed && !g_meta.bClosing)
        g_meta.pView->InvalidateRect(CRect(0, 0, 640, m_nTopMargin), FALSE);
    // The action may have closed the board, ended the game or made another hero current. Going on
    // would then end a turn that is not this hero's.
    if (closed || g_meta.bClosing || m_bGameOver || h != m_pCurrentHero || h->nMovesLeft > 0) return;
    // Either flag skips the sector event, and both are cleared below, so they count for one stop
    // only.
    if (m_bSuppressEvent)
        m_bSuppressEvent = FALSE;
    else if (!m_bJustScored)
        DoAction(ACTION_SECTOR_EVENT, nullptr);
    m_bSuppressEvent = FALSE;
    m_bJustScored = FALSE;
    if (g_meta.bClosing) return;
    // EndOfTurn gives 1 after a boat action, which may have left the hero at another stop with a
    // question of its own, so it is asked again until it gives 0.
    while (EndOfTurn() && !g_meta.bClosing) {
    }
}

// Passes the turn on if the hero has none in hand, offers a person at a dock the next boat ride,
// and otherwise spins for the new moves. Returns 1 when a boat action was taken up and the stop
// must be looked at again, else 0.
int CGtlData::EndOfTurn() {
    CSound::WaitWaveSounds();
    CGtlView* pView = g_meta.pView;
    if (pView && pView->m_hWnd) pView->UpdateWindow();
    CHero* h = m_pCurrentHero;
    if (!h) return 0;
    if (h->nTurns <= 0) {
        h->nTurns = 0;
        StopTheme(h);
        // After the last hero the list starts over; a lone hero follows himself.
        CHero* next = h->pNext ? h->pNext : m_pHeroes;
        if (next) {
            m_pCurrentHero = next;
            // The next hero gets one turn, which is spent again before his spin. From 0 he goes to
            // 1 and back to 0, so the following call passes the turn on; a hero holding an extra
            // one keeps the turn and spins again.
            next->nTurns = int16_t(next->nTurns + 1);
            if (pView && pView->m_hWnd) {
                pView->InvalidateRect(nullptr, FALSE);
                pView->CentreOnHero(next);
            }
        }
    }
    // Read again, as the turn may just have passed.
    h = m_pCurrentHero;
    SyncTheme(h);
    if (!h->bComputer && m_pGameRecord) {
        // The boat goes on from a dock, or a failed try is offered again.
        CHeroBlock& b = m_pGameRecord->heroes[h->bFirst ? 0 : 1];
        const int location = h->nNode >= 0 && h->nNode < m_nNodes ? m_pNodes[h->nNode].nLocation : 0;
        CPalette* pal = m_pQjzMgr ? m_pQjzMgr->Palette() : nullptr;
        int retry = 0;
        if (location == 339) {
            // A failed try comes first: while nFerryTries is not 0, the question about going on
            // along the river is not asked.
            if (b.nFerryTries != 0) {
                retry = 410;
            } else if (b.nTravel >= 410 && b.nTravel <= 413) {
                const BOOL up = b.nTravel == 411;
                if (AskYesNo(g_meta.pFrame, pal, "&Yes", "&No", up ? "Continue Upstream?" : "Continue Downstream?",
                             nullptr, nullptr) == 1) {
                    // On down the river without asking the direction again.
                    b.nTravel = int16_t(up ? 413 : 410);
                    RideOn(b.nTravel);
                    return g_meta.bClosing ? 0 : 1;
                }
            }
        } else if ((location == 340 || location == 341) && b.nFerryTries != 0) {
            retry = location == 340 ? 411 : 412;
        }
        if (retry && AskYesNo(g_meta.pFrame, pal, "&Yes", "&No", "Would you like to try", "taking the ferry again?",
                              nullptr) == 1) {
            CBoardRules rules = BoardRules(*this);
            int action = 0;
            // The new try meets the same conditions as an ordinary stop, and a refusal is
            // explained. Both ways return 1; only declining the question leads on to the spin.
            if (rules.CanUseLocation(h, location, &action, TRUE))
                DoAction(action, nullptr);
            else
                rules.ExplainRefusal(h, retry, location);
            return g_meta.bClosing ? 0 : 1;
        }
    }
    h->nTurns = int16_t(h->nTurns - 1);
    h->nMovesLeft = 0;
    DoAction(ACTION_SPIN, nullptr);
    return 0;
}

// Gives a sprite other art (same cel count); a missing file is logged and
// the sprite keeps trying with the path it was given.
static void SetSpriteArt(CQjzMgr* pMgr, CQjzObject* q, const char* pszPath) {
    if (!pMgr || !q) return;
    // The art is unloaded while szPath still names it. The copy after that cuts a path too long
    // for the field.
    pMgr->UnloadQjz(q);
    std::snprintf(q->szPath, sizeof q->szPath, "%s", pszPath);
    if (!FileExists(q->szPath)) AppendToLog("ERROR.LOG", "File not found: %s\n", q->szPath);
    pMgr->LoadQjz(q);
}

// Erasing needs the DC the manager holds at the moment, and the cast is valid only for art of kind
// QJZ_SPRITE; in other cases nothing happens.
static void EraseHeroSprite(CQjzMgr* pMgr, CQjzObject* q) {
    if (!pMgr || !q || !q->pArt || q->nKind != QJZ_SPRITE || !pMgr->DC()) return;
    static_cast<CSprite*>(q->pArt)->EraseSprite(pMgr->DC());
}

// Moves the hero to a node without a walk: he is erased at the old place, shown at the new one
// with his pszStar art if he has any, and then given his own art back.
void CGtlData::JumpCharacter(CHero* h, int nNode) {
    if (!h || !h->pSprite || nNode < 0 || nNode >= m_nNodes || !m_pQjzMgr) return;
    CQjzObject* q = h->pSprite;
    char own[sizeof q->szPath];
    // Copied because SetSpriteArt overwrites szPath, and this is the only way back to his own art.
    std::snprintf(own, sizeof own, "%s", q->szPath);
    EraseHeroSprite(m_pQjzMgr, q);
    h->nNode = int16_t(nNode);
    const int16_t size[2] = {q->nWidth, q->nHeight};
    CMapPoint p = NodeToPoint(&m_pNodes[nNode], size);
    m_pQjzMgr->MoveQjz(q, p.x, p.y, TRUE);
    if (g_meta.pView) g_meta.pView->m_scroller.ScrollToPoint(CPoint(p.x, p.y), TRUE);
    if (h->pszStar) SetSpriteArt(m_pQjzMgr, q, h->pszStar);
    BOOL ok = TRUE;
    // Two paints for each cel: 8 cels give 16, and a count of 0 or less is taken as 1 and gives 2.
    // When the pump returns FALSE the loop ends early, but the art is still restored below.
    for (int k = 0; k < 2 * (q->nCels > 0 ? q->nCels : 1) && ok; ++k) {
        m_pQjzMgr->PaintQjz(q, FALSE, nullptr);
        ok = BoardPumpFor(200);
    }
    EraseHeroSprite(m_pQjzMgr, q);
    SetSpriteArt(m_pQjzMgr, q, own);
    // Moves both heroes aside if the other one already stands on this node.
    PlaceCharacters();
    if (g_meta.pView && g_meta.pView->m_hWnd) {
        g_meta.pView->InvalidateRect(nullptr, FALSE);
        g_meta.pView->UpdateWindow();
    }
}

// Plays a ride along its waypoints and returns the node where it ends, or -1 if it cannot start or
// its end names no node. On a fixed end only the sprite is moved here and nNode stays as it was;
// on a random end JumpCharacter sets nNode too.
int CGtlData::RideTransport(int nKind, BOOL bFirstHero) {
    const CTransportRoute* route = FindTransportRoute(nKind);
    CHero* h = m_pCurrentHero;
    if (!route || !h || !h->pSprite || !m_pQjzMgr) return -1;
    if (CWinApp* app = AfxGetApp()) app->BeginWaitCursor();
    CQjzObject* q = h->pSprite;
    m_pQjzMgr->LoadQjz(q);
    char own[sizeof q->szPath];
    std::snprintf(own, sizeof own, "%s", q->szPath);
    char art[sizeof q->szPath];
    std::snprintf(art, sizeof art, "%s", route->pszArt);
    // The character at index 6 comes from the hero's own path, so the file used for the ride
    // depends on who is riding.
    if (std::strlen(art) > 6 && std::strlen(own) > 6) art[6] = own[6];
    EraseHeroSprite(m_pQjzMgr, q);
    SetSpriteArt(m_pQjzMgr, q, art);

    const int16_t size[2] = {q->nWidth, q->nHeight};
    BOOL ok = TRUE;
    // Each pair of neighbouring waypoints is a leg: A, B, C give A to B and B to C. The first null
    // ends the list, and a leg with an unknown label is logged and skipped while the others still
    // run.
    for (int i = 0; i + 1 < RIDE_MAX_WAYPOINTS && route->apszWays[i] && route->apszWays[i + 1] && ok; ++i) {
        const int a = FindNodeByLabel(route->apszWays[i]), b = FindNodeByLabel(route->apszWays[i + 1]);
        if (a < 0 || b < 0) {
            AppendToLog("ERROR.LOG", "Ride %d: no node for the leg %s - %s\n", nKind, route->apszWays[i],
                        route->apszWays[i + 1]);
            continue;
        }
        if (strcasecmp(route->apszWays[i + 1], "Aerie") == 0) {
            // The last leg is on foot: his own art, facing no way yet, so
            // the direction below loads it facing the leg.
            char foot[sizeof q->szPath];
            std::snprintf(foot, sizeof foot, "%s", own);
            if (std::strlen(foot) > 7) foot[7] = '9';
            EraseHeroSprite(m_pQjzMgr, q);
            m_pQjzMgr->UnloadQjz(q);
            std::snprintf(q->szPath, sizeof q->szPath, "%s", foot);
        }
        CMapPoint from = NodeToPoint(&m_pNodes[a], size), to = NodeToPoint(&m_pNodes[b], size);
        SetHeroDirection(q, from, to);
        ok = m_pQjzMgr->AnimateMove(q, from, to, g_nWalking);
    }
    BOOL random = FALSE;
    const int dest = RideDestination(*this, *route, &random);
    // The narration needs an uninterrupted ride and a sound for both heroes; the first hero's is
    // at index 0.
    if (ok && route->anSounds[0] && route->anSounds[1]) {
        const char* name = GetNarration(route->anSounds[bFirstHero ? 0 : 1]);
        if (name) {
            CSound* s = new CSound(g_meta.pView, name, SOUND_QUEUE | SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH);
            if (m_pGameRecord)
                std::snprintf(s->m_szPathPrefix, sizeof s->m_szPathPrefix, "%.127s", m_pGameRecord->szDataPath);
            s->StartSound();
            CSound::WaitWaveSounds();
        }
    }
    // His own art has to be back before the jump below, because JumpCharacter takes the path it
    // finds as the one to restore.
    EraseHeroSprite(m_pQjzMgr, q);
    SetSpriteArt(m_pQjzMgr, q, own);
    if (dest < 0) {
        AppendToLog("ERROR.LOG", "Ride %d: its end names no node; %s stays.\n", nKind, h->szName);
    } else if (random) {
        JumpCharacter(h, dest);
    } else {
        CMapPoint p = NodeToPoint(&m_pNodes[dest], size);
        m_pQjzMgr->MoveQjz(q, p.x, p.y, TRUE);
        if (g_meta.pView) g_meta.pView->m_scroller.ScrollToPoint(CPoint(p.x, p.y), TRUE);
        m_pQjzMgr->PaintQjz(q, FALSE, nullptr);
        if (ok) BoardPumpFor(1000);
    }
    if (CWinApp* app = AfxGetApp()) app->EndWaitCursor();
    return dest;
}

// TRUE means that the sound has started. It has also finished only when bWait is set.
BOOL CGtlData::PlaySectorNarration(const char* pszNarration, BOOL bWait) {
    if (!pszNarration) return FALSE;
    CSound* s = new CSound(g_meta.pView, pszNarration, SOUND_QUEUE | SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH);
    if (m_pGameRecord)
        std::snprintf(s->m_szPathPrefix, sizeof s->m_szPathPrefix, "%.127s", m_pGameRecord->szDataPath);
    // A sound that did not start is deleted here; one that did is left to SOUND_AUTODELETE and
    // must not be freed by the caller.
    if (!s->StartSound()) {
        delete s;
        return FALSE;
    }
    if (bWait) CSound::WaitWaveSounds();
    return TRUE;
}

// Gathers the current hero's inventories and sector for DoSectorEvent and gives it a way to play
// narration through this object. A node outside the table counts as sector 0.
int CGtlData::RunSectorEvent(int nMode) {
    CHero* h = m_pCurrentHero;
    if (!h || !m_pGameRecord) return 0;
    CHeroBlock& b = m_pGameRecord->heroes[h->bFirst ? 0 : 1];
    CSectorHero hero;
    hero.bFirst = h->bFirst;
    hero.pBackpack = b.pBackpack;
    hero.pBlackMarket = b.pBlackMarket;
    hero.pStore = b.pStore;
    hero.nSector = h->nNode >= 0 && h->nNode < m_nNodes ? m_pNodes[h->nNode].nSector : 0;
    for (CHero* x = m_pHeroes; x; x = x->pNext)
        if (x != h && x->nNode >= 0 && x->nNode < m_nNodes) hero.nOtherSector = m_pNodes[x->nNode].nSector;
    return DoSectorEvent(hero, nMode, h->nMovesLeft, m_pGameRecord->abEventDone,
                         [this](const char* p, BOOL w) { return PlaySectorNarration(p, w); });
}

// Sends the hero to a random plain node of the sector: on the board, of weight 1 and without a
// location. The draw is among the first 40 that match.
void CGtlData::JumpToSectorNode(CHero* h, int nSector) {
    if (!h) return;
    int nodes[40];
    int n = 0;
    for (int i = 0; i < m_nNodes && n < 40; ++i) {
        const CGtlNode& x = m_pNodes[i];
        if (x.nSector == nSector && x.nLocation == 0 && x.bWeight == 1 && (x.bFlags & NDF_BOARD)) nodes[n++] = i;
    }
    // A sector without a plain node: he stays where he is.
    if (n == 0) return;
    JumpCharacter(h, nodes[std::rand() % n]);
    // The target chosen from his old place is dropped after the jump.
    h->nTarget = 0;
}
