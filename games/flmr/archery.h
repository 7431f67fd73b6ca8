// The rules of the archery game, apart from any window: the settings of a
// game, the formation of enemy archers and its four-phase march, the
// player's arrows and the enemies' bolts, the hay bales that lose straw cell
// by cell, waves, scoring, extra lives and lost lives. The window
// (flmr.cpp) keeps one CArcheryGame and drives it; what it must show or play
// reaches it through the CArcheryView calls, so this unit knows nothing of
// painting, sound or input and is tested on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "flmrlayout.h"
#include "gamelib/layout.h"

namespace flmr {

// ---- settings ---------------------------------------------------------

struct ArcherySettings {
    int16_t nSpeed = 4;       // 1..10
    int16_t nLevel = 1;       // 1..8: the formation starts (level - 1) x 23 px further left
    int16_t nLives = 3;       // 1..5
    int16_t nEnemies = 16;    // 1..16 per wave
    bool bAnimations = true;  // burning straw and death animations
};

// A value read from the settings file: outside lo..hi it is the default.
int ClampSetting(long value, int lo, int hi, int def);

// The settings of a game inside the board game or the grand tour, by skill
// 0..2 (any other skill is taken as 0): one life, sixteen enemies.
ArcherySettings TourSettings(int nSkill, bool bAnimations);

// The stand-alone settings from the raw values of the settings file (the
// window reads them; a missing key comes as its default).
ArcherySettings StandAloneSettings(long speed, long level, long lives, long enemies, long animations);

// The score a kill at x earns: (565 - x) / 23 + 1.
int KillScore(int x);

// ---- the options dialog's tables

// The speed's name, 1 "Injured Snail" .. 10 "Cheetah on Steroids"; an
// index out of range gives "".
const char* SpeedName(int speed);

// The scroll bar codes, as the platform numbers them.
enum ScrollCode {
    SCROLL_LINEUP = 0, SCROLL_LINEDOWN = 1, SCROLL_PAGEUP = 2, SCROLL_PAGEDOWN = 3,
    SCROLL_THUMBPOSITION = 4, SCROLL_THUMBTRACK = 5, SCROLL_TOP = 6, SCROLL_BOTTOM = 7,
};

// One bar of the options dialog: its range and what its ends mean (the
// speed bar's top is the slowest, the others' top their largest value).
struct OptionBar {
    int lo, hi, top, bottom;
};
constexpr OptionBar kSpeedBar = {1, 10, 1, 10};
constexpr OptionBar kLevelBar = {1, 8, 8, 1};
constexpr OptionBar kLivesBar = {1, 5, 5, 1};

// The bar's value after a scroll code (pos: the thumb's position); an
// unknown code leaves it.
int ScrollValue(const OptionBar& bar, int code, int value, int pos);

// ---- the notices' second lines (the buffer holds 64)
// "You have 1 life left." / "You have 2 lives left."
void FormatLivesLeft(char* buffer, int lives);
// "Wave 3 completed."
void FormatWaveCompleted(char* buffer, int wave);
// "Score: 120   Lives: 2"
void FormatScoreAndLives(char* buffer, int32_t score, int lives);
// "Score: 120."
void FormatFinalScore(char* buffer, int32_t score);

// ---- the play state ---------------------------------------------------

struct Enemy {
    int16_t x, y;
    bool bAlive;  // a killed enemy keeps its place until the next deletion
};

struct Shot {
    int16_t x, y;
};

struct Bale {
    bool bPresent;
    int16_t nHitPoints;              // 50 at the start of every wave
    int16_t cellX[kStrawCells];      // top left corners; x = 0: cell removed
    int16_t cellY[kStrawCells];
};

enum ShotKind { SHOT_ARROW = 0, SHOT_BOLT = 1 };

// What the pump step between two enemy moves asks of the walk.
enum PumpResult {
    PUMP_GO_ON = 0,   // nothing happened that stops the frame
    PUMP_STOP = 1,    // the window closes: the frame loop ends
    PUMP_RESTART = 2, // a new game began meanwhile: this frame stops
};

// The window's side of the rules: every call tells it what changed so it
// can paint, animate and play the sounds; the defaults do nothing, so tests
// implement only what they look at.
class CArcheryView {
public:
    virtual ~CArcheryView() = default;
    // One message-pump step between two enemy moves.
    virtual PumpResult Pump() { return PUMP_GO_ON; }
    // rand() of the window's generator; 1 in 32 of an enemy's moves fire.
    virtual int Random() { return 1; }
    // A refinement of the rectangle test (the sprites' masks): the shot or
    // enemy rectangle r, already known to overlap the target, really hits it.
    // Target: a bale index, an enemy index, or -1 for the archer.
    virtual bool BaleIntercepts(int /*bale*/, const LayoutRect& /*r*/) { return true; }
    virtual bool EnemyIntercepts(int /*enemy*/, const LayoutRect& /*r*/) { return true; }
    virtual bool ArcherIntercepts(const LayoutRect& /*r*/) { return true; }

