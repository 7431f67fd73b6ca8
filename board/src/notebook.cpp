// The notebook: a hero's clue notes, one page a note, paged through a log's
// list or showing one newly gained note.
#include <cstdio>
#include <cstring>

#include "boardres.h"
#include "board/scrolldlg.h"
#include "gamelib/bitmaps.h"
#include "gamelib/text.h"
#include "records/inventory.h"

namespace {

// A hook procedure receives no object pointer, so NOTEBOOKHOOKPROC finds its dialog here.
// SetCurrent fills it and the destructor clears it.
CNotebook* g_pNotebook = nullptr;
HHOOK g_hNotebookHook = nullptr;
constexpr COLORREF kPurple = PALETTERGB(128, 0, 128);

struct PictureSound {
    const char* pszPicture;
    const char* pszSound;
};

// A note's person, place and set numbers all index this one table, so moving a row changes what
// existing notes show. Row 26, for example, is the inn. A null sound makes the picture silent and
// not clickable.
const PictureSound kTable[NOTEBOOK_TABLE_SIZE] = {
    {".\\art\\bat.bmp", nullptr},
    {".\\art\\buterfly.bmp", nullptr},
    {".\\art\\turtle.bmp", nullptr},
    {".\\art\\snail.bmp", nullptr},
    {".\\art\\owl.bmp", nullptr},
    {".\\art\\jelyfish.bmp", nullptr},
    {".\\art\\fish.bmp", nullptr},
    {".\\art\\ant.bmp", nullptr},
    {".\\art\\crab.bmp", ".\\sound\\mk6.wav"},
    {".\\art\\archer.bmp", ".\\sound\\fl2.wav"},
    {".\\art\\innkeep.bmp", ".\\sound\\vm3.wav"},
    {".\\art\\artist.bmp", ".\\sound\\fr2.wav"},
    {".\\art\\priest.bmp", ".\\sound\\lf2.wav"},
    {".\\art\\bandit.bmp", nullptr},
    {".\\art\\farmer.bmp", ".\\sound\\fm2.wav"},
    {".\\art\\aristoc.bmp", ".\\sound\\ac2.wav"},
    {".\\art\\woodcut.bmp", ".\\sound\\wc2.wav"},
    {".\\art\\postmast.bmp", ".\\sound\\pm2.wav"},
    {".\\art\\leopold.bmp", ".\\sound\\tb3b.wav"},
    {".\\art\\witch.bmp", ".\\sound\\wt2.wav"},
    {".\\art\\mermaid.bmp", ".\\sound\\mm2.wav"},
    {".\\art\\bear.bmp", ".\\sound\\br2.wav"},
    {".\\art\\pirate.bmp", ".\\sound\\pi3.wav"},
    {".\\art\\warlock.bmp", ".\\sound\\wr2.wav"},
    {".\\art\\hermit.bmp", ".\\sound\\hm2.wav"},
    {".\\art\\ulvozeth.bmp", ".\\sound\\rsc1.wav"},
    {".\\art\\inn.bmp", ".\\sound\\inn.wav"},
    {".\\art\\tfield.bmp", ".\\sound\\tfield.wav"},
    {".\\art\\bhouse.bmp", ".\\sound\\bhouse.wav"},
    {".\\art\\acottage.bmp", ".\\sound\\acottage.wav"},
    {".\\art\\temple.bmp", ".\\sound\\temple.wav"},
    {".\\art\\hideout.bmp", nullptr},
    {".\\art\\farmhous.bmp", ".\\sound\\farmhous.wav"},
    {".\\art\\mansion.bmp", ".\\sound\\mansion.wav"},
    {".\\art\\wcottage.bmp", ".\\sound\\wcottage.wav"},
    {".\\art\\postoff.bmp", ".\\sound\\postoff.wav"},
    {".\\art\\theatre.bmp", ".\\sound\\theatre.wav"},
};

// What each clue giver says, clue by clue (the Inn, the Tournament Field,
// the Boarding House, the Artist's Cottage, the Temple, the Bandit's
// Hideout, the Farmhouse, the Country Mansion, the Woodcutter's Cottage,
// the Post Office, the Amphitheatre).
const char* const kClueTexts[11] = {
    "Welcome to my inn, young prince! Any friend of the castle may have a clue for the price of a "
    "meal. Write it down in your book of clues.",
    "A fine shot, Your Highness, you have earned it! My arrow has pinned a clue to the target for "
    "you. Mark it well in your book of clues.",
    "You look weary, my prince, and a weary traveller deserves help. Here is a clue my lodgers told "
    "me. Keep it safe in your book of clues.",
    "Ah, a prince who admires my paintings! For such good taste I will paint you a clue. Look at it "
    "closely in your book of clues.",
    "Peace be with you, noble prince. The old scrolls of this temple hold a clue for one with a "
    "true heart. Read it in your book of clues.",
    "Psst, prince! I stole this clue fair and square, and your crowns make it yours now. Hide it in "
    "your book of clues before anyone sees.",
    "Good day, Your Highness! I found this clue when I dug up my turnips, and it may lead you to "
    "Ulvo and Zeth. It is in your book of clues now.",
    "Charmed to meet royalty, dear prince! A clue is the least my house can offer a future king. "
    "Turn to your book of clues.",
    "Hello there, my prince! You helped me stack my wood, so I carved you a clue on this log. You "
    "will find it in your book of clues.",
    "A letter for the prince! It came by the last coach with a clue inside, and it is addressed to "
    "you. Open your book of clues.",
    "Bravo, Your Highness, what an audience you make! Every good play hides a clue, and tonight's "
    "is yours. It waits in your book of clues.",
};

}  // namespace

