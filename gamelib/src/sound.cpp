// Sounds: the chain of live sounds, the three ways of playing, the
// completion messages, the waits and the volume.
#include "gamelib/sound.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "gamelib/gameutil.h"

// Plays wave and MIDI files through sndPlaySound, the waveOut calls or MCI, and links CSound
// objects into one static chain that their destructor takes them out of. StartSound first stops or
// waits out the playing sounds of its own kind, then picks a way of playing and records it in
// m_nKind, which Stop, Pause, Resume and the completion handlers go by. A followed play reports
// its end to the notify window, and that message has to be handed to OnMciNotify or OnWaveDone,
// which release the device, restart loops and delete self-deleting sounds. Because a start, a wait
// or a notice can delete objects, code that continues after one keeps the sound's id and looks it
// up again with FindSound.
IMPLEMENT_DYNCREATE(CSound, CObject)

CSound* CSound::m_pSoundChain = nullptr;
// Window used by sounds created without one. The first window passed to a constructor fills it if
// it is still null, and InitDevices replaces it when given a window.
CWnd* CSound::m_pDefaultWnd = nullptr;
UINT CSound::m_nWaveDevices = 0;
UINT CSound::m_nMidiDevices = 0;
BOOL CSound::m_bWaveExists = FALSE;
BOOL CSound::m_bMidiExists = FALSE;
// Lets StartSound, WaveAvailable and MidiAvailable count the devices on first need; until it is
// set, the two exists flags say nothing about the machine.
BOOL CSound::m_bDevicesCounted = FALSE;
BOOL CSound::m_bWaveVolumeSet = FALSE;
BOOL CSound::m_bMidiVolumeSet = FALSE;
// Last id handed out. It is 16 bits wide, so after 65535 it wraps to 0, which Initialize skips,
// and the next sound gets 1.
WORD CSound::m_nNextID = 0;

namespace {

// Limit for one whole wait, counted from the moment WaitSounds first sees a playing sound, not per
// sound.
constexpr DWORD kWaitLimitMs = 60000;
// Wave data above this many bytes is only loaded after a check of free memory; kWaveMargin is what
// must remain on top of the data. A wave of 30000 bytes thus needs 130000 bytes free, while one of
// exactly 20000 is not checked.
constexpr DWORD kBigWave = 20000;
constexpr DWORD kWaveMargin = 100000;

// Window handle in the form the multimedia calls take as callback; a null window gives the value
// of a null handle.
DWORD callback_of(CWnd* pWnd) { return (DWORD)tkf_handle_value(pWnd ? pWnd->GetSafeHwnd() : HWND(nullptr)); }

// The three handles of a streamed wave.
struct StreamRecord {
    // The record's own handle, so that FreeStream can release all three blocks from one copy of
    // the record.
    HGLOBAL hSelf;
    HGLOBAL hHeader;
    HGLOBAL hData;
};

// Undoes every outstanding lock before freeing, since GlobalFree needs a lock count of zero.
// GlobalUnlock returns nonzero while locks remain, which drives the loop; a null handle is
// ignored.
void free_block(HGLOBAL h) {
    if (!h) return;
    while (GlobalUnlock(h)) {
    }
    GlobalFree(h);
}

// The sounds of the chain, head first, as ids: a step that deletes sounds
// looks each one up again before it touches it.
std::vector<WORD> chain_ids() {
    std::vector<WORD> ids;
    for (CSound* p = CSound::m_pSoundChain; p; p = p->m_pNext) ids.push_back(p->m_nID);
    return ids;
}

}  // namespace

// ---- life -----------------------------------------------------------------------------

CSound::CSound() {
    Initialize(nullptr, nullptr, 0);
    m_pNext = m_pSoundChain;
    if (m_pNext) m_pNext->m_pPrev = this;
    m_pSoundChain = this;
}

// Links the new sound in as head of the chain, so walks meet the newest sound first. It does not
// start playing until StartSound or PlayLoopRange is called.
CSound::CSound(CWnd* pWnd, LPCSTR lpszPath, WORD wFlags) {
    Initialize(pWnd, lpszPath, wFlags);
    m_pNext = m_pSoundChain;
    if (m_pNext) m_pNext->m_pPrev = this;
    m_pSoundChain = this;
}

// Leaves the chain first, so no lookup can find the object while its devices are being closed.
// Stop handles a sound that counts as playing; the two checks after it catch a device or stream
// that is still held.
CSound::~CSound() {
    Unlink();
    if (m_bPlaying) Stop();
    // A device left open by a play that was not followed (no notification).
    if (m_nKind == SOUND_KIND_MCI && m_wDeviceID) CloseMciDevice();
    if (m_hWaveOut || m_hStream) FreeStream();
}

void CSound::Unlink() {
    // Found by id: only a sound that is really in the chain is taken out.
    for (CSound* p = m_pSoundChain; p; p = p->m_pNext) {
        // The pointer is compared as well as the id, because ids can repeat once the counter has
        // wrapped.
        if (p->m_nID != m_nID || p != this) continue;
        if (m_pPrev)
            m_pPrev->m_pNext = m_pNext;
        else
            m_pSoundChain = m_pNext;
        if (m_pNext) m_pNext->m_pPrev = m_pPrev;
        m_pNext = m_pPrev = nullptr;
        return;
    }
}

