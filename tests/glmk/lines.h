// Lines of play for the tests: a search over the peg solitaire rules that
// plays through the game's own operations (pick up, drop, take back).
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "pegs.h"

namespace glmk_test {

// The jump from (a1, b1) onto (a2, b2).
inline Jump J(int a1, int b1, int a2, int b2) { return Jump{{a1, b1}, {(a1 + a2) / 2, (b1 + b2) / 2}, {a2, b2}}; }

inline uint64_t GlassMask(const CGlemmickGame& g) {
    uint64_t m = 0;
    for (int a = 0; a < kSide; ++a)
        for (int b = 0; b < kSide; ++b)
            if (g.At(a, b) == CELL_GLASS) m |= uint64_t(1) << (kSide * a + b);
    return m;
}

// Makes one jump as a player would: press on the start cell, release on
// the landing cell. TRUE when the jump was made.
inline bool Play(CGlemmickGame& g, const Jump& j) {
    if (g.PickUp(j.from) != PICK_GLASS) return false;
    return g.Drop(j.to) == DROP_JUMPED;
}

// Depth-first search for a line of jumps from the game as it stands to a
// position where no jump is left and `done` holds. The game is left as it
// was. Positions already found dead are not searched twice.
template <class Done>
bool FindLine(CGlemmickGame& g, Done done, std::vector<Jump>& line, std::unordered_set<uint64_t>& dead) {
    Jump jumps[64];
    int n = g.Jumps(jumps, 64);
    if (n == 0) return done(g);
    if (dead.count(GlassMask(g))) return false;
    for (int i = 0; i < n && i < 64; ++i) {
        if (!Play(g, jumps[i])) continue;
        line.push_back(jumps[i]);
        bool found = FindLine(g, done, line, dead);
        if (!found) line.pop_back();
        g.TakeBack();
        if (found) return true;
    }
    dead.insert(GlassMask(g));
    return false;
}

template <class Done>
bool FindLine(CGlemmickGame& g, Done done, std::vector<Jump>& line) {
    std::unordered_set<uint64_t> dead;
    line.clear();
    return FindLine(g, done, line, dead);
}

// Any line to the end: the first jump there is, every time.
inline std::vector<Jump> FirstJumpLine(CGlemmickGame g) {
    std::vector<Jump> line;
    Jump j;
    while (g.Jumps(&j, 1) > 0 && Play(g, j)) line.push_back(j);
    return line;
}

}  // namespace glmk_test