// Valid clues are 0 to 10. For others the null result makes DrawPage report a missing description.
const char* ClueText(int nClue) { return nClue >= 0 && nClue < 11 ? kClueTexts[nClue] : nullptr; }
const char* NotebookPicture(int n) { return n >= 0 && n < NOTEBOOK_TABLE_SIZE ? kTable[n].pszPicture : nullptr; }
// Null means either a number outside the table or a row without a sound; callers treat both as
// silence.
const char* NotebookSound(int n) { return n >= 0 && n < NOTEBOOK_TABLE_SIZE ? kTable[n].pszSound : nullptr; }

// Estimates the height at 30 characters a line and centres the block in the area from 125 to 276.
// With 130 characters and a text height of 16, four lines make 64 pixels, so the rectangle runs
// from 168 to 232. A block over 150 pixels gets the whole area.
CRect ClueTextRect(int nLength, int nTextHeight) {
    const int h = (nLength / 30) * nTextHeight;
    if (h > 150) return CRect(60, 125, 442, 276);
    const int top = 125 + (151 - h) / 2;
    return CRect(60, top, 442, top + h);
}

// Lays out nStep square pictures centred on the 382 pixels from 60 to 442. Three steps give size
// 59 and gap 8, so they take 193 pixels and start at 154.
StepRow ClueStepRow(int nStep) {
    StepRow r;
    // Six pictures of 59 with gaps of 4 take 374 pixels and fit; seven would need 413 even without
    // gaps, so the size drops to 50.
    r.nSize = nStep > 6 ? 50 : 59;
    // The test keeps a step of zero from dividing by zero.
    r.nGap = nStep > 0 ? 25 / nStep : 0;
    // Halved by an arithmetic shift, so -39 gives -20.
    r.nStart = 60 + ((382 - r.nSize * nStep - r.nGap * (nStep - 1)) >> 1);
    return r;
}

LRESULT NOTEBOOKHOOKPROC(int nCode, WPARAM wParam, LPARAM lParam) {
    return CScrollDialog::HookKey(g_pNotebook, g_hNotebookHook, nCode, wParam, lParam);
}

CNotebook::CNotebook(CWnd* pParent, CPalette* pPalette, CNote* pList, CNote* pSingle)
    : CScrollDialog(IDD_NOTEBOOK, pParent, pPalette, IDD_NOTEBOOK), m_pCurrent(pList), m_pSingle(pSingle) {}

