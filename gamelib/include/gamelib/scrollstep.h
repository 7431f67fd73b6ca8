// Where a scroll bar's thumb goes for a horizontal scroll code (SB_LINELEFT
// .. SB_RIGHT, the classic numbers 0..7): lines move 1, pages nPage, the
// thumb codes take its position, the ends the range's ends; the result stays
// in [nFirst, nLast]. Plain C++ without platform types, so rules units that
// compile without the platform use it too.
#pragma once

inline int ScrollBarStep(int nCode, int nPos, int nThumb, int nPage, int nFirst, int nLast) {
    int p = nPos;
    switch (nCode) {
        case 0: p = nPos - 1; break;       // line left
        case 1: p = nPos + 1; break;       // line right
        case 2: p = nPos - nPage; break;   // page left
        case 3: p = nPos + nPage; break;   // page right
        case 4:                            // thumb position
        case 5: p = nThumb; break;         // thumb track
        case 6: p = nFirst; break;         // left end
        case 7: p = nLast; break;          // right end
        default: break;
    }
    return p < nFirst ? nFirst : (p > nLast ? nLast : p);
}