// Gives every start-related field a neutral value, so that the destructor can run on a sound that
// was never started. The links are not touched here; the constructors set them afterwards.
void CSound::Initialize(CWnd* pWnd, LPCSTR lpszPath, WORD wFlags) {
    if (pWnd) {
        m_pNotifyWnd = pWnd;
        if (!m_pDefaultWnd) m_pDefaultWnd = pWnd;
    } else {
        m_pNotifyWnd = m_pDefaultWnd;
    }
    m_pszPath = lpszPath;
    m_wFlags = wFlags;
    m_nKind = 0;
    m_wDeviceID = 0;
    m_hStream = nullptr;
    m_hWaveOut = nullptr;
    m_lpWaveHdr = nullptr;
    m_bPlaying = FALSE;
    m_bPaused = FALSE;
    m_bFailed = FALSE;
    m_dwLastError = 0;
    m_bRangeSet = FALSE;
    m_szPathPrefix[0] = '\0';
    m_nID = ++m_nNextID;
    if (m_nID == 0) m_nID = ++m_nNextID;  // 0 never names a sound
}

CSound* CSound::FindSound(WORD wID) {
    for (CSound* p = m_pSoundChain; p; p = p->m_pNext)
        if (p->m_nID == wID) return p;
    return nullptr;
}

// The buffer must hold 256 bytes. With a prefix, one leading dot of the path is dropped and the
// rest appended: prefix "C:\GAME" and path ".\A.WAV" give "C:\GAME\A.WAV". The prefix is cut at
// 127 characters, the whole at 255, and a null path counts as an empty one.
void CSound::BuildFileName(char* lpszBuffer) const {
    const char* path = m_pszPath ? m_pszPath : "";
    if (m_szPathPrefix[0] == '\0') {
        std::snprintf(lpszBuffer, 256, "%s", path);
        return;
    }
    if (path[0] == '.') ++path;
    std::snprintf(lpszBuffer, 256, "%.127s%s", m_szPathPrefix, path);
}

// ---- starting ---------------------------------------------------------------------------

BOOL CSound::StartSound(DWORD dwStartPos) {
    if (m_bPlaying) return FALSE;
    if (!m_pNotifyWnd) m_pNotifyWnd = m_pDefaultWnd;
    if (!m_pNotifyWnd) return FALSE;
    if (!m_bDevicesCounted) InitDevices(m_pDefaultWnd);

    // Taken before the stop or wait below, because afterwards the members may no longer be there
    // to read.
    const WORD id = m_nID;
    if (m_wFlags & SOUND_WAVE) {
        // A queued sound lets the others of its kind finish, for up to the wait limit; any other
        // cuts them off. This sound is not playing yet, so neither branch stops it.
        if (m_wFlags & SOUND_QUEUE)
            WaitWaveSounds();
        else
            StopWaveSound();
    } else if (m_wFlags & SOUND_MIDI) {
        if (m_wFlags & SOUND_QUEUE)
            WaitMidiSounds();
        else
            StopMidiSounds();
    }
    // The wait dispatches messages; the window may have cleared the sounds.
    if (FindSound(id) != this) return FALSE;

    // A wave tries its own route first and then MCI; if both fail, memory is compacted and the
    // whole sequence runs once more. The second failure is final.
    for (int nTry = 0; nTry < 2; ++nTry) {
        // Counts as failed until a play call succeeds, so the early returns below need not set it.
        m_bFailed = TRUE;
        m_dwLastError = 0;
        if (m_wFlags & SOUND_WAVE) {
            if (!m_bWaveExists) return FALSE;
            // These sounds need a notice at their end, either to report it or to delete themselves
            // after an asynchronous play. sndPlaySound sends none, so they go through a waveOut
            // stream.
            if ((m_wFlags & SOUND_NOTIFY) || ((m_wFlags & SOUND_AUTODELETE) && (m_wFlags & SOUND_ASYNCH))) {
                if (PlayStreamedWave()) return TRUE;
            } else {
                if (PlaySimpleWave()) return TRUE;  // may have deleted the object
            }
        } else if ((m_wFlags & SOUND_MIDI) && !m_bMidiExists) {
            return FALSE;
        }
        BOOL ok = PlayMciSound(dwStartPos);  // may have deleted the object
        if (ok || nTry == 1) return ok;
        GlobalCompact(2000000);
        LocalCompact(64000);
    }
    return FALSE;
}

// The first pass begins at dwStartPos. For an MCI play, m_bRangeSet makes OnMciNotify begin later
// passes at dwLoopStart instead: with a start of 0 and a loop start of 2000, the sound opens at 0
// and then repeats from 2000 ms.
BOOL CSound::PlayLoopRange(DWORD dwLoopStart, DWORD dwLoopEnd, DWORD dwStartPos) {
    m_wFlags |= SOUND_LOOP;
    m_dwLoopStart = dwLoopStart;
    m_dwLoopEnd = dwLoopEnd;
    m_bRangeSet = TRUE;
    return StartSound(dwStartPos);
}

