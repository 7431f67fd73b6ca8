/*
 * Draws random integers from an inclusive range, seeding the C generator from the clock on first
 * use, and puts a rectangle's edges in ascending order.
 */
#include "randhelp.h"

#include <ctime>

int CRandom::RandomInRange(int lo, int hi) {
    if (!m_bSeeded) {
        std::srand((unsigned)std::time(nullptr));
        m_bSeeded = 1;
    }
    if (lo >= hi) return lo;
    // The + 1 makes hi reachable: 3 to 6 takes rand() % 4.
    return lo + std::rand() % (hi - lo + 1);
}

void NormalizeRect(RECT* rect) {
    if (!rect) return;
    if (rect->left > rect->right) {
        int t = rect->left;
        rect->left = rect->right;
        rect->right = t;
    }
    if (rect->top > rect->bottom) {
        int t = rect->top;
        rect->top = rect->bottom;
        rect->bottom = t;
    }
}
