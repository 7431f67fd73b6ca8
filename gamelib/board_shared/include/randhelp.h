// The board's random source: numbers in a range, distinct draws and array
// shuffles over the run-time library's rand(), seeded once from the time at
// the first use of a source. Also the rectangle helper of the path search.
#pragma once

#include <cstdlib>
#include <new>

#include "win16.h"

class CRandom {
public:
    // lo + rand() % (hi - lo + 1) when lo < hi, else lo without drawing.
    int RandomInRange(int lo, int hi);

    // Fills out[0..m-1], m = min(n, k), with distinct values of 0..n-1 in
    // random order.
    template <class T>
    void ChooseDistinct(int n, int k, T* out);

    // Writes a random selection of `count` of the n elements over
    // array[0..count-1] (count == n: a permutation). 0, or 1 when the work
    // space cannot be had; nothing happens for count <= 0.
    template <class T>
    int ShuffleArray(T* array, int n, int count);

    SHORT m_bSeeded = 0;
};

template <class T>
void CRandom::ChooseDistinct(int n, int k, T* out) {
    int m = n < k ? n : k;
    for (int i = 0; i < m; ++i) {
        int r = RandomInRange(0, n - i - 1);
        // The r-th value of 0..n-1, counted in increasing order, that is not
        // drawn yet.
        for (int v = 0; v < n; ++v) {
            bool taken = false;
            for (int j = 0; j < i; ++j)
                if ((int)out[j] == v) {
                    taken = true;
                    break;
                }
            if (taken) continue;
            if (r-- == 0) {
                out[i] = (T)v;
                break;
            }
        }
    }
}

template <class T>
int CRandom::ShuffleArray(T* array, int n, int count) {
    if (count <= 0 || !array) return 0;
    if (count > n) count = n;
    if (count <= 0) return 0;
    int* index = new (std::nothrow) int[count];
    T* pick = new (std::nothrow) T[count];
    if (!index || !pick) {
        delete[] index;
        delete[] pick;
        return 1;
    }
    ChooseDistinct(n, count, index);
    for (int i = 0; i < count; ++i) pick[i] = array[index[i]];
    for (int i = 0; i < count; ++i) array[i] = pick[i];
    delete[] index;
    delete[] pick;
    return 0;
}

// Swaps left and right, top and bottom where needed so that left <= right
// and top <= bottom.
void NormalizeRect(RECT* rect);
inline void NormalizeRect(RECT& rect) { NormalizeRect(&rect); }