BOOL CSound::PlaySimpleWave() {
    char name[256];
    BuildFileName(name);
    m_nKind = SOUND_KIND_SIMPLE;
    // Looping wins over the asynchronous flag and always plays in the background, as SND_LOOP
    // requires SND_ASYNC. With neither flag the call blocks until the sound has ended.
    UINT f = (m_wFlags & SOUND_LOOP) ? (SND_ASYNC | SND_LOOP) : (m_wFlags & SOUND_ASYNCH) ? SND_ASYNC : SND_SYNC;
    BOOL played = sndPlaySound(name, f);
    m_bFailed = !played;
    // A loop never ends by itself, so it counts as playing until Stop cuts
    // it; a one-shot sends no notice at its end, so it never does.
    if (played && (m_wFlags & SOUND_LOOP)) m_bPlaying = TRUE;
    // Only a sound that has already ended may take itself away.
    if (played && f == SND_SYNC && (m_wFlags & SOUND_AUTODELETE)) delete this;
    return played;
}

// Loads the whole wave into global memory and queues it as a single buffer. The object's stream
// members are set only after waveOutWrite succeeds; before that, each failure goes through the
// local fail, which releases whatever has been acquired so far.
BOOL CSound::PlayStreamedWave() {
    char name[256];
    BuildFileName(name);
    m_nKind = SOUND_KIND_STREAM;

    HMMIO hmmio = mmioOpen(name, nullptr, MMIO_READ | MMIO_ALLOCBUF);
    if (!hmmio) return FALSE;
    HWAVEOUT hWave = nullptr;
    HGLOBAL hData = nullptr, hHeader = nullptr, hRecord = nullptr;
    std::vector<char> format;
    // Relies on each handle being null unless it is held, which is why handles are cleared after a
    // close or a failed open. An error of 0 leaves m_dwLastError as it is.
    auto fail = [&](DWORD err) {
        if (hRecord) free_block(hRecord);
        if (hHeader) free_block(hHeader);
        if (hData) free_block(hData);
        if (hWave) waveOutClose(hWave);
        if (hmmio) mmioClose(hmmio, 0);
        if (err) m_dwLastError = err;
        return FALSE;
    };

    // The size serves as an upper bound for the chunk sizes read from the file; where the seek
    // gives no positive size, those bounds are skipped.
    LONG fileSize = mmioSeek(hmmio, 0, SEEK_END);
    mmioSeek(hmmio, 0, SEEK_SET);

    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    if (mmioDescend(hmmio, &riff, nullptr, MMIO_FINDRIFF)) return fail(0);
    MMCKINFO fmt{};
    fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
    if (mmioDescend(hmmio, &fmt, &riff, MMIO_FINDCHUNK)) return fail(0);
    // The format must at least hold a wave format; a size beyond the file
    // is a broken file, not a request for memory.
    if (fmt.cksize < sizeof(WAVEFORMAT) || (fileSize > 0 && fmt.cksize > (DWORD)fileSize)) return fail(0);
    try {
        format.resize(fmt.cksize);
    } catch (...) {
        return fail(SOUND_ERROR_NOMEM);
    }
    if (mmioRead(hmmio, format.data(), (LONG)fmt.cksize) != (LONG)fmt.cksize) return fail(0);
    const WAVEFORMAT* wf = reinterpret_cast<const WAVEFORMAT*>(format.data());
    if (wf->wFormatTag != WAVE_FORMAT_PCM) return fail(0);
    // Query mode only asks whether a device can play this format and opens nothing, so an
    // unsuitable file is turned down before its data is loaded.
    if (UINT e = waveOutOpen(nullptr, WAVE_MAPPER, wf, 0, 0, WAVE_FORMAT_QUERY)) return fail(e);

    // Moves past the rest of the format chunk, so that the search for the data chunk starts at a
    // chunk boundary.
    mmioAscend(hmmio, &fmt, 0);
    MMCKINFO data{};
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (mmioDescend(hmmio, &data, &riff, MMIO_FINDCHUNK)) return fail(0);
    if (data.cksize == 0) return fail(0);
    if (fileSize > 0 && data.cksize > (DWORD)fileSize) return fail(0);

    if (data.cksize > kBigWave) {
        DWORD need = data.cksize + kWaveMargin;
        if (QueryFreeMemory() < need || GlobalCompact(0) < need) return fail(SOUND_ERROR_NOMEM);
    }

    // CALLBACK_WINDOW makes the driver post its done message to the notify window; the device
    // handle and header it carries are what OnWaveDone matches.
    if (UINT e = waveOutOpen(&hWave, WAVE_MAPPER, wf, (DWORD_PTR)callback_of(m_pNotifyWnd), 0, CALLBACK_WINDOW)) {
        hWave = nullptr;
        return fail(e);
    }
    hData = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, data.cksize);
    if (!hData) return fail(SOUND_ERROR_NOMEM);
    char* lpData = static_cast<char*>(GlobalLock(hData));
    if (!lpData) return fail(SOUND_ERROR_NOMEM);
    if (mmioRead(hmmio, lpData, (LONG)data.cksize) != (LONG)data.cksize) return fail(0);
    mmioClose(hmmio, 0);
    // The file is no longer needed once the data is in memory; clearing the handle keeps a later
    // fail from closing it twice.
    hmmio = nullptr;

    hHeader = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, sizeof(WAVEHDR));
    if (!hHeader) return fail(SOUND_ERROR_NOMEM);
    LPWAVEHDR hdr = static_cast<LPWAVEHDR>(GlobalLock(hHeader));
    hRecord = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StreamRecord));
    if (!hdr || !hRecord) return fail(SOUND_ERROR_NOMEM);
    StreamRecord* rec = static_cast<StreamRecord*>(GlobalLock(hRecord));
    if (!rec) return fail(SOUND_ERROR_NOMEM);
    rec->hSelf = hRecord;
    rec->hHeader = hHeader;
    rec->hData = hData;

    hdr->lpData = lpData;
    hdr->dwBufferLength = data.cksize;
    // The id travels with the buffer, so that OnWaveDone can tell this sound's notice from one
    // that belongs to an earlier user of the same memory.
    hdr->dwUser = m_nID;
    if (m_wFlags & SOUND_LOOP) {
        // Begin and end on the same header make the driver repeat this one buffer, here 2147483647
        // times, without a notice between passes.
        hdr->dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
        hdr->dwLoops = 0x7FFFFFFF;
    } else {
        hdr->dwFlags = 0;
        hdr->dwLoops = 0;
    }
    if (UINT e = waveOutPrepareHeader(hWave, hdr, sizeof(WAVEHDR))) return fail(e);
    if (UINT e = waveOutWrite(hWave, hdr, sizeof(WAVEHDR))) {
        // The header was prepared just above and must be unprepared before fail frees its memory.
        waveOutUnprepareHeader(hWave, hdr, sizeof(WAVEHDR));
        return fail(e);
    }
    m_hStream = hRecord;
    m_lpWaveHdr = hdr;
    m_hWaveOut = hWave;
    m_bPlaying = TRUE;
    m_bPaused = FALSE;
    m_bFailed = FALSE;
    return TRUE;
}

