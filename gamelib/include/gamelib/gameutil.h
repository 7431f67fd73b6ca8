// Small helpers that several deliverables share: the error codes and their
// texts, the text log "ERROR.LOG", the check of a typed answer, the record
// scrambler, file tests, a random chance, a busy-wait delay and the
// clean-up of owned controls.
#pragma once

#include <cstddef>

#include "win16.h"

// Deletes the object and forgets it, so a second clean-up (a destructor
// after WM_DESTROY) finds nothing left to delete.
template <class T>
void DeleteAndNull(T*& p) {
    delete p;
    p = nullptr;
}

// The same for each of an array of owned objects.
template <class T, size_t N>
void DeleteAll(T* (&a)[N]) {
    for (T*& p : a) DeleteAndNull(p);
}

// ---- error codes ----------------------------------------------------------------
// A set-up routine answers one of these; only the low byte is the code. When
// it is not 0 the game shows errorTexts[code] in a "Fatal Error!" box
// (MB_ICONSTOP), posts WM_CLOSE to itself and validates its client area.
typedef WORD ERROR_CODE;

constexpr ERROR_CODE ERR_NONE = 0;
constexpr ERROR_CODE ERR_MEMORY = 1;
constexpr ERROR_CODE ERR_FOPEN = 2;
constexpr ERROR_CODE ERR_FCLOSE = 3;
constexpr ERROR_CODE ERR_FREAD = 4;
constexpr ERROR_CODE ERR_FWRITE = 5;
constexpr ERROR_CODE ERR_FSEEK = 6;
constexpr ERROR_CODE ERR_FDELETE = 7;
constexpr ERROR_CODE ERR_FFIND = 8;
constexpr ERROR_CODE ERR_FTYPE = 9;
constexpr ERROR_CODE ERR_PATH = 10;
constexpr ERROR_CODE ERR_DISK = 11;
constexpr ERROR_CODE ERR_UNKNOWN = 12;
constexpr ERROR_CODE ERR_FUTURE1 = 13;
constexpr ERROR_CODE ERR_FUTURE2 = 14;
constexpr ERROR_CODE ERR_FUTURE3 = 15;
constexpr ERROR_CODE ERR_FUTURE4 = 16;
constexpr ERROR_CODE ERR_FUTURE5 = 17;

constexpr int kErrorTextCount = 18;
// Indexed by the code's low byte (0..17). Every module has its own copy.
extern const char* errorTexts[kErrorTextCount];

// The text of a code, safe for any value: codes past the table give the text
// of ERR_UNKNOWN.
const char* ErrorText(ERROR_CODE code);

// ---- answers ----------------------------------------------------------------------
// TRUE when the player's text `second` is the stored answer `first`, allowing
// for what a player may type differently: case; spaces, apostrophes, commas
// and hyphens anywhere; any of the answer's articles "the", "an" and "a" left
// out; and a leading word "THE" in the player's text. An article is such a
// word with a space after it and a space or the start before it: the last
// word of "plan a", the "a" of "a-frame" and the "the" of "jack-in-the-box"
// are letters like any other. Articles the player adds elsewhere, and any
// letter more or less, make it FALSE. Texts of any length; neither text is
// changed.
BOOL AnswersMatch(const char* first, const char* second);

// Upper-cases in place every occurrence of `word` in `text` (found without
// regard to case). An empty word changes nothing.
void UpperCaseWord(char* text, const char* word);

// Where `word` begins in `text`, compared without regard to case; NULL when
// it is not there. Texts of any length.
char* FindTextNoCase(char* text, const char* word);
const char* FindTextNoCase(const char* text, const char* word);

// Removes every occurrence of `c` from `text` in place.
void RemoveChar(char* text, char c);

// ---- stored records ---------------------------------------------------------------
// Each byte i of an n-byte buffer is XORed with the low byte of
// (n - i - kScrambleKey); the operation is its own inverse. The key is fixed
// for good: saved games and riddle records depend on it.
constexpr int kScrambleKey = -3;
void ScrambleBuffer(void* buffer, long length);
void UnscrambleBuffer(void* buffer, long length);

// ---- the error log ----------------------------------------------------------------
// Appends a line break and the formatted entry to the text file (created when
// missing), so the file never ends with a line break. A null format does
// nothing; a file that cannot be opened is skipped silently.
void AppendToLog(const char* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// ---- files --------------------------------------------------------------------------
// TRUE when the file can be opened for reading.
BOOL FileExists(const char* path);
// Size from the directory entry; -1 when the file is not found.
LONG QueryFileSize(const char* path);

// ---- chance and time ----------------------------------------------------------------
// TRUE when rand() % 100 < percent.
BOOL RandomChance(int percent);
// Busy-waits until GetTickCount has moved on by `ms`; no messages are handled.
void PauseMs(DWORD ms);
// One pass of a wait that keeps windows alive: in each of the message
// ranges (first, last), takes at most one message of the window (null: of
// any window) and translates and dispatches it. A WM_CLOSE or WM_QUIT is
// never dispatched here: it stays queued (or is put back) and the answer is
// TRUE, so the waiting code unwinds and the outer message loop closes.
BOOL PumpMessageRanges(HWND hWnd, const UINT (*pRanges)[2], int nRanges);
