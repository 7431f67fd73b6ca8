// The rules of mankala, apart from any window: two rows of six pits and a
// store at each end, the player (side 0, the bottom row) against the crab
// (side 1, the top row). CMnk holds the board, plays one move shell by shell
// (sowing, capture, extra turn, the end sweep) and chooses the crab's move.
// The game window derives from it and overrides the hooks to animate each
// shell and play the sounds; this unit knows nothing of painting, sound or
// input, so it is tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mnkpictures.h"

// Sides and holes. Each side has eight holes, -2..5: the hand (shells picked
// up and not yet sown), the store, pits 0..5. Shells are sown towards lower
// indexes: pit 5 first, pit 0 last, then the store.
enum : int16_t {
    MNK_PLAYER = 0,
    MNK_CRAB = 1,
    MNK_HAND = -2,
    MNK_STORE = -1,
};
constexpr int kMnkPits = 6;
constexpr int kMnkHoles = 8;
constexpr int kMnkNoScore = -1000;  // a pit that is no candidate
constexpr int kMnkMinShells = 3;    // shells per pit the game offers
constexpr int kMnkMaxShells = 7;
constexpr int kMnkLevels = 4;

// The slot of a hole (-2..5) in a side's row of counts.
constexpr int MnkSlot(int nIndex) { return nIndex + 2; }

// The board as the rules and the crab see it.
struct MnkPosition {
    int16_t nReserved;
    int16_t bAnimate;  // 1: the moves on this position are shown on the screen
    int16_t nCount[2][kMnkHoles];  // per side: hand, store, pits 0..5
    int16_t nSideToMove;
    int16_t nScore[kMnkPits];  // of the side to move, written by the search
    int16_t nLastSide, nLastPit;  // the pit last moved (-1: none yet)
    int16_t bExtraTurn;
    int16_t bCapture;
    int16_t nCapturedPit;  // index of the captured pit on the opponent's row

    int16_t& Pit(int side, int index) { return nCount[side][MnkSlot(index)]; }
    int16_t Pit(int side, int index) const { return nCount[side][MnkSlot(index)]; }
    int16_t Store(int side) const { return nCount[side][MnkSlot(MNK_STORE)]; }
    // Shells in the pits 0..5 of a side (not its store or hand).
    int RowShells(int side) const;
    int TotalShells() const;
    // Either row is empty: the game is over (after the sweep both are).
    bool RowEmpty(int side) const { return RowShells(side) == 0; }
};

// A position with the given pits (index 0..5 of each side), stores and side
// to move; hands empty, nothing moved yet, not animated.
MnkPosition MakeMnkPosition(const int16_t player[kMnkPits], const int16_t crab[kMnkPits], int playerStore,
                            int crabStore, int sideToMove);

// What a move asks the window to play.
enum MnkSound {
    MNK_SOUND_PICKUP,    // a pit is picked up, or a capture is made
    MNK_SOUND_ONESHELL,  // one shell is sown
    MNK_SOUND_IGOAGAIN,  // the crab has an extra turn
    MNK_SOUND_GOAGAIN,   // the player has an extra turn
    MNK_SOUND_IGO3,      // the crab is to move
    MNK_SOUND_YOUGO3,    // the player is to move
};

// What the crab found out about one of its pits (the search's working data,
// open for the tests).
struct MnkPitStudy {
    int16_t nShells;
    int16_t nLanding;     // own pit 0..5, MNK_STORE, or -3 on the opponent's row / not analysed / empty
    bool bEndsInStore;    // the last shell falls in the store (also after a circle of the board)
    bool bDirectStore;    // ... without circling the board (shells = index + 1)
    bool bCaptureShape;   // the last shell falls in an own pit that was empty
    int16_t nCapturePit;  // the opponent's pit opposite the landing pit (-1: none)
    int16_t nCaptureAmount;  // the shells in it (0 also counts as no capture)
};
constexpr int16_t kMnkNoLanding = -3;

// Studies pit `index` of `side` in the position (the capture test and the
// store test of the crab's search). An empty pit has no landing pit: it is
// never a capture, a store end or a threat.
MnkPitStudy StudyMnkPit(const MnkPosition& pos, int side, int index);

class CMnk {
public:
    CMnk();
    virtual ~CMnk() = default;