// Releases the stream in a fixed order: take the buffer back, unprepare the header, free the
// blocks, close the device. It can be called with nothing held. It leaves m_bPlaying alone, so the
// callers clear that themselves.
void CSound::FreeStream() {
    // A header still queued is taken back first: the device must not read
    // or mark the blocks once they are freed.
    if (m_hWaveOut && m_lpWaveHdr && !(m_lpWaveHdr->dwFlags & WHDR_DONE)) waveOutReset(m_hWaveOut);
    if (m_hWaveOut && m_lpWaveHdr) waveOutUnprepareHeader(m_hWaveOut, m_lpWaveHdr, sizeof(WAVEHDR));
    if (m_hStream) {
        // Copied out because the record lies in one of the blocks about to be freed.
        StreamRecord rec = *static_cast<StreamRecord*>(GlobalLock(m_hStream));
        GlobalUnlock(m_hStream);
        free_block(rec.hData);
        free_block(rec.hHeader);
        free_block(rec.hSelf);
    }
    m_hStream = nullptr;
    m_lpWaveHdr = nullptr;
    if (m_hWaveOut) waveOutClose(m_hWaveOut);
    m_hWaveOut = nullptr;
}

// Handles MIDI files, and waves that their first route could not play. A followed play returns at
// once with m_bPlaying set and ends in OnMciNotify; an unfollowed one leaves m_bPlaying FALSE even
// while an asynchronous sound is still heard.
BOOL CSound::PlayMciSound(DWORD dwStartPos) {
    char name[256];
    BuildFileName(name);
    m_nKind = SOUND_KIND_MCI;
    const BOOL bMidi = !(m_wFlags & SOUND_WAVE);
    if (m_wDeviceID) CloseMciDevice();  // left open by an earlier play without notification
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = (m_wFlags & SOUND_WAVE) ? "waveaudio" : "sequencer";
    open.lpstrElementName = name;
    DWORD err = mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, (DWORD_PTR)&open);
    if (err) {
        m_dwLastError = err;
        return FALSE;
    }
    const UINT dev = open.wDeviceID;
    // From here on the device is open, so every error has to close it and, for MIDI, release the
    // page locks.
    auto fail = [&](DWORD e) {
        if (bMidi) UnlockMciSeq();
        MCI_GENERIC_PARMS g{};
        mciSendCommand(dev, MCI_CLOSE, MCI_WAIT, (DWORD_PTR)&g);
        m_wDeviceID = 0;
        m_dwLastError = e;
        return FALSE;
    };

    if (bMidi) {
        LockMciSeq();
        MCI_STATUS_PARMS st{};
        st.dwItem = MCI_SEQ_STATUS_PORT;
        if ((err = mciSendCommand(dev, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, (DWORD_PTR)&st))) return fail(err);
        // Only a sequencer set to the MIDI mapper is accepted, whether its port comes back as the
        // full 32-bit value or as 0xFFFF in the low word.
        if (st.dwReturn != (DWORD)MIDI_MAPPER && LOWORD(st.dwReturn) != 0xFFFF)
            return fail(MCIERR_SEQ_PORT_MAPNODEVICE);
    }
    MCI_SET_PARMS set{};
    set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    // Sets the unit for all later positions: start, loop start and loop end are milliseconds.
    if ((err = mciSendCommand(dev, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, (DWORD_PTR)&set))) return fail(err);
    m_dwStartPos = dwStartPos;

    MCI_PLAY_PARMS play{};
    // Loops belong here too, since MCI repeats are made by OnMciNotify starting the play again at
    // each end.
    if ((m_wFlags & (SOUND_NOTIFY | SOUND_LOOP)) ||
        ((m_wFlags & SOUND_ASYNCH) && (m_wFlags & SOUND_AUTODELETE))) {
        if (!m_pNotifyWnd) return fail(MCIERR_BASE);
        play.dwCallback = callback_of(m_pNotifyWnd);
        DWORD flags = MCI_NOTIFY;
        if (dwStartPos) {
            flags |= MCI_FROM;
            play.dwFrom = dwStartPos;
        }
        if (m_wFlags & SOUND_RANGE) {
            flags |= MCI_TO;
            play.dwTo = m_dwLoopEnd;
        }
        if ((err = mciSendCommand(dev, MCI_PLAY, flags, (DWORD_PTR)&play))) return fail(err);
        m_wDeviceID = (WORD)dev;
        m_bPlaying = TRUE;
        m_bPaused = FALSE;
        m_bFailed = FALSE;
        return TRUE;
    }
    if ((err = mciSendCommand(dev, MCI_PLAY, (m_wFlags & SOUND_ASYNCH) ? 0 : MCI_WAIT, (DWORD_PTR)&play)))
        return fail(err);
    m_bFailed = FALSE;
    // Asynchronous self-deleting sounds took the branch above, so this play ran with MCI_WAIT and
    // has ended; the device can be closed and the object deleted.
    if (m_wFlags & SOUND_AUTODELETE) {
        if (bMidi) UnlockMciSeq();
        MCI_GENERIC_PARMS g{};
        mciSendCommand(dev, MCI_CLOSE, MCI_WAIT, (DWORD_PTR)&g);
        delete this;
        return TRUE;
    }
    // Kept so that a later start or the destructor closes it.
    m_wDeviceID = (WORD)dev;
    return TRUE;
}

