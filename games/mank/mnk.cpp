// The rules of mankala and the crab's choice of move.
#include "mnk.h"

#include <cstdio>
#include <cstring>

int MnkPosition::RowShells(int side) const {
    int n = 0;
    for (int i = 0; i < kMnkPits; ++i) n += Pit(side, i);
    return n;
}

// Hands and stores are counted too. A finished move only shifts shells between holes, so this
// total is the same before and after it.
int MnkPosition::TotalShells() const {
    int n = 0;
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < kMnkHoles; ++k) n += nCount[side][k];
    return n;
}

MnkPosition MakeMnkPosition(const int16_t player[kMnkPits], const int16_t crab[kMnkPits], int playerStore,
                            int crabStore, int sideToMove) {
    MnkPosition pos;
    // Clearing everything first leaves both hands empty, the move flags at 0 and bAnimate off.
    // Only fields whose resting value is not 0 need setting below.
    std::memset(&pos, 0, sizeof pos);
    for (int i = 0; i < kMnkPits; ++i) {
        pos.Pit(MNK_PLAYER, i) = player[i];
        pos.Pit(MNK_CRAB, i) = crab[i];
    }
    pos.Pit(MNK_PLAYER, MNK_STORE) = (int16_t)playerStore;
    pos.Pit(MNK_CRAB, MNK_STORE) = (int16_t)crabStore;
    pos.nSideToMove = (int16_t)sideToMove;
    pos.nLastSide = pos.nLastPit = -1;
    for (int16_t& s : pos.nScore) s = kMnkNoScore;
    return pos;
}

// ------------------------------------------------------------ the engine

CMnk::CMnk() {
    m_nShellsPerPit = kMnkMinShells;
    m_bComputer[MNK_PLAYER] = 0;
    m_bComputer[MNK_CRAB] = 1;
    m_bNoGame = 1;
    m_bGameOver = 0;
    m_bEndAnnounced = 0;
    m_nLevel[0] = m_nLevel[1] = 3;
    // Sets up the side to move, the scores and the last-move marks. Only the shell counts are
    // wiped again afterwards.
    InitMankala();
    // The board stays empty until the first game.
    std::memset(m_pos.nCount, 0, sizeof m_pos.nCount);
}

void CMnk::SetShellsPerPit(int n) {
    // The limits are applied to the int before it is narrowed to 16 bits, so a huge value cannot
    // wrap round into the range.
    m_nShellsPerPit = (int16_t)(n < kMnkMinShells ? kMnkMinShells : n > kMnkMaxShells ? kMnkMaxShells : n);
}

void CMnk::SetLevel(int nLevel) { m_nLevel[0] = m_nLevel[1] = (int16_t)nLevel; }

void CMnk::InitMankala() {
    int16_t pits[kMnkPits];
    for (int16_t& p : pits) p = m_nShellsPerPit;
    m_pos = MakeMnkPosition(pits, pits, 0, 0, MNK_PLAYER);
    // MakeMnkPosition leaves animation off, but the live board shows its moves. A copy of the live
    // position carries this flag along, so Move on such a copy calls the hooks too unless the flag
    // is cleared.
    m_pos.bAnimate = 1;
}

void CMnk::NewGame() {
    InitMankala();
    m_bNoGame = 0;
    m_bGameOver = 0;
    m_bEndAnnounced = 0;
}

bool CMnk::AnnounceEnd() {
    if (!m_bGameOver || m_bEndAnnounced) return false;
    m_bEndAnnounced = 1;
    return true;
}

// While the hook runs, the shell is in neither hole's count: the source is already lowered and the
// destination not yet raised. Keep this order, since overrides draw from these counts.
void CMnk::MoveStone(MnkPosition& pos, int toSide, int toIndex, int fromSide, int fromIndex) {
    --pos.Pit(fromSide, fromIndex);
    if (pos.bAnimate) OnStone(toSide, toIndex, fromSide, fromIndex);
    ++pos.Pit(toSide, toIndex);
}