    virtual void EnemyMoved(int /*enemy*/) {}
    virtual void ShotFired(ShotKind, int /*index*/) {}
    virtual void ShotMoved(ShotKind, int /*index*/) {}
    // Before the shot leaves its list (the later ones move up by one).
    virtual void ShotRemoved(ShotKind, int /*index*/) {}
    // A straw cell is gone; burning when a shot set it alight.
    virtual void CellRemoved(int /*bale*/, int /*cell*/, bool /*burning*/) {}
    virtual void BaleGone(int /*bale*/) {}
    virtual void HayBurned(int /*bale*/) {}  // once per burning hit
    // An enemy was killed (last: no live enemy remains).
    virtual void EnemyKilled(int /*enemy*/, bool /*last*/) {}
    virtual void LifeGained(int /*slot*/) {}
    // Before the rest of the lost life happens: the life icon of the slot
    // goes; hit by a bolt (false: the formation reached the archer).
    virtual void LifeLost(int /*slot*/, bool /*hit*/, bool /*gameOver*/) {}
    // After a lost life with lives left: shots gone, survivors regrouped.
    virtual void Regrouped() {}
    // The wave is cleared (the wave count already counts it).
    virtual void WaveCompleted() {}
    // Before the killed enemies' places are dropped from the list.
    virtual void KilledDeleted(int /*enemy*/) {}
};

class CArcheryGame {
public:
    explicit CArcheryGame(CArcheryView* pView = nullptr);

    // ---- read only: every change goes through the operations below.
    const ArcherySettings& Settings() const { return settings; }
    int32_t Score() const { return lScore; }
    int32_t NextLifeScore() const { return lNextLife; }
    int LivesLeft() const { return nLivesLeft; }
    int Wave() const { return nWave; }
    int LiveEnemies() const { return nLiveEnemies; }
    int Phase() const { return nPhase; }
    int StepReduction() const { return nStepReduction; }
    int MarchStep() const { return 16 - nStepReduction; }
    int Pacing() const { return nPacing; }
    // The least time of a frame in ms, 0 when frames are not paced.
    int FrameMs() const { return nPacing ? (nLiveEnemies + 1) * 20 : 0; }
    bool Running() const { return bRunning; }
    bool Paused() const { return bPaused; }
    // Enemies in list order: position 0, then n - 1 down to 1.
    const std::vector<Enemy>& Enemies() const { return enemies; }
    const std::vector<Shot>& Arrows() const { return arrows; }
    const std::vector<Shot>& Bolts() const { return bolts; }
    const Bale& HayBale(int b) const { return bales[b]; }
    LayoutPoint ArcherPos() const { return archer; }
    int FormationIndex() const { return nWave % kFormations; }
    // Where enemy i of this wave starts (the archer level applied).
    LayoutPoint StartPosition(int i) const;

    // ---- the changes of a game
    // A new game with these settings: nothing on the field, paused.
    void NewGame(const ArcherySettings& s);
    // The field of the first wave: archer, hay bales, formation; the game
    // runs, paused until the player's first action.
    void StartGame();
    // Everything gone, no game.
    void ResetGame();
    void Pause() { bPaused = true; }
    void Resume() { bPaused = false; }
    // The archer moves by dy (clamped to -16..16), staying in the field.
    // Resumes the game. Nothing unless a game runs and dy is not 0.
    void MoveArcher(int dy);
    // Resumes the game and fires when fewer than three arrows fly and the
    // new one would not overlap one in flight. TRUE when it flew.
    bool FireArrow();
    // The next wave after a completed one (stand-alone).
    void NextWave();

    // One frame's moves: shots, the formation, shots again until they have
    // moved at least twice this frame. TRUE when the frame loop must stop.
    // Nothing while paused or with no game.
    PumpResult PlayFrame();
    // The parts of a frame, also for tests.
    bool StepShots();
    PumpResult StepFormation();

    // The straw under the hit rectangle goes (see the .cpp).
    void DamageHay(int bale, const LayoutRect& hit, bool burning);

    // ---- a prepared field, for tests: these enemies (alive, in list order).
    void SetEnemies(const std::vector<LayoutPoint>& pos);
    void SetScore(int32_t score) { lScore = score; }
    void SetLives(int lives) { nLivesLeft = (int16_t)lives; }
    void SetArcherY(int y) { archer.y = y; }
    void SetPhase(int phase) { nPhase = (int16_t)phase; }

private:
    void ClearWave();
    void PlaceFormation();
    void PlaceBales();
    void DeleteKilled();
    void RecomputePacing();
    bool FireBolt(const Enemy& e);
    void KillEnemy(int index);
    // TRUE: the frame must stop (always, as the archer was hit or overrun).
    void LoseLife(bool hit);
    PumpResult StepShotsResult();

    CArcheryView* pView;
    CArcheryView nullView;
    ArcherySettings settings;
    int32_t lScore = 0;
    int32_t lNextLife = kFirstExtraLife;
    int16_t nLivesLeft = 0;
    int16_t nWave = 0;
    int16_t nLiveEnemies = 0;
    int16_t nPhase = 0;
    int16_t nStepReduction = 6;
    int16_t nPacing = 0;
    int16_t nShotsSteps = 0;
    bool bRunning = false;
    bool bPaused = false;
    LayoutPoint archer = kArcherStart;
    std::vector<Enemy> enemies;
    std::vector<Shot> arrows;
    std::vector<Shot> bolts;
    Bale bales[kBales];
};

// Rectangle helpers in the half-open sense of the platform's rectangles.
bool Overlap(const LayoutRect& a, const LayoutRect& b);
LayoutRect Intersection(const LayoutRect& a, const LayoutRect& b);

}  // namespace flmr
