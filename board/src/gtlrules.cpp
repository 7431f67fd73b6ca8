// The rules on the board's window: what the player hears and sees of them
// (narrations, notices, the notebook), the actions of the locations, the
// heroes' themes, and taking up the game when the board opens.
#include <cstdio>

#include "board/gtlwnd.h"
#include "board/notices.h"
#include "board/rules.h"
#include "gamelib/gameutil.h"
#include "gamelib/sound.h"
#include "randhelp.h"
#include "records/boardtables.h"
#include "records/gamerecord.h"
#include "widenotice.h"

namespace {

// Memory the board frees before a shop or the pawn shop opens.
constexpr DWORD kShopMemory = 3000000;

// Lets the rules speak to the player without knowing the windows: their calls end here as sounds,
// dialogs and the notebook.
class CBoardHooks : public CRulesHooks {
public:
    explicit CBoardHooks(CGtlData& d) : m_d(d) {}
    void Narrate(int nNumber) override { m_d.PlaySectorNarration(GetNarration(nNumber), FALSE); }
    void PlayWave(const char* pszFile) override { m_d.PlaySectorNarration(pszFile, FALSE); }
    void Notice(const char* a, const char* b, const char* c) override {
        CWideNoticeDialog box(g_meta.pFrame, Palette(), "&OK", a, b, c);
        // Waits until the player closes the box, so the rule that gave the notice goes on only
        // afterwards.
        box.DoModal();
        SetArrowCursor();
    }
    void ItemNotice(const CItem* pItem, BOOL bFirst, int32_t lQuantity) override {
        ShowItemNotice(g_meta.pView, Palette(), pItem, bFirst, TRUE, lQuantity);
        SetArrowCursor();
    }
    void ShowClue(CHero*, int nRow) override {
        if (g_meta.pFrame) g_meta.pFrame->ShowNotebook(g_meta.pView, Palette(), nRow);
    }
    BOOL HasPalette() override {
        // Without a window there is no display to ask, and TRUE is the answer.
        if (!g_meta.pView || !g_meta.pView->m_hWnd) return TRUE;
        CClientDC dc(g_meta.pView);
        return (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
    }

private:
    // Asked anew at each use because the manager can be deleted while the hooks live on.
    CPalette* Palette() const { return m_d.m_pQjzMgr ? m_d.m_pQjzMgr->Palette() : nullptr; }
    CGtlData& m_d;
};

const char* HeroName(const CHero* h) { return h && h->bFirst ? "Tosk" : "Fenk"; }

}  // namespace

// One hooks object is kept for the board used last. A call with another CGtlData deletes it and
// makes a new one, so rules obtained for the earlier board must not be used after that.
CBoardRules BoardRules(CGtlData& d) {
    static CBoardHooks* hooks = nullptr;
    static CGtlData* owner = nullptr;
    if (owner != &d) {
        delete hooks;
        hooks = new CBoardHooks(d);
        owner = &d;
    }
    return CBoardRules(d, hooks);
}

// ---- themes ----------------------------------------------------------------------

void StopTheme(CHero* h) {
    // A hero without a playing theme is fine here, so callers need not check first.
    if (!h || !h->pThemeSound) return;
    h->pThemeSound->Stop();
    delete h->pThemeSound;
    // SyncTheme takes a null pointer as leave to start the theme again.
    h->pThemeSound = nullptr;
}

// Brings the sound in line with the music setting. A theme that already plays is left running, so
// repeated calls do not start it over.
void SyncTheme(CHero* h) {
    CGameRecord* r = g_meta.pRecord;
    if (!h || !r) return;
    if (!r->gameInfo.bMusicOn) {
        StopTheme(h);
        return;
    }
    if (h->pThemeSound || !h->pszTheme || !g_meta.pView) return;
    h->pThemeSound = new CSound(g_meta.pView, h->pszTheme, SOUND_MIDI | SOUND_LOOP | SOUND_RANGE);
    h->pThemeSound->PlayLoopRange(h->dwLoopStart, h->dwLoopEnd);
}

// ---- taking up the game -----------------------------------------------------------

void CGtlData::TakeUpGame() {
    CBoardRules rules = BoardRules(*this);
    rules.TakeUpRecord();
    // Tested after TakeUpRecord, which gets the first chance to fill in the goal. Still 0 means
    // the game has no objectives yet.
    if (m_nGoalLocation == 0) {
        const int failed = rules.SetUpNewGame(RulesRandom());
        // A failure is logged and the board carries on.
        if (failed) AppendToLog("ERROR.LOG", "The new game's objectives could not be set up (%d).\n", failed);
    }
}

// ---- the locations' actions ----------------------------------------------------------

void CGtlData::CloseForAction(BOOL* pClose) {
    // Narrations still playing are heard to the end before the board is asked to close.
    CSound::WaitWaveSounds();
    if (pClose) *pClose = TRUE;
    if (g_meta.pFrame) g_meta.pFrame->RequestClose();
}

// Carries out what a location offers the current hero. The return value is 0 on each path; the
// outcome is in the record's next action, the frame's pending action and pClose.
int CGtlData::DoRulesAction(int nCode, BOOL* pClose) {
    CHero* h = m_pCurrentHero;
    CGameRecord* r = m_pGameRecord;
    if (!h || !r) return 0;
    CBoardRules rules = BoardRules(*this);
    CHeroBlock& b = *rules.Block(h);
    CPalette* pal = m_pQjzMgr ? m_pQjzMgr->Palette() : nullptr;
    const int location = rules.LocationOf(h);
    if (nCode >= GAME_CODE_FIRST && nCode <= GAME_CODE_LAST) {
        // The theme stops before the mini-game's sound can start.
        StopTheme(h);
        if (g_meta.pFrame) g_meta.pFrame->m_nPendingAction = int16_t(nCode);
        // A computer hero does not play: his game is scored on the spot and the board stays open.
        // The challenge is the exception and closes the board for him too.
        if (h->bComputer && nCode != GAME_CODE_CHALLENGE) {
            rules.ScoreMiniGame(h, nCode, nullptr);
            return 0;
        }
        CloseForAction(pClose);
        return 0;
    }
    switch (nCode) {
        case LOCKIND_GOAL: {
            // Pairs of location and narration number; a location not in the list gets no
            // narration.
            static const int kGoalNarrations[][2] = {{307, 832}, {318, 839}, {322, 834}, {327, 837}, {335, 830}, {337, 828}};
            for (const auto& g : kGoalNarrations)
                if (g[0] == location) PlaySectorNarration(GetNarration(g[1]), FALSE);
            rules.TakeGoalItems(h);
            b.bHasGoalItems = 1;
            for (const char* wave : {".\\sound\\rsc1.wav", ".\\sound\\rsc2.wav", ".\\sound\\rsc3.wav"})
                PlaySectorNarration(wave, FALSE);
            break;
        }
        case LOCKIND_CASTLE:
        case 559:
        case 560:
            m_bGameOver = TRUE;
            // The first hero always leads to 559. For the other hero code 559 stays 559, and
            // anything else here becomes 560.
            r->nNextAction = int16_t(nCode == 559 || h->bFirst ? 559 : 560);
            CloseForAction(pClose);
            break;
        case LOCKIND_CLUE_GIVER:
        case 558: {
            r->nNextAction = 558;
            static const int kGiverNarrations[][2] = {{313, 820}, {321, 826}, {328, 822}, {338, 824}};
            if (!h->bComputer)
                for (const auto& g : kGiverNarrations)
                    if (g[0] == location) PlaySectorNarration(GetNarration(g[1]), FALSE);
            // The clue is given before the price is taken, and for computer heroes too.
            rules.AwardClue(h, 1);
            const LocationEntry* loc = FindLocation(location);
            // The price stands in the location's table row. If the hero is not at a clue giver's
            // location, it is 0 and both notice and payment are skipped.
            const int price = loc && loc->nKind == LOCKIND_CLUE_GIVER ? loc->nArgument : 0;
            if (price > 0) {
                char first[40], second[48];
                std::snprintf(first, sizeof first, "%s generously offers", HeroName(h));
                // A price of 1 reads "1 crown", 3 reads "3 crowns".
                std::snprintf(second, sizeof second, "%d %s for the clue.", price, price == 1 ? "crown" : "crowns");
                CWideNoticeDialog box(g_meta.pFrame, pal, "&OK", first, second);
                box.DoModal();
                SetArrowCursor();
                if (b.pBackpack) b.pBackpack->DiscardItemQuantity(ITEM_MONEY, price);
            }
            break;
        }
        case LOCKIND_GENERAL_STORE:
        case 562:
        case LOCKIND_BLACK_MARKET:
        case 564: {
            // Each shop answers to two codes, its location kind and its action number; both end in
            // the same action number in the record.
            const BOOL store = nCode == LOCKIND_GENERAL_STORE || nCode == 562;
            r->nNextAction = int16_t(store ? 562 : 564);
            CInventory* shop = store ? b.pStore : b.pBlackMarket;
            // With nothing to sell no dialog opens, but the next action has already been noted.
            if (!shop || shop->GetItemCount() == 0) break;
            if (!h->bComputer) {
                if (m_pQjzMgr) m_pQjzMgr->ReleaseMemory(kShopMemory);
                if (g_meta.pFrame) g_meta.pFrame->RunInventoryDialog(g_meta.pView, store ? 2 : 4, pal);
            } else {
                // Set only when there is a stocked shop to visit, as the empty case has left
                // above.
                r->bComputerShopped = 1;
                rules.ComputerShop(h, shop);
            }
            break;
        }
        case LOCKIND_TRADING_POST:
        case 563: r->nNextAction = 563; break;
        case LOCKIND_PAWN_SHOP:
        case 565:
            if (!h->bComputer) {
                // Noted for a human player only; a computer hero pawns without changing the next
                // action.
                r->nNextAction = 565;
                if (m_pQjzMgr) m_pQjzMgr->ReleaseMemory(kShopMemory);
                if (g_meta.pFrame) g_meta.pFrame->RunInventoryDialog(g_meta.pView, 3, pal);
            } else {
                rules.ComputerPawn(h);
            }
            break;
        case 551:
        // Closes the board and leaves the next action as it was.
        case 566: CloseForAction(pClose); break;
        default: break;
    }
    return 0;
}

// Starts or stops the current hero's theme to match the setting; the other hero's is not touched.
void CGtlData::ApplyMusicSetting() { SyncTheme(m_pCurrentHero); }