// Plays again on the device that is already open, for loop passes and for resuming. Only the from
// and to flags of dwFlags are passed on. On failure the device is closed and m_bPlaying stays
// FALSE, so the caller has to treat the sound as ended.
BOOL CSound::PlayMciRange(DWORD dwFlags, DWORD dwFrom, DWORD dwTo) {
    m_bFailed = TRUE;
    m_dwLastError = 0;
    m_bPlaying = FALSE;
    MCI_PLAY_PARMS play{};
    play.dwCallback = callback_of(m_pNotifyWnd);
    play.dwFrom = dwFrom;
    play.dwTo = dwTo;
    DWORD err = mciSendCommand(m_wDeviceID, MCI_PLAY, MCI_NOTIFY | (dwFlags & (MCI_FROM | MCI_TO)), (DWORD_PTR)&play);
    if (err == 0) {
        m_bFailed = FALSE;
        m_bPlaying = TRUE;
        return TRUE;
    }
    CloseMciDevice();
    m_dwLastError = err;
    return FALSE;
}

// May be called repeatedly: a zero device id skips the close, and UnlockMciSeq does nothing once
// its list is empty.
void CSound::CloseMciDevice() {
    if (!(m_wFlags & SOUND_WAVE)) UnlockMciSeq();
    if (m_wDeviceID) {
        MCI_GENERIC_PARMS g{};
        mciSendCommand(m_wDeviceID, MCI_CLOSE, MCI_WAIT, (DWORD_PTR)&g);
    }
    m_wDeviceID = 0;
}

// ---- stopping, pausing ------------------------------------------------------------------

BOOL CSound::Stop() {
    if (!m_bPlaying) return TRUE;
    BOOL ok = TRUE;
    switch (m_nKind) {
        case SOUND_KIND_MCI: {
            if (!(m_wFlags & SOUND_WAVE)) UnlockMciSeq();
            MCI_GENERIC_PARMS g{};
            DWORD err = m_wDeviceID ? mciSendCommand(m_wDeviceID, MCI_CLOSE, MCI_WAIT, (DWORD_PTR)&g) : 0;
            m_wDeviceID = 0;
            ok = err == 0;
            if (!ok) m_dwLastError = err;
            break;
        }
        case SOUND_KIND_SIMPLE:
            // A null name cuts off whatever sndPlaySound is playing.
            sndPlaySound(nullptr, 0);
            break;
        case SOUND_KIND_STREAM:
            if (m_hWaveOut) waveOutReset(m_hWaveOut);
            FreeStream();
            break;
        default:
            break;
    }
    if (ok) {
        m_bPlaying = FALSE;
        m_bPaused = FALSE;
        m_dwLastError = 0;
    }
    m_bFailed = !ok;
    return ok;
}