bool CMnk::Move(int side, int index, MnkPosition* pPos) {
    MnkPosition& pos = pPos ? *pPos : m_pos;
    // Live is decided by address, so passing m_pos explicitly, as ComputerMove does, counts the
    // same as passing null.
    bool bLive = &pos == &m_pos;
    // The side and index must be checked before Pit is read below, because they index the count
    // array directly.
    if (side != 0 && side != 1) return true;
    if (index < 0 || index >= kMnkPits || side != pos.nSideToMove) return true;
    if (bLive && m_bGameOver) return true;
    int n = pos.Pit(side, index);
    if (n <= 0) return true;
    bool bShow = pos.bAnimate != 0;

    // All refusals are behind us and the move is now committed. nCapturedPit is not reset here, so
    // it has a meaning only while bCapture is 1.
    pos.nLastSide = (int16_t)side;
    pos.nLastPit = (int16_t)index;
    pos.bExtraTurn = 0;
    pos.bCapture = 0;
    if (bShow) OnSound(MNK_SOUND_PICKUP);

    for (int k = 0; k < n; ++k) MoveStone(pos, side, MNK_HAND, side, index);

    // Sow: the mover's lower pits, its store, the opponent's pits 5..0 (never
    // the opponent's store), then the mover's own pits 5..0 again.
    int c = side, o = index;
    // Stepping down from the mover's pit 0 gives -1, which is MNK_STORE. From pit 2 with 4 shells
    // the sowing fills pits 1 and 0, the store, then the opponent's pit 5. A full round is 13
    // holes (6 + 1 + 6) and includes the starting pit.
    for (int k = 0; k < n; ++k) {
        if (o == MNK_STORE || (o == 0 && c != side)) {
            c = 1 - c;
            o = kMnkPits - 1;
        } else {
            --o;
        }
        if (bShow) OnSound(MNK_SOUND_ONESHELL);
        MoveStone(pos, c, o, side, MNK_HAND);
    }

    // c and o still name the hole of the last shell. A count of 1 there means the pit was empty
    // before it fell, which also holds for a 13-shell sowing that ends in its own emptied pit.
    if (o == MNK_STORE) {
        pos.bExtraTurn = 1;
    } else if (c == side && pos.Pit(side, o) == 1) {
        // The last shell fell in an empty pit of the mover's own row: it takes
        // the opposite pit's shells to the mover's store and stays where it is.
        if (bShow) OnSound(MNK_SOUND_PICKUP);
        // Set even when the opposite pit turns out to be empty; then no shell moves.
        pos.bCapture = 1;
        int opposite = kMnkPits - 1 - o;
        pos.nCapturedPit = (int16_t)opposite;
        while (pos.Pit(1 - side, opposite) > 0) MoveStone(pos, side, MNK_STORE, 1 - side, opposite);
    }

    if (!pos.bExtraTurn) pos.nSideToMove = (int16_t)(1 - side);
    int toMove = pos.nSideToMove;
    // Either row being empty ends the game, whoever is to move and even after an extra turn.
    bool bA = !pos.RowEmpty(toMove), bB = !pos.RowEmpty(1 - toMove);

    if (bShow) {
        OnMoveSettled();
        // No turn voice is asked for when the move ends the game.
        if (bA && bB) {
            MnkSound voice = pos.bExtraTurn ? (toMove == MNK_CRAB ? MNK_SOUND_IGOAGAIN : MNK_SOUND_GOAGAIN)
                                            : (toMove == MNK_CRAB ? MNK_SOUND_IGO3 : MNK_SOUND_YOUGO3);
            OnTurnVoice(voice);
        }
    }
    if (!(bA && bB)) {
        // Raised before the sweep, so the OnStone calls below already see a finished game.
        if (bLive) m_bGameOver = 1;
        // The side that still has shells sweeps them into its own store. If both rows are empty,
        // the loops move nothing.
        int sweeper = bA ? toMove : 1 - toMove;
        for (int i = 0; i < kMnkPits; ++i)
            while (pos.Pit(sweeper, i) > 0) MoveStone(pos, sweeper, MNK_STORE, sweeper, i);
    }
    return false;
}

int CMnk::SignState() const {
    if (m_bNoGame) return 0;
    // A game ended by SetGameOver has had no sweep, so shells still lying in the pits count for
    // neither side here.
    if (m_bGameOver) {
        int player = m_pos.Store(MNK_PLAYER), crab = m_pos.Store(MNK_CRAB);
        return player == crab ? 4 : crab > player ? 5 : 6;
    }
    return m_pos.nSideToMove == MNK_CRAB ? 2 : 3;
}

// ------------------------------------------------------------ the search