CNotebook::~CNotebook() {
    // The pointer is cleared only while it names this dialog, so a notebook opened later keeps its
    // own hook target.
    if (g_pNotebook == this) g_pNotebook = nullptr;
}

HOOKPROC CNotebook::OwnHookProc() const { return &NOTEBOOKHOOKPROC; }
// Gives out the global itself, so the base class and NOTEBOOKHOOKPROC work with the same handle.
HHOOK& CNotebook::HookHandle() { return g_hNotebookHook; }
// The cast is unchecked: p must be a CNotebook or null.
void CNotebook::SetCurrent(CScrollDialog* p) { g_pNotebook = static_cast<CNotebook*>(p); }

BOOL CNotebook::CanPageBack() const { return !m_pSingle && m_pCurrent && m_pCurrent->GetPrev(); }
BOOL CNotebook::CanPageForward() const { return !m_pSingle && m_pCurrent && m_pCurrent->GetNext(); }

// Moves m_pCurrent along the linked notes and returns TRUE only if it now names another note.
// Showing a single note or an empty log refuses every move.
BOOL CNotebook::Page(PageMove move) {
    if (m_pSingle || !m_pCurrent) return FALSE;
    CNote* to = m_pCurrent;
    switch (move) {
        case PAGE_BACK: to = m_pCurrent->GetPrev(); break;
        case PAGE_FORWARD: to = m_pCurrent->GetNext(); break;
        case PAGE_END:
            while (to->GetNext()) to = to->GetNext();
            break;
        case PAGE_HOME:
            while (to->GetPrev()) to = to->GetPrev();
            break;
    }
    // Going back from the first note or forward from the last yields null, while Home and End at
    // their own ends yield the same note. Both count as no move.
    if (!to || to == m_pCurrent) return FALSE;
    m_pCurrent = to;
    return TRUE;
}

// Draws the shown note and records what could not be drawn. Nothing is reported here, because a
// message box runs its own message loop and would interrupt the painting; AfterPaint reads the
// list instead.
void CNotebook::DrawPage(CDC* pDC) {
    m_nMissing = 0;
    const CNote* note = Shown();
    m_pMissingNote = note;
    // Cleared before the empty-log return, so sounds of an earlier page can't be clicked on a page
    // without pictures.
    m_pszPersonSound = m_pszPlaceSound = nullptr;
    if (!note) {
        CRect r(60, 125, 442, 276);
        CText empty(pDC, m_pPalette, &r, JUSTIFY_CENTER);
        empty.DisplayText(pDC, "The log is empty ...", 32, 700, kPurple);
        return;
    }
    m_pszPersonSound = NotebookSound(note->m_nPerson);
    m_pszPlaceSound = NotebookSound(note->m_nPlace);
    auto miss = [&](const char* what) {
        // A page can miss four things at most: person, place, clue artwork and description. The
        // artwork has two calls to miss, but they are on opposite branches.
        if (m_nMissing < 4) m_apszMissing[m_nMissing++] = what;
    };
    const char* person = NotebookPicture(note->m_nPerson);
    // The null test comes first, so a number outside the table is reported without trying to load
    // a file.
    if (!person || !PaintMaskedBitmapFile(pDC, m_pPalette, person, 60, 58, 59, 59)) miss("Missing Person Artwork");
    const char* place = NotebookPicture(note->m_nPlace);
    if (!place || !PaintMaskedBitmapFile(pDC, m_pPalette, place, 378, 58, 59, 59)) miss("Missing Place Artwork");
    const char* set = NotebookPicture(note->m_nSet);
    // Held to 1 through 8, so 0 draws one picture and 12 draws eight.
    const int step = note->m_nStep < 1 ? 1 : note->m_nStep > 8 ? 8 : note->m_nStep;
    if (!set) {
        miss("Missing Clue Artwork");
    } else {
        const StepRow row = ClueStepRow(step);
        // The results are combined with &=, so one failed picture doesn't stop the rest, and the
        // row is reported once.
        BOOL ok = TRUE;
        for (int i = 0; i < step; ++i)
            ok &= PaintMaskedBitmapFile(pDC, m_pPalette, set, row.nStart + i * (row.nSize + row.nGap), 278,
                                        row.nSize, row.nSize);
        if (!ok) miss("Missing Clue Artwork");
    }
    const char* text = ClueText(note->m_nClue);
    if (!text) {
        miss("Missing Clue Description");
    } else {
        // The palette is selected before drawing because PALETTERGB colours are matched against
        // the one in the device context. Palette and font are put back below, as the context
        // belongs to the caller.
        CPalette* pOldPal = m_pPalette ? pDC->SelectPalette(m_pPalette, FALSE) : nullptr;
        if (m_pPalette) pDC->RealizePalette();
        CFont* pOld = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
        const int len = (int)std::strlen(text);
        // Measured after the font is selected, since only the height of one line in that font
        // gives the right rectangle.
        CSize ext = pDC->GetTextExtent(text, len);
        CRect r = ClueTextRect(len, ext.cy);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(kPurple);
        pDC->DrawText(text, len, &r, DT_CENTER | DT_WORDBREAK);
        if (pOld) pDC->SelectObject(pOld);
        if (m_pPalette) pDC->SelectPalette(pOldPal, FALSE);
    }
    if (m_pArt) DrawMoreMarker(pDC, note->GetNext() != nullptr);
}

