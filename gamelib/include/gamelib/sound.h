// One wave or MIDI file played through the simple wave call, through the
// wave-output device (streamed from a file with a completion message) or
// through the media control interface. Every live sound is in one chain per
// module, so the library can stop, wait for, find and delete sounds by kind,
// and route the completion messages a game window receives back to them.
//
// A game window that plays sounds forwards MM_MCINOTIFY (wParam, LOWORD of
// lParam) to CSound::OnMciNotify and MM_WOM_DONE (wParam, lParam) to
// CSound::OnWaveDone; a non-null answer is a finished SOUND_NOTIFY sound.
//
// The path is kept by pointer, not copied: the caller keeps the string alive
// (and unchanged) while the sound exists.
#pragma once

#include "classlib.h"

#define SOUND_ASYNCH 0x0002
#define SOUND_NOTIFY 0x0004
#define SOUND_AUTODELETE 0x0008
#define SOUND_LOOP 0x0010
#define SOUND_WAVE 0x0020
#define SOUND_MIDI 0x0040
#define SOUND_RANGE 0x0080
#define SOUND_QUEUE 0x0100

// How a sound was last started.
#define SOUND_KIND_MCI 1
#define SOUND_KIND_SIMPLE 2
#define SOUND_KIND_STREAM 3

// Last error when memory was short.
#define SOUND_ERROR_NOMEM 264

#define SOUND_MAX_LOCKED 32

class CSound : public CObject {
    DECLARE_DYNCREATE(CSound)
public:
    CSound();
    CSound(CWnd* pWnd, LPCSTR lpszPath, WORD wFlags);
    ~CSound() override;

    void Initialize(CWnd* pWnd, LPCSTR lpszPath, WORD wFlags);
    BOOL StartSound(DWORD dwStartPos = 0);
    BOOL PlayLoopRange(DWORD dwLoopStart, DWORD dwLoopEnd, DWORD dwStartPos = 0);
    BOOL Stop();
    BOOL Pause();
    BOOL Resume();

    static BOOL InitDevices(CWnd* pWnd = nullptr);
    static BOOL SetVolume(int nMidiLevel, int nWaveLevel);
    static BOOL StopSounds();
    static BOOL StopWaveSound();
    static BOOL StopMidiSounds();
    static void ClearSounds();
    static void ClearWaveSounds();
    static BOOL WaveAvailable();
    static BOOL MidiAvailable();
    static BOOL WaitWaveSounds();
    static BOOL WaitMidiSounds();
    static BOOL HandleMessages();
    static CSound* OnMciNotify(WPARAM wCode, WORD wDeviceID);
    static CSound* OnWaveDone(WPARAM hWaveOut, LPARAM lpWaveHdr);

    // The sound of the chain with that id (null when it is gone).
    static CSound* FindSound(WORD wID);

    BOOL IsPlaying() const { return m_bPlaying; }
    BOOL IsPaused() const { return m_bPaused; }
    BOOL IsWave() const { return (m_wFlags & SOUND_WAVE) != 0; }
    BOOL IsMidi() const { return (m_wFlags & SOUND_MIDI) != 0; }
    WORD GetID() const { return m_nID; }

    WORD m_nID = 0;
    LPCSTR m_pszPath = nullptr;
    WORD m_nKind = 0;
    WORD m_wDeviceID = 0;
    HGLOBAL m_hStream = nullptr;  // three handles: itself, the header block, the data block
    HWAVEOUT m_hWaveOut = nullptr;
    LPWAVEHDR m_lpWaveHdr = nullptr;
    WORD m_wFlags = 0;
    BOOL m_bPlaying = FALSE;
    BOOL m_bPaused = FALSE;
    BOOL m_bFailed = FALSE;
    DWORD m_dwLastError = 0;
    BOOL m_bRangeSet = FALSE;
    DWORD m_dwStartPos = 0;
    DWORD m_dwLoopStart = 0;
    DWORD m_dwLoopEnd = 0;
    HMODULE m_hSeqModule = nullptr;
    HGLOBAL m_hLocked[SOUND_MAX_LOCKED] = {};
    int m_nLocked = 0;
    char m_szPathPrefix[128] = {};
    CWnd* m_pNotifyWnd = nullptr;
    CSound* m_pNext = nullptr;
    CSound* m_pPrev = nullptr;

    static CSound* m_pSoundChain;
    static CWnd* m_pDefaultWnd;
    static UINT m_nWaveDevices;
    static UINT m_nMidiDevices;
    static BOOL m_bWaveExists;
    static BOOL m_bMidiExists;
    static BOOL m_bDevicesCounted;
    static BOOL m_bWaveVolumeSet;
    static BOOL m_bMidiVolumeSet;
    static WORD m_nNextID;

protected:
    BOOL PlaySimpleWave();
    BOOL PlayStreamedWave();
    BOOL PlayMciSound(DWORD dwStartPos);
    BOOL PlayMciRange(DWORD dwFlags, DWORD dwFrom, DWORD dwTo);
    void BuildFileName(char* lpszBuffer) const;
    void CloseMciDevice();
    void FreeStream();
    void LockMciSeq();
    void UnlockMciSeq();
    BOOL PageLockBlock(const GLOBALENTRY& entry);
    void Unlink();
    static BOOL WaitSounds(WORD wKind);
    static BOOL StopKind(WORD wKind);
};

// Free global memory in bytes.
DWORD QueryFreeMemory();
