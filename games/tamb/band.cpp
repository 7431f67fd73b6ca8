// The rules of the musical memory game; see band.h.
#include "band.h"

#include <cstdio>
#include <new>

#include "gamelib/scrollstep.h"

namespace tamb {

IMPLEMENT_DYNAMIC(CNote, CObject)

void CNoteList::Append(CNote* pNote) {
    pNote->pNext = nullptr;
    // The old tail is read here before pTail moves on. On an empty list it is null, so the note
    // becomes both head and tail with null links.
    pNote->pPrev = pTail;
    if (pTail)
        pTail->pNext = pNote;
    else
        pHead = pNote;
    pTail = pNote;
}

// The head or tail moves only when it is this very note, so a note in no list, with both links
// null, leaves the list as it was.
void CNoteList::Unlink(CNote* pNote) {
    if (pNote->pPrev)
        pNote->pPrev->pNext = pNote->pNext;
    else if (pHead == pNote)
        pHead = pNote->pNext;
    if (pNote->pNext)
        pNote->pNext->pPrev = pNote->pPrev;
    else if (pTail == pNote)
        pTail = pNote->pPrev;
    // Cleared last, since the joins above read both links.
    pNote->pNext = nullptr;
    pNote->pPrev = nullptr;
}

void CNoteList::FreeAll() {
    // Unlink moves pHead to the next note, which is what ends the loop. Deleting first would make
    // it read links in freed memory.
    while (pHead) {
        CNote* pNote = pHead;
        Unlink(pNote);
        delete pNote;
    }
}

int CNoteList::Count() const {
    int n = 0;
    for (const CNote* p = pHead; p; p = p->pNext)
        ++n;
    return n;
}

const char* SpeedName(int tempo) {
    // Sized by kMaxTempo: twelve names for tempos 0 to 11. A larger limit without more names would
    // leave null pointers at the end.
    static const char* const kNames[kMaxTempo + 1] = {
        "Way Largo", "Largo",   "Adagio", "Andante", "Andantino",   "Moderato",
        "Allegretto", "Allegro", "Vivace", "Presto",  "Prestissimo", "Way Prestissimo",
    };
    if (tempo < 0) tempo = 0;
    if (tempo > kMaxTempo) tempo = kMaxTempo;
    return kNames[tempo];
}

void FormatLongest(char* psz, size_t nSize, int nLongest) {
    std::snprintf(psz, nSize, "Longest series:  %d", nLongest);
}

void FormatMusiciansLine(char* psz, size_t nSize, int nMusicians) {
    std::snprintf(psz, nSize, "Number of Musicians:  %d", nMusicians);
}

void FormatSpeedLine(char* psz, size_t nSize, int nTempo) {
    std::snprintf(psz, nSize, "Speed:  %s", SpeedName(nTempo));
}

bool BandOptions::Scroll(Bar bar, int nCode, int nThumb) {
    // A reference to the chosen field, so the step below reads and writes the same bar's value. A
    // false result lets the caller skip its redraw.
    int& value = bar == BAR_MUSICIANS ? nMusicians : nTempo;
    const int nFirst = bar == BAR_MUSICIANS ? kMinMusicians : 0;
    const int nLast = bar == BAR_MUSICIANS ? kMusicians : kMaxTempo;
    const int nNew = ScrollBarStep(nCode, value, nThumb, 1, nFirst, nLast);
    if (nNew == value) return false;
    value = nNew;
    return true;
}

SkillStart SkillSettings(int nSkill) {
    // In the order musicians, tempo, goal: skill 1 gives 5, 8 and 10, and a skill of 7 is taken as
    // 2.
    static const SkillStart kBySkill[3] = {{4, 6, 8}, {5, 8, 10}, {6, 10, 12}};
    if (nSkill < 0) nSkill = 0;
    if (nSkill > 2) nSkill = 2;
    return kBySkill[nSkill];
}

CBandGame::CBandGame(bool bInSeries_, int nSkill) : bInSeries(bInSeries_) {
    if (bInSeries) {
        SkillStart s = SkillSettings(nSkill);
        nMusicians = (int16_t)s.musicians;
        nTempo = (int16_t)s.tempo;
        nGoal = (int16_t)s.goal;
    }
    // Copied after the skill has set its values, so a NewGame without a visit to the dialog starts
    // with the same numbers.
    nSettingMode = MODE_GAME;
    nSettingMusicians = nMusicians;
    nSettingTempo = nTempo;
}

int CBandGame::AddNotes(int n, RandomFn random) {
    int nLeftOut = 0;
    for (int i = 0; i < n; ++i) {
        CNote* pNote = new (std::nothrow) CNote;
        if (!pNote) {
            // The loop goes on after a failure, so the series may have gaps in its count but not
            // in its links.
            ++nLeftOut;
            continue;
        }
        int r = random();
        // The remainder takes the sign of the dividend in C++, so a negative number is turned
        // round first: -8 becomes 8, and with 6 musicians that is musician 2.
        if (r < 0) r = -r;
        pNote->nValue = (int16_t)(r % nMusicians);
        notes.Append(pNote);
    }
    return nLeftOut;
}

int CBandGame::NewGame(RandomFn random) {
    nMode = nSettingMode;
    nMusicians = nSettingMusicians;
    nTempo = nSettingTempo;
    bStarted = false;
    // pExpected points into the list, so it is dropped before the notes are freed.
    pExpected = nullptr;
    notes.FreeAll();
    if (nMode == MODE_GAME) {
        bAccepting = false;
        int nLeftOut = AddNotes(kSeriesNotes, random);
        nRound = 1;
        nMatched = 0;
        return nLeftOut;
    }
    bAccepting = true;
    return 0;
}

bool CBandGame::StartSeries() {
    bAccepting = true;
    bStarted = true;
    pExpected = nullptr;
    if (!notes.Empty()) {
        // A replay asks for the whole series again, not only its rest.
        nMatched = 0;
        return true;
    }
    // Free play has no notes and stays open for presses although the answer is false. Game mode
    // without notes, as after an ended series, stays closed until NewGame.
    if (nMode == MODE_GAME)
        bAccepting = false;
    return false;
}

void CBandGame::ExpectFromHead() {
    pExpected = notes.Head();
}

// pExpected walks the list while nMatched counts the right answers. In round 3 the first two give
// PRESS_MATCHED and the third PRESS_ROUND_DONE, with nRound then 4.
PressResult CBandGame::Press(int k) {
    if (nMode != MODE_GAME || !pExpected)
        return PRESS_IGNORED;
    if (k != pExpected->nValue) {
        pExpected = nullptr;
        EndSeries();
        return PRESS_WRONG;
    }
    pExpected = pExpected->pNext;
    ++nMatched;
    if (nMatched < nRound)
        return PRESS_MATCHED;
    if (nRound >= kSeriesNotes) {
        // One past the last round, so that Longest() answers 25.
        nRound = kSeriesNotes + 1;
        pExpected = nullptr;
        EndSeries();
        return PRESS_WON;
    }
    ++nRound;
    nMatched = 0;
    // nRound is already the coming round here. From tempo 8, rounds 5, 10 and 15 quicken to 9, 10
    // and 11, where the limit holds.
    if (nRound % 5 == 0 && nTempo < kMaxTempo)
        ++nTempo;
    pExpected = nullptr;  // until the next series has been played
    return PRESS_ROUND_DONE;
}

void CBandGame::TimeOut() {
    pExpected = nullptr;
    EndSeries();
}

// The round and tempo are kept, so Longest() still answers for the ended series. A second call
// finds an empty list and changes nothing more.
void CBandGame::EndSeries() {
    bAccepting = false;
    bStarted = false;
    pExpected = nullptr;
    notes.FreeAll();
}

// The running game is untouched: NewGame copies these fields over. Nine musicians become 6, and
// any mode but 0 counts as the game.
void CBandGame::SetSettings(int nMode_, int nMusicians_, int nTempo_) {
    nSettingMode = (int16_t)(nMode_ ? MODE_GAME : MODE_FREE_PLAY);
    if (nMusicians_ < kMinMusicians) nMusicians_ = kMinMusicians;
    if (nMusicians_ > kMusicians) nMusicians_ = kMusicians;
    if (nTempo_ < 0) nTempo_ = 0;
    if (nTempo_ > kMaxTempo) nTempo_ = kMaxTempo;
    nSettingMusicians = (int16_t)nMusicians_;
    nSettingTempo = (int16_t)nTempo_;
}

BandOptions CBandGame::DialogOptions() const {
    BandOptions o;
    o.nMode = nMode;
    o.nMusicians = nMusicians;
    o.nTempo = nSettingTempo;
    return o;
}

int CBandGame::MusicianAt(int x, int y) const {
    for (int k = 0; k < nMusicians; ++k)
        if (kMusicianRect[k].Contains(x, y))
            return k;
    return -1;
}

int CBandGame::NoteAt(int i) const {
    const CNote* p = notes.Head();
    for (; p && i > 0; --i)
        p = p->pNext;
    return p ? p->nValue : -1;
}

}  // namespace tamb