// Works for MCI and streamed sounds only. m_bPlaying stays TRUE during a pause, so waits still
// count the sound and Stop still works on it.
BOOL CSound::Pause() {
    if (!m_bPlaying || m_bPaused) return FALSE;
    DWORD err;
    if (m_nKind == SOUND_KIND_MCI) {
        MCI_GENERIC_PARMS g{callback_of(m_pNotifyWnd)};
        err = mciSendCommand(m_wDeviceID, MCI_PAUSE, MCI_WAIT, (DWORD_PTR)&g);
    } else if (m_nKind == SOUND_KIND_STREAM) {
        err = waveOutPause(m_hWaveOut);
    } else {
        return FALSE;
    }
    if (err) {
        m_dwLastError = err;
        return FALSE;
    }
    m_bPaused = TRUE;
    return TRUE;
}

BOOL CSound::Resume() {
    if (!m_bPaused) return FALSE;
    BOOL ok;
    if (m_nKind == SOUND_KIND_MCI) {
        MCI_GENERIC_PARMS g{callback_of(m_pNotifyWnd)};
        DWORD err = mciSendCommand(m_wDeviceID, MCI_RESUME, MCI_WAIT, (DWORD_PTR)&g);
        // A device without a resume command is told to play again instead. MCI_FROM is left out,
        // so it goes on from its current position and the 0 passed as start is ignored.
        if (err == MCIERR_UNSUPPORTED_FUNCTION)
            ok = PlayMciRange((m_wFlags & SOUND_RANGE) ? MCI_TO : 0, 0, m_dwLoopEnd);
        else
            ok = err == 0;
        if (!ok && err) m_dwLastError = err;
    } else if (m_nKind == SOUND_KIND_STREAM) {
        DWORD err = waveOutRestart(m_hWaveOut);
        ok = err == 0;
        if (!ok) m_dwLastError = err;
    } else {
        return FALSE;
    }
    if (ok) m_bPaused = FALSE;
    return ok;
}

// ---- the chain ------------------------------------------------------------------------

BOOL CSound::StopSounds() {
    BOOL all = TRUE;
    for (CSound* p = m_pSoundChain; p; p = p->m_pNext) {
        if (!p->m_bPlaying) continue;
        p->m_bPaused = FALSE;
        if (!p->Stop()) all = FALSE;
    }
    // Also silences an asynchronous one-shot from PlaySimpleWave, which does not count as playing
    // and was passed over by the loop.
    if (all) sndPlaySound(nullptr, 0);
    return all;
}

// Stops every playing sound of that kind and deletes the self-deleting ones.
BOOL CSound::StopKind(WORD wKind) {
    BOOL all = TRUE;
    // Works from a list of ids because deleting a sound would break a walk along the links.
    for (WORD id : chain_ids()) {
        CSound* p = FindSound(id);
        if (!p || !(p->m_wFlags & wKind) || !p->m_bPlaying) continue;
        if (!p->Stop()) all = FALSE;
        if (p->m_wFlags & SOUND_AUTODELETE) delete p;
    }
    return all;
}

// Every playing wave sound is stopped, not only the newest one: a new sound
// is itself the head of the chain, so looking at the head alone stops none.
BOOL CSound::StopWaveSound() { return StopKind(SOUND_WAVE); }

BOOL CSound::StopMidiSounds() { return StopKind(SOUND_MIDI); }

// Each delete unlinks the head, so the loop moves on until the chain is empty. Every sound goes,
// whether or not it deletes itself, and pointers to them held elsewhere become invalid.
void CSound::ClearSounds() {
    StopSounds();
    while (m_pSoundChain) delete m_pSoundChain;
}

// Unlike StopWaveSound, this deletes all wave sounds, including silent ones and those without
// SOUND_AUTODELETE; the destructor stops those that still play.
void CSound::ClearWaveSounds() {
    for (WORD id : chain_ids()) {
        CSound* p = FindSound(id);
        if (p && (p->m_wFlags & SOUND_WAVE)) delete p;
    }
}

// ---- completion messages --------------------------------------------------------------

CSound* CSound::OnMciNotify(WPARAM wCode, WORD wDeviceID) {
    if (wDeviceID == 0) return nullptr;
    CSound* p = nullptr;
    for (CSound* q = m_pSoundChain; q; q = q->m_pNext)
        if (q->m_nKind == SOUND_KIND_MCI && q->m_wDeviceID == wDeviceID) {
            p = q;
            break;
        }
    if (!p) return nullptr;
    if (wCode == MCI_NOTIFY_FAILURE) p->m_bFailed = TRUE;
    // Pausing can abort the pending notice; the sound is only held, so its device must stay open.
    if (wCode == MCI_NOTIFY_ABORTED && p->m_bPaused) return nullptr;
    // A replay (resume by playing again) supersedes the pending notification:
    // the sound goes on, so this is not its end.
    if (wCode == MCI_NOTIFY_SUPERSEDED) return nullptr;
    if (p->m_bPlaying) {
        if ((p->m_wFlags & SOUND_LOOP) && !p->m_bFailed) {
            // A loop range restarts at its own start, any other loop where the first pass began.
            // If the replay fails, control falls through and the sound is closed like one that has
            // ended.
            DWORD from = p->m_bRangeSet ? p->m_dwLoopStart : p->m_dwStartPos;
            DWORD flags = MCI_FROM | ((p->m_wFlags & SOUND_RANGE) ? MCI_TO : 0);
            if (p->PlayMciRange(flags, from, p->m_dwLoopEnd)) return nullptr;
        }
        p->m_bPlaying = FALSE;
        p->m_bPaused = FALSE;
        p->CloseMciDevice();
    } else {
        p->m_bFailed = FALSE;
        p->m_dwLastError = 0;
    }
    if (p->m_wFlags & SOUND_AUTODELETE) {
        delete p;
        return nullptr;
    }
    return (p->m_wFlags & SOUND_NOTIFY) ? p : nullptr;
}