MnkPitStudy StudyMnkPit(const MnkPosition& pos, int side, int i) {
    MnkPitStudy s{};
    s.nShells = pos.Pit(side, i);
    s.nLanding = kMnkNoLanding;
    s.nCapturePit = -1;
    int d = s.nShells;
    if (d <= 0) return s;
    // A full round is 13 holes, so pit 2 ends in the store with 3, 16 or 29 shells.
    s.bEndsInStore = d % 13 == i + 1;
    s.bDirectStore = d == i + 1;
    int landing = kMnkNoLanding;
    // Up to i shells stay in the own row and i + 1 reach the store. From i + 2 to i + 7 they end
    // on the opponent's row and stay without a landing. From i + 8 they come round to the own pit
    // 5: pit 1 with 9 shells lands on 1 + 13 - 9 = 5, with 12 on pit 2.
    if (d <= i)
        landing = i - d;
    else if (d == i + 1)
        landing = MNK_STORE;
    else if (d >= i + 8 && d <= 12)
        landing = i + 13 - d;
    else if (d == 13)
        landing = i;  // emptied by the pick-up
    s.nLanding = (int16_t)landing;
    // Longer sowings (14 or more) are not analysed for captures.
    if (landing >= 0 && (d == 13 || pos.Pit(side, landing) == 0)) {
        s.bCaptureShape = true;
        s.nCapturePit = (int16_t)(kMnkPits - 1 - landing);
        // Counted before the sowing. A sowing that goes round first drops one more shell into that
        // pit.
        s.nCaptureAmount = pos.Pit(1 - side, s.nCapturePit);
    }
    return s;
}

namespace {

// What levels 3 and 4 both work out: the lowest pit that ends directly in the
// store (e), the best capture (c worth m) and whether the extra turn keeps the
// capture (f).
struct Plan {
    MnkPitStudy pit[kMnkPits];
    int e = -1;
    int c = -1;
    int m = 0;
    bool f = false;
};

Plan MakePlan(const MnkPosition& pos, int side) {
    Plan p;
    for (int i = 0; i < kMnkPits; ++i) {
        p.pit[i] = StudyMnkPit(pos, side, i);
        if (p.e < 0 && p.pit[i].bDirectStore) p.e = i;
        // The strict comparison keeps the lowest pit among equal captures and never picks one
        // worth 0, so c stays -1 exactly when m is 0.
        if (p.pit[i].nCaptureAmount > p.m) {
            p.m = p.pit[i].nCaptureAmount;
            p.c = i;
        }
    }
    // The extra turn keeps the capture when the capturing pit and its landing both lie above pit
    // e, because sowing e only touches pits below it and the store. With 2 shells in pit 1 and 2
    // in pit 5, the capture lands on pit 3, so pit 1 can go first.
    if (p.e >= 0 && p.c >= 0)
        p.f = p.pit[p.e].nShells < 5 && p.pit[p.c].nShells < 7 && p.c - p.pit[p.c].nShells > p.e;
    return p;
}

// Every pit with shells ties at 5 (empty ones 0); the tie-break decides.
void AllTie(MnkPosition* pPos, int side) {
    for (int i = 0; i < kMnkPits; ++i) pPos->nScore[i] = pPos->Pit(side, i) > 0 ? 5 : 0;
}

// Only one score is written. The others must already be kMnkNoScore, which SearchMove sees to
// before it calls an evaluation.
void Choose(MnkPosition* pPos, int pit) { pPos->nScore[pit] = 5; }

}  // namespace

int CMnk::StaticEvaluation(MnkPosition* pPos) {
    int a = pPos->nSideToMove;
    // The score is the number of shells, plus 5 for a store end or a capture shape. Pit 3 with 4
    // shells gets 9 and beats a plain pit of 8.
    for (int i = 0; i < kMnkPits; ++i) {
        MnkPitStudy s = StudyMnkPit(*pPos, a, i);
        int score = s.nShells > 0 ? s.nShells : 0;
        if (s.bEndsInStore) score += 5;
        if (s.bCaptureShape) score += 5;
        pPos->nScore[i] = (int16_t)score;
    }
    return 0;
}

int CMnk::AggressiveStaticEvaluation(MnkPosition* pPos) {
    int a = pPos->nSideToMove;
    Plan p = MakePlan(*pPos, a);
    // An extra turn comes before a capture of up to 3 shells. A capture of 4 or more goes first
    // unless the extra turn leaves it intact (p.f).
    if (p.e >= 0 && p.m < 4)
        Choose(pPos, p.e);
    else if (p.f)
        Choose(pPos, p.e);
    else if (p.c >= 0)
        Choose(pPos, p.c);
    else
        AllTie(pPos, a);
    return 0;
}

