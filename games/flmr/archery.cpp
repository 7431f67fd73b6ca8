// The archery game's rules; see archery.h.
#include "archery.h"

#include <algorithm>
#include <cstdio>

namespace flmr {

namespace {

// Ten formations of sixteen places (top left corners), in list-creation
// order; a wave of n enemies takes the first n.
constexpr int16_t kFormation[kFormations][kFormationSize][2] = {
    {{319, 168}, {319, 232}, {319, 296}, {319, 360}, {401, 168}, {401, 232}, {401, 296}, {401, 360},
     {483, 168}, {483, 232}, {483, 296}, {483, 360}, {565, 168}, {565, 232}, {565, 296}, {565, 360}},
    {{319, 104}, {319, 232}, {319, 296}, {319, 424}, {401, 104}, {401, 232}, {401, 296}, {401, 424},
     {483, 104}, {483, 232}, {483, 296}, {483, 424}, {565, 104}, {565, 232}, {565, 296}, {565, 424}},
    {{319, 104}, {319, 168}, {319, 360}, {319, 424}, {401, 168}, {401, 232}, {401, 296}, {401, 360},
     {483, 104}, {483, 168}, {483, 232}, {483, 296}, {483, 360}, {483, 424}, {565, 104}, {565, 424}},
    {{319, 232}, {319, 296}, {319, 168}, {319, 360}, {401, 296}, {401, 232}, {401, 104}, {401, 168},
     {401, 360}, {401, 424}, {483, 104}, {483, 168}, {483, 360}, {483, 424}, {565, 104}, {565, 424}},
    {{319, 40}, {319, 104}, {319, 168}, {319, 296}, {319, 360}, {319, 424}, {401, 40}, {401, 168},
     {401, 296}, {401, 424}, {483, 40}, {483, 104}, {483, 168}, {483, 296}, {483, 360}, {483, 424}},
    {{319, 168}, {319, 232}, {319, 360}, {319, 424}, {401, 168}, {401, 232}, {401, 360}, {401, 424},
     {483, 104}, {483, 168}, {483, 296}, {483, 360}, {565, 104}, {565, 168}, {565, 296}, {565, 360}},
    {{319, 104}, {319, 232}, {319, 296}, {319, 424}, {401, 104}, {401, 168}, {401, 360}, {401, 424},
     {483, 104}, {483, 168}, {483, 360}, {483, 424}, {565, 104}, {565, 232}, {565, 296}, {565, 424}},
    {{319, 104}, {319, 168}, {319, 232}, {319, 296}, {319, 360}, {401, 40}, {401, 168}, {401, 296},
     {401, 424}, {483, 104}, {483, 232}, {483, 360}, {565, 40}, {565, 168}, {565, 296}, {565, 424}},
    {{319, 104}, {319, 168}, {319, 232}, {319, 296}, {319, 360}, {401, 104}, {401, 360}, {483, 104},
     {483, 360}, {565, 40}, {565, 104}, {565, 168}, {565, 232}, {565, 296}, {565, 360}, {565, 424}},
    {{319, 40}, {319, 168}, {319, 296}, {319, 424}, {401, 40}, {401, 168}, {401, 296}, {401, 424},
     {483, 40}, {483, 168}, {483, 296}, {483, 424}, {565, 40}, {565, 168}, {565, 296}, {565, 424}},
};

LayoutRect SpriteRect(int x, int y, const SpriteStrip& s) { return {x, y, x + s.cel_w, y + s.cel_h}; }
LayoutRect ShotRect(const Shot& s) { return SpriteRect(s.x, s.y, kShotStrip); }
LayoutRect EnemyRect(const Enemy& e) { return SpriteRect(e.x, e.y, kEnemyStrip); }

// The list order of creation: the first node, then every later one right
// behind it, so positions 0, n - 1, n - 2, ..., 1.
int ListSlotToPosition(int slot, int n) { return slot == 0 ? 0 : n - slot; }

}  // namespace

// Edges that merely touch do not overlap: spans 0..10 and 10..20 give max left 10 and min right
// 10, and 10 < 10 fails. By the same strict test a rectangle without width or height overlaps
// nothing.
bool Overlap(const LayoutRect& a, const LayoutRect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

LayoutRect Intersection(const LayoutRect& a, const LayoutRect& b) {
    if (!Overlap(a, b))
        return {0, 0, 0, 0};
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// An outlying value becomes the default, not the nearest bound: 12 in 1..10 with default 4 gives
// 4. The test is made on the long, before the value is narrowed.
int ClampSetting(long value, int lo, int hi, int def) { return value < lo || value > hi ? def : (int)value; }

ArcherySettings TourSettings(int nSkill, bool bAnimations) {
    ArcherySettings s;
    s.nLives = 1;
    s.nEnemies = 16;
    s.bAnimations = bAnimations;
    // Only level and speed depend on the skill. Through NewGame's 10 - nSpeed and MarchStep's 16
    // less that, speeds 2, 5 and 8 march 8, 11 and 14 pixels a step.
    switch (nSkill) {
    case 1: s.nLevel = 3; s.nSpeed = 5; break;
    case 2: s.nLevel = 3; s.nSpeed = 8; break;
    default: s.nLevel = 1; s.nSpeed = 2; break;
    }
    return s;
}

ArcherySettings StandAloneSettings(long speed, long level, long lives, long enemies, long animations) {
    ArcherySettings s;
    s.nSpeed = (int16_t)ClampSetting(speed, 1, 10, 4);
    s.nLevel = (int16_t)ClampSetting(level, 1, 8, 1);
    s.nLives = (int16_t)ClampSetting(lives, 1, kMaxLives, 3);
    s.nEnemies = (int16_t)ClampSetting(enemies, 1, kFormationSize, 16);
    s.bAnimations = animations != 0;
    return s;
}

const char* SpeedName(int speed) {
    static const char* const kNames[10] = {"Injured Snail", "Snail",   "Turtle",         "Old Gray Mare",
                                           "Ferret",        "Rabbit",  "Race Horse",     "Cheetah",
                                           "Scared Cheetah", "Cheetah on Steroids"};
    return speed >= 1 && speed <= 10 ? kNames[speed - 1] : "";
}

int ScrollValue(const OptionBar& bar, int code, int value, int pos) {
    // A page moves by one just as a line does, and both stop at the range's ends. Thumb positions
    // are clamped because they come from outside.
    switch (code) {
    case SCROLL_LINEUP:
    case SCROLL_PAGEUP: return std::max(bar.lo, value - 1);
    case SCROLL_LINEDOWN:
    case SCROLL_PAGEDOWN: return std::min(bar.hi, value + 1);
    case SCROLL_THUMBPOSITION:
    case SCROLL_THUMBTRACK: return std::clamp(pos, bar.lo, bar.hi);
    case SCROLL_TOP: return bar.top;
    case SCROLL_BOTTOM: return bar.bottom;
    default: return value;
    }
}

// Scores are 32-bit: printed through long, whatever the width of int.
void FormatLivesLeft(char* buffer, int lives) {
    std::snprintf(buffer, 64, "You have %d li%s left.", lives, lives == 1 ? "fe" : "ves");
}
void FormatWaveCompleted(char* buffer, int wave) { std::snprintf(buffer, 64, "Wave %d completed.", wave); }
void FormatScoreAndLives(char* buffer, int32_t score, int lives) {
    std::snprintf(buffer, 64, "Score: %ld   Lives: %d", (long)score, lives);
}
void FormatFinalScore(char* buffer, int32_t score) { std::snprintf(buffer, 64, "Score: %ld.", (long)score); }

// Integer division, so the score rises by one for each full column step left of 565. The starting
// columns at level 1 earn 1 (x 565), 4 (483), 8 (401) and 11 (319).
int KillScore(int x) { return (565 - x) / kColumnStep + 1; }

// Without a view the game calls its own do-nothing one, so pView is never null and no call needs a
// test.
CArcheryGame::CArcheryGame(CArcheryView* view) : pView(view ? view : &nullView) {
    for (Bale& b : bales)
        b = Bale{};
}

LayoutPoint CArcheryGame::StartPosition(int i) const {
    const int16_t* p = kFormation[FormationIndex()][i];
    // The wave picks the formation and the level shifts it left: level 8 moves it 7 x 23 = 161
    // pixels, so a place at x 319 starts at 158.
    return {p[0] - (settings.nLevel - 1) * kColumnStep, p[1]};
}

// Must be called again whenever the step reduction or the live count changes. FrameMs only asks
// whether the result is zero, which happens at a step reduction of 0 or with no live enemy. The
// largest value, 9 x 16 x 25 = 3600, fits the 16 bits.
void CArcheryGame::RecomputePacing() { nPacing = (int16_t)(nStepReduction * nLiveEnemies * 25); }

// Leaves the settings, the lives and the step reduction as they are; NewGame sets those.
void CArcheryGame::ResetGame() {
    bRunning = false;
    bPaused = false;
    nShotsSteps = 0;
    lScore = 0;
    lNextLife = kFirstExtraLife;
    enemies.clear();
    arrows.clear();
    bolts.clear();
    for (Bale& b : bales)
        b = Bale{};
    archer = kArcherStart;
    nLiveEnemies = settings.nEnemies;
    RecomputePacing();
    nPhase = 0;
    nWave = 0;
}

void CArcheryGame::NewGame(const ArcherySettings& s) {
    settings = s;
    nLivesLeft = s.nLives;
    // Speed 1 gives 9 and speed 10 gives 0. This has to be set before ResetGame, which computes
    // the pacing from it.
    nStepReduction = (int16_t)(10 - s.nSpeed);
    ResetGame();
}

void CArcheryGame::PlaceBales() {
    for (int b = 0; b < kBales; ++b) {
        Bale& bale = bales[b];
        bale.bPresent = true;
        // The hit points always equal the number of cells whose x is not 0; DamageHay lowers both
        // together.
        bale.nHitPoints = kStrawCells;
        for (int c = 0; c < kStrawCells; ++c) {
            LayoutPoint p = StrawCell(b, c);
            bale.cellX[c] = (int16_t)p.x;
            bale.cellY[c] = (int16_t)p.y;
        }
    }
}

void CArcheryGame::PlaceFormation() {
    const int n = settings.nEnemies;
    enemies.assign(n, Enemy{});
    for (int slot = 0; slot < n; ++slot) {
        // With n = 4 the list slots 0, 1, 2, 3 receive the places 0, 3, 2, 1. The slot order is
        // also the order in which the enemies move.
        LayoutPoint p = StartPosition(ListSlotToPosition(slot, n));
        enemies[slot] = {(int16_t)p.x, (int16_t)p.y, true};
    }
    nLiveEnemies = (int16_t)n;
    RecomputePacing();
}

// Expects NewGame to have set the settings and put the wave count back to 0, which selects the
// first formation.
void CArcheryGame::StartGame() {
    archer = kArcherStart;
    PlaceBales();
    PlaceFormation();
    bRunning = true;
    bPaused = true;
}

// Score, lives, wave count and step reduction survive, unlike in ResetGame. The field stays paused
// until the player moves or fires.
void CArcheryGame::ClearWave() {
    nLiveEnemies = settings.nEnemies;
    enemies.clear();
    arrows.clear();
    bolts.clear();
    for (Bale& b : bales)
        b = Bale{};
    RecomputePacing();
    nPhase = 0;
    bPaused = true;
}

void CArcheryGame::NextWave() {
    ClearWave();
    // StepShots has already counted the completed wave, so this holds after waves 10, 20 and so
    // on. At speed 4 the reduction then drops from 6 to 5 and the march step grows from 10 to 11
    // pixels. It stops at 0.
    if (nWave % 10 == 0 && nStepReduction > 0) {
        --nStepReduction;
        RecomputePacing();
    }
    PlaceFormation();
    PlaceBales();
}

// Replaces only the enemies and starts play unpaused; bales, shots, wave and score stay as they
// were.
void CArcheryGame::SetEnemies(const std::vector<LayoutPoint>& pos) {
    enemies.clear();
    for (const LayoutPoint& p : pos)
        enemies.push_back({(int16_t)p.x, (int16_t)p.y, true});
    nLiveEnemies = (int16_t)enemies.size();
    RecomputePacing();
    bRunning = true;
    bPaused = false;
}

void CArcheryGame::MoveArcher(int dy) {
    if (!bRunning || dy == 0)
        return;
    Resume();
    dy = std::clamp(dy, -kMaxArcherStep, kMaxArcherStep);
    // The position is the sprite's top edge, so the lower limit leaves room for its height.
    archer.y = std::clamp(archer.y + dy, kArcherTop, kArcherBottom - kArcherStrip.cel_h);
}

bool CArcheryGame::FireArrow() {
    // Comes before the tests, so even a refused shot ends the pause.
    Resume();
    if (!bRunning || (int)arrows.size() >= kMaxArrows)
        return false;
    Shot s = {(int16_t)(archer.x + kArrowDx), (int16_t)(archer.y + kArrowDy)};
    // Keeps arrows apart: a new one has to wait until the previous one has cleared the bow, or
    // until the archer has moved far enough up or down.
    for (const Shot& a : arrows)
        if (Overlap(ShotRect(a), ShotRect(s)))
            return false;
    arrows.push_back(s);
    pView->ShotFired(SHOT_ARROW, (int)arrows.size() - 1);
    return true;
}

bool CArcheryGame::FireBolt(const Enemy& e) {
    if ((int)bolts.size() >= kMaxBolts || enemies.empty())
        return false;
    // The bolt starts just left of the leftmost enemy in the list, at the height of the one that
    // fires, so it never appears behind another column. Killed enemies still in the list count as
    // well.
    int minX = enemies[0].x;
    for (const Enemy& o : enemies)
        minX = std::min<int>(minX, o.x);
    Shot s = {(int16_t)(minX - kShotStrip.cel_w), (int16_t)(e.y + kEnemyStrip.cel_h / 2 - 12)};
    for (const Shot& b : bolts)
        if (Overlap(ShotRect(b), ShotRect(s)))
            return false;
    bolts.push_back(s);
    pView->ShotFired(SHOT_BOLT, (int)bolts.size() - 1);
    return true;
}

// Every cell still present under the hit rectangle goes, several at once
// when the rectangle spans them; the bale itself goes with its last straw.
void CArcheryGame::DamageHay(int b, const LayoutRect& hit, bool burning) {
    Bale& bale = bales[b];
    // The loop ends as soon as the bale is gone. A cell's x of 0 marks it as removed, so it can't
    // be counted twice.
    for (int c = 0; bale.bPresent && c < kStrawCells; ++c) {
        if (bale.cellX[c] == 0)
            continue;
        LayoutRect cell = {bale.cellX[c], bale.cellY[c], bale.cellX[c] + 7, bale.cellY[c] + 5};
        if (!Overlap(cell, hit))
            continue;
        bale.cellX[c] = 0;
        // The last cell is reported as BaleGone instead of CellRemoved, after which no further
        // cell is examined.
        if (--bale.nHitPoints <= 0) {
            bale.bPresent = false;
            pView->BaleGone(b);
            break;
        }
        pView->CellRemoved(b, c, burning);
    }
    // Reported once for the hit, even if it found no straw left under it or finished the bale.
    if (burning)
        pView->HayBurned(b);
}

void CArcheryGame::DeleteKilled() {
    // Walks backwards so that an erase shifts only entries already visited. The view is told
    // first, while the index still names the killed enemy.
    for (int i = (int)enemies.size() - 1; i >= 0; --i)
        if (!enemies[i].bAlive) {
            pView->KilledDeleted(i);
            enemies.erase(enemies.begin() + i);
        }
}

// Only marks the enemy as dead. Its place stays in the list until DeleteKilled, because
// StepFormation may be walking the list by index while StepShots calls this.
void CArcheryGame::KillEnemy(int i) {
    --nLiveEnemies;
    lScore += KillScore(enemies[i].x);
    // The mark stays while five lives are left, so the next kill after a
    // lost life may give the life at once.
    if (nLivesLeft < kMaxLives && lScore >= lNextLife) {
        // The mark doubles with each life given, and a kill gives at most one. The view gets the
        // count before the increase as the new slot: with 3 lives, slot 3 is filled.
        lNextLife *= 2;
        pView->LifeGained(nLivesLeft);
        ++nLivesLeft;
    }
    RecomputePacing();
    enemies[i].bAlive = false;
    pView->EnemyKilled(i, nLiveEnemies == 0);
}

void CArcheryGame::LoseLife(bool hit) {
    Pause();
    // Lowered before the view is told, so the count is also the index of the lost slot: going from
    // 3 lives to 2 clears slot 2.
    --nLivesLeft;
    const bool over = nLivesLeft <= 0;
    pView->LifeLost(nLivesLeft, hit, over);
    if (over) {
        // Comes after LifeLost so that the view can still read the final score and wave, which the
        // reset wipes.
        ResetGame();
        return;
    }
    arrows.clear();
    bolts.clear();
    // The killed must go before regrouping, so that the survivors fill the first places without
    // gaps: seven survivors take places 0 to 6. Here the list index is the place itself, not the
    // creation order of PlaceFormation. Phase and score carry on.
    DeleteKilled();
    for (int j = 0; j < (int)enemies.size(); ++j) {
        LayoutPoint p = StartPosition(j);
        enemies[j].x = (int16_t)p.x;
        enemies[j].y = (int16_t)p.y;
    }
    pView->Regrouped();
}

// Moves the bolts, then the arrows, by one step each. It answers true when a life was lost or the
// wave was cleared; the game is then paused and the lists may have been emptied or replaced, so
// the caller must stop using them.
bool CArcheryGame::StepShots() {
    ++nShotsSteps;
    // The index advances only when the shot stays, since an erase moves the next one into its
    // slot.
    for (size_t i = 0; i < bolts.size();) {
        Shot& s = bolts[i];
        s.x = (int16_t)(s.x - kShotSpeed);
        if (s.x <= kBoltEnd) {
            pView->ShotRemoved(SHOT_BOLT, (int)i);
            bolts.erase(bolts.begin() + i);
            continue;
        }
        pView->ShotMoved(SHOT_BOLT, (int)i);
        if (s.x < kHayZone) {
            // A copy, because the erase below ends the life of s while the hay damage still needs
            // the rectangle.
            const LayoutRect r = ShotRect(s);
            bool taken = false;
            for (int b = 0; b < kBales && !taken; ++b) {
                // The cheap rectangle test comes first; the view's finer test runs only for shots
                // that pass it. A refusal lets the shot fly on.
                if (bales[b].bPresent && Overlap(BaleRect(b), r) && pView->BaleIntercepts(b, r)) {
                    taken = true;
                    pView->ShotRemoved(SHOT_BOLT, (int)i);
                    bolts.erase(bolts.begin() + i);
                    DamageHay(b, Intersection(BaleRect(b), r), true);
                }
            }
            if (taken)
                continue;
            // Tested after the bales, so straw that takes the bolt shields the archer.
            const LayoutRect a = SpriteRect(archer.x, archer.y, kArcherStrip);
            if (Overlap(a, r) && pView->ArcherIntercepts(r)) {
                pView->ShotRemoved(SHOT_BOLT, (int)i);
                bolts.erase(bolts.begin() + i);
                LoseLife(true);
                // LoseLife has emptied the bolt list, so the loop can't continue.
                return true;
            }
        }
        ++i;
    }
    for (size_t i = 0; i < arrows.size();) {
        Shot& s = arrows[i];
        s.x = (int16_t)(s.x + kShotSpeed);
        // An arrow is dropped once its right edge reaches kArrowEnd.
        if (s.x >= kArrowEnd - kShotStrip.cel_w) {
            pView->ShotRemoved(SHOT_ARROW, (int)i);
            arrows.erase(arrows.begin() + i);
            continue;
        }
        pView->ShotMoved(SHOT_ARROW, (int)i);
        const LayoutRect r = ShotRect(s);
        bool done = false;
        // The player's own arrows burn hay too, just as bolts do.
        if (s.x < kHayZone) {
            for (int b = 0; b < kBales && !done; ++b) {
                if (bales[b].bPresent && Overlap(BaleRect(b), r) && pView->BaleIntercepts(b, r)) {
                    done = true;
                    pView->ShotRemoved(SHOT_ARROW, (int)i);
                    arrows.erase(arrows.begin() + i);
                    DamageHay(b, Intersection(BaleRect(b), r), true);
                }
            }
        }
        // An arrow stopped by hay is already erased and skips this loop. One arrow kills at most
        // one enemy, and those already dead let it pass.
        for (int e = 0; e < (int)enemies.size() && !done; ++e) {
            if (enemies[e].bAlive && Overlap(EnemyRect(enemies[e]), r) && pView->EnemyIntercepts(e, r)) {
                done = true;
                pView->ShotRemoved(SHOT_ARROW, (int)i);
                arrows.erase(arrows.begin() + i);
                KillEnemy(e);
                if (nLiveEnemies == 0) {
                    Pause();
                    // Counted before WaveCompleted, so a view that calls NextWave from there gets
                    // the next formation. Returning at once matters, because that call replaces
                    // the lists.
                    ++nWave;
                    pView->WaveCompleted();
                    return true;
                }
            }
        }
        if (!done)
            ++i;
    }
    return false;
}

// One walk over the formation: phase 0 moves up, 2 moves down, 1 and 3 move one column step left.
// Shots move and messages are pumped between enemies, so the game can change under the walk, which
// then stops early.
PumpResult CArcheryGame::StepFormation() {
    if (bPaused || nLiveEnemies == 0 || enemies.empty())
        return PUMP_GO_ON;
    DeleteKilled();
    // The shots step after every half of the formation, by the live count at the start: 16 enemies
    // give a half of 8, so they step after the 8th and the 16th move. A lone enemy gives 0, which
    // the test below must exclude from the modulo.
    const int half = nLiveEnemies / 2;
    const int step = MarchStep();
    const int phase = nPhase;
    const int wave = nWave;
    bool crossed = false;  // a threshold passed: the phase turns after the walk
    int k = 0;
    for (size_t i = 0; i < enemies.size(); ++i) {
        Enemy& e = enemies[i];
        if (!e.bAlive)
            continue;
        if (phase == 0) {
            e.y = (int16_t)(e.y - step);
            // Passing the limit is only noted, so the remaining enemies still make the same move
            // and the formation keeps its shape.
            crossed = crossed || e.y < kMarchTop - nStepReduction;
        } else if (phase == 2) {
            e.y = (int16_t)(e.y + step);
            crossed = crossed || e.y > kMarchBottom + nStepReduction;
        } else {
            e.x = (int16_t)(e.x - kColumnStep);
        }
        pView->EnemyMoved((int)i);
        if ((phase == 1 || phase == 3) && e.x < kOverrunX) {
            // The survivors are now back at their starting places, or the game is over; walking on
            // would move the regrouped enemies.
            LoseLife(false);
            break;
        }
        if (e.x < kHayZone) {
            const LayoutRect r = EnemyRect(e);
            for (int b = 0; b < kBales; ++b)
                if (bales[b].bPresent && Overlap(BaleRect(b), r)) {
                    // Enemies trample straw without fire and without the view's finer test, and
                    // only in the first bale they overlap in this move.
                    DamageHay(b, Intersection(BaleRect(b), r), false);
                    break;
                }
        }
        // The low five bits are all zero for one value in 32.
        if ((pView->Random() & 31) == 0)
            FireBolt(enemies[i]);
        // Handling messages may start a new game or close the window. Any answer but PUMP_GO_ON
        // therefore leaves at once, without turning the phase or touching the list.
        const PumpResult pump = pView->Pump();
        if (pump != PUMP_GO_ON)
            return pump;
        if (half > 0 && k % half == half - 1 && StepShots())
            break;
        ++k;
    }
    // A lost last life reset the game, a cleared wave may have made the
    // next one: neither is this walk's formation.
    if (bRunning && nWave == wave) {
        // The sideways phases last a single walk, the vertical ones until a limit is crossed: 0,
        // 1, 2, 3, then 0 again. The phase saved at the start is used, and a lost life that isn't
        // the last still lets it turn.
        if (phase == 1 || phase == 3 || crossed)
            nPhase = (int16_t)((phase + 1) % 4);
        DeleteKilled();
    }
    return PUMP_GO_ON;
}

PumpResult CArcheryGame::PlayFrame() {
    if (!bRunning || bPaused)
        return PUMP_GO_ON;
    // The result can be ignored: a lost life or a cleared wave pauses the game, and both
    // StepFormation and the loop below test the state again.
    StepShots();
    const PumpResult r = StepFormation();
    if (r != PUMP_GO_ON)
        return r;
    // Shots move at least twice a frame, whatever the formation did.
    while (nShotsSteps < 2 && bRunning && !bPaused)
        StepShots();
    // Starts the count afresh for the next frame. With 16 enemies and no interruption a frame
    // makes 1 + 2 = 3 shot steps; with a single enemy the walk adds none and the loop supplies the
    // second.
    nShotsSteps = 0;
    return PUMP_GO_ON;
}

}  // namespace flmr