    // ---- settings
    int16_t ShellsPerPit() const { return m_nShellsPerPit; }
    // Held to 3..7: with 0 no move is ever legal, and large counts would
    // not fit the board's 16-bit counts.
    void SetShellsPerPit(int n);
    int16_t Level(int side) const { return m_nLevel[side]; }
    // Both sides' ability levels (only the computer's side is used); any
    // value outside 1..4 is kept and makes the search fail.
    void SetLevel(int nLevel);
    bool IsComputer(int side) const { return m_bComputer[side] != 0; }
    void SetComputer(int side, bool b) { m_bComputer[side] = b ? 1 : 0; }

    // ---- the game
    // A new game: every pit holds the shells per pit, hands and stores
    // empty, the player to move; the no-game, game-over and end-announced
    // flags are cleared.
    void NewGame();
    // The board only (the flags stay).
    void InitMankala();
    const MnkPosition& Position() const { return m_pos; }
    bool NoGame() const { return m_bNoGame != 0; }
    bool GameOver() const { return m_bGameOver != 0; }
    // Ends the game at once (the player quits).
    void SetGameOver() { m_bGameOver = 1; }
    // TRUE the first time it is asked after the game ended (the window
    // announces the end once).
    bool AnnounceEnd();
    int16_t SideToMove() const { return m_pos.nSideToMove; }

    // Plays pit `index` (0..5) of `side` on the position (null: the live
    // one). Returns TRUE when the move is refused (an empty pit, a pit of
    // the side not to move, an index out of range, a game that is over):
    // then nothing changes. Ending the live game sets the game-over flag.
    bool Move(int side, int index, MnkPosition* pPos = nullptr);

    // The crab's choice for the side to move of the position, by that
    // side's level. Returns 0 with the pit in *pPit, 1 when no pit can be
    // chosen (an unknown level, no shells). The choice always holds shells.
    int SearchMove(MnkPosition* pPos, int16_t* pPit) const;
    // The evaluations of the levels 2, 3 and 4; each fills the six scores.
    static int StaticEvaluation(MnkPosition* pPos);
    static int AggressiveStaticEvaluation(MnkPosition* pPos);
    static int DefensiveStaticEvaluation(MnkPosition* pPos);

    // The computer's move for the side to move: the search's choice, or,
    // should that pit still be refused, its lowest pit with shells. Returns
    // TRUE when no move was made; *pPit gets the pit played.
    bool ComputerMove(MnkPosition* pPos = nullptr, int16_t* pPit = nullptr);

    // ---- the end
    // 0 no game yet; game over: 4 tie, 5 crab wins, 6 player wins; during a
    // game 2 crab to move, 3 player to move.
    int SignState() const;
    // 1 when the player's store holds more than the crab's, else 0.
    int32_t Result() const { return m_pos.Store(MNK_PLAYER) > m_pos.Store(MNK_CRAB) ? 1 : 0; }

protected:
    // The window's part of a move on an animated position. One shell goes
    // from hole `from` to hole `to`: the source's count is already taken
    // down, the destination's is raised once the hook returns.
    virtual void OnStone(int toSide, int toIndex, int fromSide, int fromIndex) {}
    virtual void OnSound(MnkSound sound) {}
    // The move is played out: input queued meanwhile is dropped.
    virtual void OnMoveSettled() {}
    // The turn passes on (both rows still hold shells): the voice to speak.
    virtual void OnTurnVoice(MnkSound voice) {}

private:
    void MoveStone(MnkPosition& pos, int toSide, int toIndex, int fromSide, int fromIndex);

    int16_t m_nShellsPerPit;
    int16_t m_bComputer[2];
    int16_t m_bNoGame, m_bGameOver, m_bEndAnnounced;
    int16_t m_nLevel[2];
    MnkPosition m_pos;
};

// ---- settings of [Mankala] and of tour play
// StartLevel 0..2 gives levels 1..3, any other value level 4; back again
// level 1..3 gives 0..2, any other 3.
int MnkLevelFromSetting(int nStartLevel);
int MnkSettingFromLevel(int nLevel);
// Tour play: skill 0, 1, 2, other give 3, 4, 5, 3 shells and level 2, 3, 4, 4.
void MnkTourSkill(int nSkill, int* pShells, int* pLevel);
// The names of the levels 1..4 (null outside).
const char* MnkLevelName(int nLevel);

// ---- texts
// "Your Score: 5 shells" / "My Score: 1 shell": the s only for 2 or more.
void FormatMnkScore(char* buffer, size_t size, bool bPlayer, int nShells);
// The shell-count tooltip: "%2d shell%c", " 1 shell", "12 shells".
void FormatMnkCount(char* buffer, size_t size, int nShells);
