// Playing a series through the window's message queue; see bandplay.h.
#include "bandplay.h"

#include "gamelib/gameutil.h"

namespace tamb {

BOOL Wait(HWND hWnd, int nHundredths) {
    // Mouse buttons (0x0201-0x020F) stay queued: the player's clicks during
    // a series are taken, or thrown away, once it has been played.
    static const UINT kRanges[2][2] = {{0x0000, 0x0200}, {0x0210, 0xFFFF}};
    const DWORD dwStart = ::GetTickCount();
    const DWORD dwLength = (DWORD)(10 * (nHundredths > 0 ? nHundredths : 0));
    while ((DWORD)(::GetTickCount() - dwStart) < dwLength)
        if (PumpMessageRanges(hWnd, kRanges, 2)) return TRUE;
    return FALSE;
}

BOOL PlayNotes(HWND hWnd, const CBandGame& game, int n, CMusicianPlayer& player) {
    const int nTempo = game.Tempo();
    int i = 0;
    for (const CNote* p = game.Notes().Head(); p && i < n; p = p->pNext, ++i) {
        player.PlayMusician(p->nValue);
        BOOL bClosed = Wait(hWnd, NoteMs(nTempo) / 10);
        player.StopMusician(p->nValue);
        if (bClosed) return TRUE;
        if (i + 1 < n && Wait(hWnd, GapMs(nTempo) / 10)) return TRUE;
    }
    return FALSE;
}

}  // namespace tamb