// Takes the done message's device handle and header address and gives the same kind of result as
// OnMciNotify.
CSound* CSound::OnWaveDone(WPARAM hWaveOut, LPARAM lpWaveHdr) {
    LPWAVEHDR hdr = reinterpret_cast<LPWAVEHDR>(lpWaveHdr);
    if (!hdr) return nullptr;
    CSound* p = nullptr;
    // A notice belongs to one playing stream: its device (a handle is never
    // given twice, so a notice of a closed device matches nothing) and its
    // header with the sound's id. A notice queued by a reset that
    // arrives after the next sound took over the freed header's memory
    // thus leaves the new sound alone. The header is only read once it is
    // known to be one of ours.
    for (CSound* q = m_pSoundChain; q; q = q->m_pNext)
        if (q->m_nKind == SOUND_KIND_STREAM && q->m_hWaveOut && tkf_handle_value(q->m_hWaveOut) == hWaveOut &&
            q->m_lpWaveHdr == hdr && q->m_nID == hdr->dwUser) {
            p = q;
            break;
        }
    if (!p) return nullptr;
    if (p->m_bPlaying) {
        // The stream goes before any restart, because StartSound refuses a sound still marked as
        // playing and would build a new stream over the old one.
        p->FreeStream();
        p->m_bPlaying = FALSE;
        p->m_bPaused = FALSE;
        p->m_bFailed = FALSE;
        p->m_dwLastError = 0;
        if (p->m_wFlags & SOUND_LOOP) {
            const WORD id = p->m_nID;
            if (p->StartSound(0)) return nullptr;  // it goes on: neither deleted nor handed back
            p = FindSound(id);
            if (!p) return nullptr;
            // The restart failed, so the loop flag is dropped and the sound is finished like a
            // one-shot below.
            p->m_wFlags &= ~SOUND_LOOP;
        }
    }
    if (p->m_wFlags & SOUND_AUTODELETE) {
        delete p;
        return nullptr;
    }
    return (p->m_wFlags & SOUND_NOTIFY) ? p : nullptr;
}

// ---- waits --------------------------------------------------------------------------------

BOOL CSound::HandleMessages() {
    // Keys and mouse buttons stay queued.
    static const UINT ranges[3][2] = {{0x0000, 0x00FF}, {0x0109, 0x0200}, {0x0210, 0xFFFF}};
    return PumpMessageRanges(nullptr, ranges, 3);
}

// Pumps messages until no sound of the kind is playing, since the completion notices that clear
// m_bPlaying arrive as messages. Returns FALSE when all have ended and TRUE when HandleMessages
// breaks the wait off. Looping sounds are cut at the time limit.
BOOL CSound::WaitSounds(WORD wKind) {
    BOOL bStarted = FALSE;
    DWORD dwDeadline = 0;
    for (;;) {
        if (HandleMessages()) return TRUE;
        BOOL bFound = FALSE;
        DWORD now = GetTickCount();
        for (CSound* p = m_pSoundChain; p; p = p->m_pNext) {
            if (!(p->m_wFlags & wKind) || !p->m_bPlaying) continue;
            bFound = TRUE;
            if (!bStarted) {
                bStarted = TRUE;
                dwDeadline = now + kWaitLimitMs;
            } else if ((LONG)(now - dwDeadline) > 0) {
                p->Stop();
                // Cleared even if Stop reported an error, as the loop would otherwise never end.
                p->m_bPlaying = FALSE;
                p->m_bFailed = TRUE;
            }
        }
        if (!bFound) return FALSE;
    }
}

BOOL CSound::WaitWaveSounds() { return WaitSounds(SOUND_WAVE); }

BOOL CSound::WaitMidiSounds() { return WaitSounds(SOUND_MIDI); }

// ---- devices and volume ---------------------------------------------------------------------

BOOL CSound::InitDevices(CWnd* pWnd) {
    m_nWaveDevices = waveOutGetNumDevs();
    m_nMidiDevices = midiOutGetNumDevs();
    m_bWaveExists = m_nWaveDevices > 0;
    m_bMidiExists = m_nMidiDevices > 0;
    m_bDevicesCounted = TRUE;
    if (pWnd) m_pDefaultWnd = pWnd;
    return TRUE;
}

BOOL CSound::WaveAvailable() {
    if (!m_bDevicesCounted) InitDevices(nullptr);
    return m_bWaveExists;
}

BOOL CSound::MidiAvailable() {
    if (!m_bDevicesCounted) InitDevices(nullptr);
    return m_bMidiExists;
}