int CMnk::DefensiveStaticEvaluation(MnkPosition* pPos) {
    int a = pPos->nSideToMove, b = 1 - a;
    int emptyA = 0, emptyB = 0;
    for (int i = 0; i < kMnkPits; ++i) {
        emptyA += pPos->Pit(a, i) == 0;
        emptyB += pPos->Pit(b, i) == 0;
    }
    // Both rows must have at least three empty pits.
    bool bEndgame = emptyA > 2 && emptyB > 2;

    // Threats: the crab's pit each of the opponent's pits would capture.
    int threatOf[kMnkPits];  // per opponent pit: the crab's pit it threatens, -1 none
    int tp = -1, tv = 0;
    for (int j = 0; j < kMnkPits; ++j) {
        threatOf[j] = -1;
        MnkPitStudy s = StudyMnkPit(*pPos, b, j);
        // The study is made from the opponent's side, so nCapturePit is a pit in the mover's own
        // row. If that pit is empty there is nothing to lose, hence tp always holds shells and is
        // a legal choice.
        if (!s.bCaptureShape || pPos->Pit(a, s.nCapturePit) == 0) continue;
        threatOf[j] = s.nCapturePit;
        if (tp < 0 || pPos->Pit(a, s.nCapturePit) > tv) {
            tp = s.nCapturePit;
            tv = pPos->Pit(a, tp);
        }
    }
    Plan p = MakePlan(*pPos, a);

    if (bEndgame) {
        if (p.m > 3) {
            Choose(pPos, p.c);
        } else if (tp >= 0) {
            Choose(pPos, tp);
        } else {
            for (int i = 0; i < kMnkPits; ++i) {
                int d = pPos->Pit(a, i);
                if (d == 0) continue;
                // Favours sowings that stop well inside the own row: pit 4 with 1 shell scores 4.
                // Shells that reach the store or beyond score -999, still above kMnkNoScore, so
                // such a pit can be chosen when there is nothing better.
                pPos->nScore[i] = (int16_t)(i - d + 1 > 0 ? i - d + 1 : -999);
            }
        }
        return 0;
    }

    bool bT = tp >= 0, bC = p.c >= 0, bX = p.e >= 0;
    if (!bT && !bC) {
        if (bX)
            Choose(pPos, p.e);
        else
            AllTie(pPos, a);
    } else if (!bT) {
        // Without a threat, the extra turn wins if it keeps the capture or the capture is worth
        // less than 3.
        Choose(pPos, bX && (p.f || p.m < 3) ? p.e : p.c);
    } else if (!bC) {
        Choose(pPos, bX ? p.e : tp);
    } else if (bX && p.f) {
        Choose(pPos, p.e);
    } else if (tv <= p.m) {
        // The capture gains at least as much as the threat would cost.
        Choose(pPos, p.c);
    } else if (pPos->nCount[a][p.c] > p.c) {
        // The count held two holes before pit c in the crab's row of holes
        // (the hand for pit 0, the store for pit 1) against c itself.
        Choose(pPos, tv > 4 ? p.c : tp);
    } else {
        int attackers = 0;
        // With two or more pits aiming at tp, capturing one of them leaves the threat standing, so
        // tp itself is moved.
        for (int j = 0; j < kMnkPits; ++j) attackers += threatOf[j] == tp;
        // Among the crab's captures that take a threatening pit, the one that
        // takes most: the shells in that pit and in the pit it threatens.
        int best = -1, bestSum = 0;
        for (int i = 0; i < kMnkPits; ++i) {
            const MnkPitStudy& s = p.pit[i];
            if (!s.bCaptureShape || threatOf[s.nCapturePit] < 0) continue;
            // Shells won plus shells saved: taking a pit of 3 that threatens a pit of 4 counts 7.
            int sum = pPos->Pit(b, s.nCapturePit) + pPos->Pit(a, threatOf[s.nCapturePit]);
            if (sum > bestSum) {
                bestSum = sum;
                best = i;
            }
        }
        Choose(pPos, attackers >= 2 || best < 0 ? tp : best);
    }
    return 0;
}