// The empty override keeps the base class's texts off the page; DrawPage draws all the notebook's
// wording.
void CNotebook::DrawTexts(CDC*) {}

void CNotebook::AfterPaint() {
    // Repaints of the same note stay quiet after its first report. Only the last reported note is
    // remembered, so visiting another faulty note and coming back reports again.
    if (m_nMissing == 0 || (m_bReportedOnce && m_pReported == m_pMissingNote)) return;
    const CNote* note = m_pMissingNote;
    // Marked before any box opens: closing a box can repaint this window and bring control back
    // here.
    m_pReported = note;
    m_bReportedOnce = TRUE;
    const int n = m_nMissing;
    // Copied because a repaint behind the box runs DrawPage, which resets and refills the member
    // list.
    const char* what[4];
    for (int i = 0; i < n; ++i) what[i] = m_apszMissing[i];
    for (int i = 0; i < n; ++i) {
        MessageBox(what[i], "Internal Problem", MB_ICONEXCLAMATION);
        char sz[96];
        // In this text Id is the note's m_nClue and Clue is its m_nSet. Without a note all four
        // are -1.
        std::snprintf(sz, sizeof sz, "Id=%d  Clue=%d  Person=%d  Place=%d", note ? note->m_nClue : -1,
                      note ? note->m_nSet : -1, note ? note->m_nPerson : -1, note ? note->m_nPlace : -1);
        MessageBox(sz, "Internal Problem", MB_ICONINFORMATION);
    }
}

HCURSOR CNotebook::TrackPoint(CPoint point) {
    // The same 59 by 59 squares as the pictures in DrawPage, and they must move with them.
    // PtInRect leaves out the right and bottom edges, so x runs from 60 to 118.
    CRect person(60, 58, 119, 117), place(378, 58, 437, 117);
    if ((person.PtInRect(point) && m_pszPersonSound) || (place.PtInRect(point) && m_pszPlaceSound))
        return LibraryCursor(IDC_BACKPACK_SOUND);
    return Arrow();
}

// Uses the same squares and sound tests as TrackPoint, so a click plays exactly where the sound
// cursor shows.
void CNotebook::ClickPoint(CPoint point) {
    CRect person(60, 58, 119, 117), place(378, 58, 437, 117);
    if (person.PtInRect(point) && m_pszPersonSound)
        PlayBoardEffect(this, m_pszPersonSound);
    else if (place.PtInRect(point) && m_pszPlaceSound)
        PlayBoardEffect(this, m_pszPlaceSound);
}