namespace {

// Brings a level into 1 to 10: 0 becomes 1, while negative values and those above 10 become 10.
int clamp_level(int n) {
    if (n == 0) return 1;
    if (n < 0 || n > 10) return 10;
    return n;
}

// The running module's own settings file: its name with ".INI".
void write_module_profile(const char* key, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    CWinApp* app = AfxGetApp();
    if (app && app->m_pszProfileName && app->m_pszProfileName[0]) {
        app->WriteProfileString("Meta", key, text);
        return;
    }
    char path[260] = "";
    GetModuleFileName(tkf_module_instance(), path, sizeof path);
    const char* base = path;
    for (const char* c = path; *c; ++c)
        if (*c == '\\' || *c == '/' || *c == ':') base = c + 1;
    char file[160];
    // Cut at 140 characters so that the extension added below fits the buffer.
    std::snprintf(file, sizeof file, "%.140s", base[0] ? base : "MODULE");
    if (char* dot = std::strrchr(file, '.')) *dot = '\0';
    std::strncat(file, ".INI", sizeof file - std::strlen(file) - 1);
    WritePrivateProfileString("Meta", key, text, file);
}

}  // namespace

// Returns TRUE if at least one device accepted its level. The settings file receives the levels as
// passed in, not the clamped ones.
BOOL CSound::SetVolume(int nMidiLevel, int nWaveLevel) {
    m_bMidiVolumeSet = FALSE;
    m_bWaveVolumeSet = FALSE;
    InitDevices(nullptr);
    if (m_bMidiExists) {
        // Spreads levels 1 to 10 over the upper part of the 16-bit range: 1 gives 4096 + 24575 =
        // 28671, and 10 gives 65535, full volume. The same value goes to the left and right
        // channels.
        DWORD w = (DWORD)clamp_level(nMidiLevel) * 4096 + 0x5FFF;
        // Starts at -1, the id of the mapper, and then goes through the real devices from 0.
        for (int id = -1; id < (int)m_nMidiDevices; ++id)
            if (midiOutSetVolume((UINT)id, MAKELONG(w, w)) == 0) m_bMidiVolumeSet = TRUE;
    }
    if (m_bWaveExists) {
        DWORD w = (DWORD)clamp_level(nWaveLevel) * 4096 + 0x5FFF;
        for (int id = -1; id < (int)m_nWaveDevices; ++id)
            if (waveOutSetVolume((UINT)id, MAKELONG(w, w)) == 0) m_bWaveVolumeSet = TRUE;
    }
    write_module_profile("MidiVolume", nMidiLevel);
    write_module_profile("WaveVolume", nWaveLevel);
    return m_bMidiVolumeSet || m_bWaveVolumeSet;
}

// The high word of the kernel's answer is taken as a count of 4096-byte pages, so 500 means
// 2048000 bytes. If the function is absent or gives no usable count, GetFreeSpace answers instead.
DWORD QueryFreeMemory() {
    DWORD bytes = 0;
    if (HMODULE k = GetModuleHandle("KERNEL")) {
        if (FARPROC fn = GetProcAddress(k, "GETFREEMEMINFO")) {
            DWORD info = reinterpret_cast<DWORD (*)()>(fn)();
            if (info != 0xFFFFFFFF) bytes = (DWORD)HIWORD(info) * 4096;
        }
    }
    return bytes ? bytes : GetFreeSpace(0);
}

// ---- page-locking the sequencer driver ----------------------------------------------------------
// No box is ever shown from here: a lock that fails or overflows is skipped
// (the system's page-lock diagnostics were never meant for players).

void CSound::LockMciSeq() {
    m_nLocked = 0;
    m_hSeqModule = GetModuleHandle("MCISEQ");
    if (!m_hSeqModule) return;
    GLOBALENTRY e{};
    e.dwSize = sizeof e;
    // Each lock restarts the walk; bounded so a block that stays unlocked
    // cannot keep it going.
    for (int restarts = 0; restarts <= SOUND_MAX_LOCKED * 2;) {
        if (!GlobalFirst(&e, GLOBAL_ALL)) return;
        bool again = false;
        do {
            if (PageLockBlock(e)) {
                again = true;
                break;
            }
        } while (GlobalNext(&e, GLOBAL_ALL));
        if (!again) return;
        ++restarts;
    }
}

// TRUE means a block was newly locked and the walk must restart. Blocks that already have a page
// lock are refused, which lets each new walk get past them to the next one.
BOOL CSound::PageLockBlock(const GLOBALENTRY& e) {
    if (tkf_handle_value(e.hOwner) != tkf_handle_value(m_hSeqModule) || e.dwBlockSize < 544 || e.wType == GT_CODE || e.wcPageLock) return FALSE;
    if (!GlobalPageLock(e.hBlock)) return FALSE;  // skipped
    if (m_nLocked < SOUND_MAX_LOCKED) m_hLocked[m_nLocked++] = e.hBlock;
    return TRUE;
}

void CSound::UnlockMciSeq() {
    for (int i = 0; i < m_nLocked; ++i) {
        GLOBALENTRY e{};
        e.dwSize = sizeof e;
        // Looks each block up again, so that one which has vanished or lost its page lock is
        // passed over.
        if (GlobalEntryHandle(&e, m_hLocked[i]) && e.wcPageLock) GlobalPageUnlock(m_hLocked[i]);
    }
    m_nLocked = 0;
}