int CMnk::SearchMove(MnkPosition* pPos, int16_t* pPit) const {
    // Clears scores left by an earlier search; the evaluations for levels 3 and 4 may write just
    // one of the six.
    for (int16_t& s : pPos->nScore) s = kMnkNoScore;
    int a = pPos->nSideToMove;
    if (a != 0 && a != 1) return 1;
    switch (m_nLevel[a]) {
    case 1:
        // All filled pits score alike, so level 1 plays purely by the tie-break below.
        for (int i = 0; i < kMnkPits; ++i)
            if (pPos->Pit(a, i) > 0) pPos->nScore[i] = 1;
        break;
    case 2:
        StaticEvaluation(pPos);
        break;
    case 3:
        AggressiveStaticEvaluation(pPos);
        break;
    case 4:
        DefensiveStaticEvaluation(pPos);
        break;
    default:
        return 1;
    }
    // Only a pit with shells is a move.
    int best = kMnkNoScore;
    for (int i = 0; i < kMnkPits; ++i)
        if (pPos->Pit(a, i) > 0 && pPos->nScore[i] > best) best = pPos->nScore[i];
    if (best <= kMnkNoScore) return 1;
    // Among the best, the largest index minus shells; the lowest pit on a tie.
    int chosen = -1, value = -999;
    for (int i = 0; i < kMnkPits; ++i) {
        if (pPos->Pit(a, i) <= 0 || pPos->nScore[i] != best) continue;
        // Prefers few shells in a high pit: pit 5 with 2 shells gives 3 and beats pit 3 with 1
        // shell, which gives 2.
        int v = i - pPos->Pit(a, i);
        if (v > value) {
            value = v;
            chosen = i;
        }
    }
    if (chosen < 0) return 1;
    *pPit = (int16_t)chosen;
    return 0;
}

bool CMnk::ComputerMove(MnkPosition* pPos, int16_t* pPit) {
    MnkPosition& pos = pPos ? *pPos : m_pos;
    // Kept in a local because Move may pass the turn to the other side.
    int a = pos.nSideToMove;
    int16_t pit = -1;
    if (SearchMove(&pos, &pit) != 0) return true;
    // A finished live game refuses both this move and the fallback, so the result is TRUE and
    // *pPit is left untouched.
    if (Move(a, pit, &pos)) {
        pit = -1;
        for (int i = 0; i < kMnkPits && pit < 0; ++i)
            if (pos.Pit(a, i) > 0) pit = (int16_t)i;
        if (pit < 0 || Move(a, pit, &pos)) return true;
    }
    if (pPit) *pPit = pit;
    return false;
}

// ------------------------------------------------------------ settings

int MnkLevelFromSetting(int nStartLevel) { return nStartLevel >= 0 && nStartLevel <= 2 ? nStartLevel + 1 : 4; }

// An unknown level does not survive a round trip: 9 gives setting 3, which reads back as level 4.
int MnkSettingFromLevel(int nLevel) { return nLevel >= 1 && nLevel <= 3 ? nLevel - 1 : 3; }

void MnkTourSkill(int nSkill, int* pShells, int* pLevel) {
    // Both outputs are set in every case, with values that SetShellsPerPit keeps as they are and
    // SearchMove accepts.
    switch (nSkill) {
    case 0:
        *pShells = 3;
        *pLevel = 2;
        break;
    case 1:
        *pShells = 4;
        *pLevel = 3;
        break;
    case 2:
        *pShells = 5;
        *pLevel = 4;
        break;
    default:
        *pShells = 3;
        *pLevel = 4;
        break;
    }
}

const char* MnkLevelName(int nLevel) {
    static const char* const kNames[kMnkLevels] = {"CrabCakes", "Soft-shell", "Tough'n'Chewy", "King Crab"};
    return nLevel >= 1 && nLevel <= kMnkLevels ? kNames[nLevel - 1] : nullptr;
}

void FormatMnkScore(char* buffer, size_t size, bool bPlayer, int nShells) {
    // Zero takes no s either: "Your Score: 0 shell". Both formats must take the same arguments, a
    // number and then the ending.
    std::snprintf(buffer, size, bPlayer ? "Your Score: %d shell%s" : "My Score: %d shell%s", nShells,
                  nShells >= 2 ? "s" : "");
}

void FormatMnkCount(char* buffer, size_t size, int nShells) {
    std::snprintf(buffer, size, "%2d shell%s", nShells, nShells >= 2 ? "s" : "");
}
