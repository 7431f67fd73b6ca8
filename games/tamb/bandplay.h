// Playing a series through the window's message queue: the waits between
// the notes keep the window alive (its timers, painting and keys go on)
// while mouse buttons stay queued for after the series, and a close or a
// quit that comes meanwhile stops the series and is left for the outer
// message loop, which closes the window once the series has unwound.
#pragma once

#include "band.h"
#include "classlib.h"

namespace tamb {

// Waits nHundredths hundredths of a second. Each pass takes and dispatches
// at most one message of the window below the mouse buttons
// (0x0000-0x0200) and one above them (0x0210-0xFFFF). TRUE when a WM_CLOSE
// or WM_QUIT ended the wait: it is still queued, never dispatched here.
BOOL Wait(HWND hWnd, int nHundredths);

// What plays a musician: the window's animation and note.
class CMusicianPlayer {
public:
    virtual void PlayMusician(int nMusician) = 0;
    virtual void StopMusician(int nMusician) = 0;

protected:
    ~CMusicianPlayer() = default;
};

// Plays the first n notes of the game's series (fewer when it is shorter)
// at its tempo: each musician plays for a note's length and is stopped,
// then a gap follows unless it was the n-th note. TRUE when a close or
// quit stopped the series; the musician who played is at rest then too.
BOOL PlayNotes(HWND hWnd, const CBandGame& game, int n, CMusicianPlayer& player);

}  // namespace tamb
