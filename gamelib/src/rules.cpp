// The rules scroll.
#include "gamelib/rules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gamelib/bitmaps.h"
#include "gamelib/buttons.h"
#include "gamelib/dib.h"
#include "gamelib/dibdoc.h"
#include "gamelib/gamelib_res.h"
#include "gamelib/sound.h"

// ---- layout ---------------------------------------------------------------------------------

namespace {

// strchr also finds the string's own terminator, so a zero byte has to be ruled out separately.
bool is_break_char(char c) { return std::strchr(" \t,;:-", c) != nullptr && c != '\0'; }

}  // namespace

// Measures the line as draw_line will draw it, so the two must be changed together. Tab stops
// count from the window's left edge, not from the text's, which is why x starts at RULES_TEXT_X
// and that is taken off at the end. Text already standing on a stop moves on to the next one. The
// loop runs one past the end to measure the last piece.
int RulesLineWidth(const std::string& line, const RulesMeasure& measure) {
    int x = RULES_TEXT_X;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != '\t') continue;
        if (i > start) x += measure(line.data() + start, (int)(i - start));
        if (i < line.size()) x = (x / RULES_TAB_STOP + 1) * RULES_TAB_STOP;
        start = i + 1;
    }
    return x - RULES_TEXT_X;
}

// Fills one page from the file offset dwStart and reports where the next page starts. A backslash
// ends a line by force, a line feed in the file is only a space, and carriage returns are dropped.
// The reader gives a character, or a negative value at the end of the text. Since a page's start
// comes out of the page before it, pages have to be laid out in order the first time.
RulesPageLayout LayoutRulesPage(const RulesReader& read, const RulesMeasure& measure, DWORD dwStart,
                                BOOL bStartForced, int nMaxLines) {
    RulesPageLayout page;
    DWORD pos = dwStart;
    bool skipBreaks = bStartForced != 0;  // line feeds after a forced break
    bool wrapped = false;                 // the current line was started by wrapping
    char prev = 0;
    std::string line;
    // Kept the same length as the line at each step; when a page fills up in mid-sentence, the
    // next page's offset is read from here.
    std::vector<DWORD> offs;  // file offset of each character of the line

    auto skip_breaks_now = [&]() {
        for (int c = read(pos); c == '\r' || c == '\n'; c = read(pos)) ++pos;
    };

    // With no room for a single line the start is handed back unchanged, and the page counts as
    // last only if the text has already ended.
    if (nMaxLines <= 0) {
        page.dwNextOffset = pos;
        page.bNextForced = bStartForced;
        page.bLast = read(pos) < 0;
        return page;
    }
    for (;;) {
        int c = read(pos);
        if (c < 0) {
            if (!line.empty()) page.lines.push_back(line);
            page.dwNextOffset = pos;
            page.bLast = TRUE;
            return page;
        }
        // Dropped without touching prev, so that in a space followed by CR LF the line feed still
        // sees the space before it.
        if (c == '\r') {
            ++pos;
            continue;
        }
        // A backslash at the end of a line in the file is followed by a line feed that would
        // otherwise put a space at the start of the next line.
        if (skipBreaks) {
            if (c == '\n') {
                ++pos;
                continue;
            }
            skipBreaks = false;
        }
        const DWORD at = pos++;
        if (c == '\\') {
            // Pushed even when empty, so two backslashes in a row leave a blank line on the page.
            page.lines.push_back(line);
            line.clear();
            offs.clear();
            wrapped = false;
            skipBreaks = true;
            prev = 0;
            if ((int)page.lines.size() >= nMaxLines) {
                // The line feeds are passed over now, so the test for the end is not misled by
                // them and the last page does not promise an empty one after it.
                skip_breaks_now();
                page.dwNextOffset = pos;
                page.bNextForced = TRUE;
                page.bLast = read(pos) < 0;
                return page;
            }
            continue;
        }
        if (c == '\n') {
            // A line feed joins the lines of a paragraph: "the" and "end" on two lines become "the
            // end". After a space or hyphen nothing is added, so "well-" and "known" become
            // "well-known". A run of line feeds adds a single space, since the first one sets prev
            // to a space.
            if (prev == ' ' || prev == '-') continue;
            c = ' ';
        }
        const char ch = (char)c;
        // Blanks that would open a wrapped line are left out. After a backslash they are kept, so
        // a paragraph can be indented with spaces or tabs.
        if (line.empty() && wrapped && (ch == ' ' || ch == '\t')) {
            prev = ch;
            continue;
        }
        line += ch;
        offs.push_back(at);
        prev = ch;
        if (RulesLineWidth(line, measure) <= RULES_LINE_WIDTH) continue;

        // Too wide: cut the line.
        std::string rest;
        std::vector<DWORD> restOffs;
        // A blank that no longer fits is simply dropped; the line before it is complete and
        // nothing is carried over.
        if (ch == ' ' || ch == '\t') {
            line.pop_back();
            offs.pop_back();
        } else {
            // Looks backwards for the last break character before the one just added, and keeps it
            // on the finished line. If "one two-three" becomes too wide at its final letter, the
            // hyphen at index 7 gives cut 8, so "one two-" is finished and "three" is carried
            // over.
            size_t cut = std::string::npos;
            for (size_t i = line.size() - 1; i-- > 0;)
                if (is_break_char(line[i])) {
                    cut = i + 1;
                    break;
                }
            // A word wider than the line is cut where it stops fitting, so
            // the layout always moves on.
            if (cut == std::string::npos) cut = line.size() > 1 ? line.size() - 1 : line.size();
            // With no break character found, only the last character moves on. A line of a single
            // character is kept whole, since moving it would repeat the same step for ever.
            rest = line.substr(cut);
            restOffs.assign(offs.begin() + (long)cut, offs.end());
            line.erase(cut);
            offs.resize(cut);
        }
        page.lines.push_back(line);
        line = rest;
        offs = restOffs;
        wrapped = true;
        if ((int)page.lines.size() >= nMaxLines) {
            // The carried-over characters are not on this page, so the next one starts at the
            // first of them. With nothing carried over it starts at the next unread character.
            page.dwNextOffset = offs.empty() ? pos : offs.front();
            page.bNextForced = FALSE;
            if (offs.empty()) {
                // Spaces left at the end would only make an empty page.
                DWORD p = pos;
                int n;
                while ((n = read(p)) == ' ' || n == '\t' || n == '\r' || n == '\n') ++p;
                page.bLast = n < 0;
            }
            return page;
        }
    }
}

// Gives the y positions of both rollers for each step of the opening. They start together in the
// middle and move apart by 10 pixels a step. Heights of 48, 50 and 47 give a span of 300 and a
// total of 395: the rollers start at 150 and 198, and after 15 steps stand at 0 and 348, which
// makes 16 frames.
std::vector<RulesUnrollFrame> RulesUnrollFrames(int nTopHeight, int nMiddleHeight, int nBottomHeight) {
    std::vector<RulesUnrollFrame> frames;
    const int span = 6 * nMiddleHeight;
    const int height = nTopHeight + span + nBottomHeight;
    int yTop = (height - nTopHeight - nBottomHeight) / 2;
    int yBottom = yTop + nTopHeight;
    frames.push_back({yTop, yBottom});
    const int q = span / 10, r = span % 10;
    const int n = q / 2 + q % 2 + (r > 0 ? 1 : 0);
    const int yBottomEnd = height - nBottomHeight;
    for (int k = 1; k <= n; ++k) {
        // A span that is no multiple of 10 gets a shorter last step. A middle height of 51 gives a
        // span of 306 and a start at 153; fifteen steps leave 3, and the sixteenth step is 6 / 2 =
        // 3.
        int step = (k == n && r > 0) ? std::max(1, r / 2) : 10;
        // The limits stop a roller at its end position when a full step would carry it past.
        yTop -= std::min(step, yTop);
        yBottom += std::min(step, yBottomEnd - yBottom);
        if (k == n) {
            // The last frame shows the whole scroll whatever was left over.
            yTop = 0;
            yBottom = yBottomEnd;
        }
        frames.push_back({yTop, yBottom});
    }
    return frames;
}

// ---- the module's single rules scroll ----------------------------------------------------------

namespace {

// Where a page starts in the file, and whether it follows a forced break, in which case line feeds
// at its start are skipped.
struct PageEntry {
    DWORD dwOffset;
    BOOL bForced;
};

// The state lives outside the dialog object because the keyboard hook is called without one and
// finds the scroll through it. There is one such state, so only one scroll can be in use at a
// time; a second constructor would overwrite the first one's file and palette.
struct RulesState {
    CRulesScroll* dialog = nullptr;
    CWnd* parent = nullptr;
    char file_name[128] = "";
    CPalette* palette = nullptr;
    LPCSTR narration_path = nullptr;
    CFile* file = nullptr;
    DWORD file_length = 0;
    CFont* font = nullptr;
    int font_height = 16;
    CDibDoc* strip_doc[3] = {nullptr, nullptr, nullptr};
    CSize strip[3] = {CSize(501, 48), CSize(501, 50), CSize(501, 47)};
    CBitmap* strip_bmp[3] = {nullptr, nullptr, nullptr};
    CBitmap* scroll = nullptr;
    CBitmap* background = nullptr;
    CBitmap* work = nullptr;
    CBitmap* mark_clean[2] = {nullptr, nullptr};
    CRect mark_rect[2];
    CDibDoc* simple_doc = nullptr;
    BOOL simple = FALSE;
    int page = 0;
    PageEntry table[RULES_MAX_PAGES] = {};
    BOOL last = FALSE;
    int known = 1;  // pages whose start is in the table
    BOOL paging = FALSE;
    CRect top_zone, bottom_zone, button_rect;
    WORD narration_id = 0;
    HHOOK hook = nullptr;
    BOOL first_paint = TRUE;
    CColorButton* button = nullptr;
    HINSTANCE game_instance = nullptr;
    HINSTANCE parent_instance = nullptr;
};

// Outlives the dialog, so OnCreate and OnInitDialog set the page, size and mode fields again for
// each run instead of relying on the initial values above.
RulesState g;

int scroll_width() { return g.strip[0].cx; }
// Six middle strips between the two rollers; the standard sizes give 48 + 300 + 47 = 395.
int scroll_height() { return g.strip[0].cy + 6 * g.strip[1].cy + g.strip[2].cy; }

template <class T>
void delete_and_null(T*& p) {
    delete p;
    p = nullptr;
}

void free_strips() {
    for (int i = 0; i < 3; ++i) {
        delete_and_null(g.strip_doc[i]);
        delete_and_null(g.strip_bmp[i]);
    }
}

void free_bitmaps() {
    free_strips();
    delete_and_null(g.scroll);
    delete_and_null(g.background);
    delete_and_null(g.work);
    delete_and_null(g.mark_clean[0]);
    delete_and_null(g.mark_clean[1]);
    delete_and_null(g.simple_doc);
}

// A memory context holding a bitmap, in the game's palette.
class BitmapDC {
public:
    BitmapDC(CDC* pRef, CBitmap* pBitmap) {
        // Without a context or a bitmap the object is inert and get() returns null, so callers
        // test get() before drawing.
        ok_ = dc_.CreateCompatibleDC(pRef) && pBitmap;
        if (!ok_) return;
        old_ = dc_.SelectObject(pBitmap);
        if (g.palette) {
            oldPal_ = dc_.SelectPalette(g.palette, FALSE);
            dc_.RealizePalette();
        }
    }
    ~BitmapDC() {
        if (!ok_) return;
        // The bitmap must leave the context before others may delete it or select it elsewhere.
        // g.palette is tested again here, so it must not change while such an object exists.
        if (g.palette) dc_.SelectPalette(oldPal_, FALSE);
        dc_.SelectObject(old_);
    }
    CDC* get() { return ok_ ? &dc_ : nullptr; }

private:
    CDC dc_;
    CBitmap* old_ = nullptr;
    CPalette* oldPal_ = nullptr;
    bool ok_ = false;
};

int max_lines() {
    // A line is started only while its top is at most 6 x middle - 20 below
    // the top strip.
    int limit = 6 * g.strip[1].cy - 20;
    // With a middle strip of 50 and a font height of 16 the limit is 280 and the result 275 / 16 +
    // 1 = 18. The 18th line then starts at 5 + 17 * 16 = 277, still within the limit. The 5 is the
    // gap that LayoutPage leaves above the first line.
    if (limit < 5) return 0;
    return (limit - 5) / g.font_height + 1;
}

// Reads the rules file through a 512-byte block.
class FileReader {
public:
    // Returns the byte at an offset, or -1 past the end or without a file. Offsets may go
    // backwards. Offset 1000, for example, loads the block from 512 to 1023, and further reads in
    // that range need no file access. As count_ starts at 0, the first call reads from the file.
    int operator()(DWORD offset) {
        if (!g.file || offset >= g.file_length) return -1;
        if (offset < base_ || offset >= base_ + count_) {
            base_ = offset - offset % 512;
            g.file->Seek((LONG)base_, CFile::begin);
            count_ = g.file->Read(buf_, sizeof buf_);
            if (offset >= base_ + count_) return -1;
        }
        // Made unsigned so that a character above 127 does not come out negative and get taken for
        // the end of the text.
        return (unsigned char)buf_[offset - base_];
    }

private:
    char buf_[512];
    DWORD base_ = 0;
    DWORD count_ = 0;
};

// Draws the pieces between tabs one by one, with the same tab rule as RulesLineWidth; a difference
// between the two would let lines run over the right edge.
void draw_line(CDC* pDC, const std::string& line, int y) {
    int x = RULES_TEXT_X;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != '\t') continue;
        if (i > start) {
            pDC->TextOut(x, y, line.data() + start, (int)(i - start));
            x += pDC->GetTextExtent(line.data() + start, (int)(i - start)).cx;
        }
        if (i < line.size()) x = (x / RULES_TAB_STOP + 1) * RULES_TAB_STOP;
        start = i + 1;
    }
}

HCURSOR cursor(int id) { return LoadCursor(tkf_module_instance(), MAKEINTRESOURCE(id)); }

}  // namespace

// ---- the dialog -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRulesScroll, CDialog)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_ACTIVATE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
ON_WM_DESTROY()
ON_MESSAGE(MM_WOM_DONE, OnWaveDone)
ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
END_MESSAGE_MAP()

CRulesScroll::CRulesScroll(CWnd* pParent, LPCSTR lpszRulesFile, CPalette* pPalette, LPCSTR lpszNarration)
    : CDialog(IDD_RULESSCROLL, pParent) {
    // The file name is copied and cut to 127 characters. Of the narration path only the pointer is
    // kept, so the caller's string must live as long as the dialog.
    g.parent = pParent;
    std::snprintf(g.file_name, sizeof g.file_name, "%s", lpszRulesFile ? lpszRulesFile : "");
    g.palette = pPalette;
    g.narration_path = lpszNarration;
}

CRulesScroll::~CRulesScroll() {
    if (g.dialog == this) g.dialog = nullptr;
}

// Null handles are allowed; InstallKeyboardHook then uses this module's own instance.
void CRulesScroll::SetHookInstances(HINSTANCE hGameWindow, HINSTANCE hParentWindow) {
    g.game_instance = hGameWindow;
    g.parent_instance = hParentWindow;
}

int CRulesScroll::GetPage() const { return g.page; }
BOOL CRulesScroll::IsLastPage() const { return g.last; }
BOOL CRulesScroll::IsSimple() const { return g.simple; }

// Runs before the dialog is shown and decides its size and its way of drawing. Returning -1 when
// the rules file cannot be opened stops the creation, so no empty scroll appears.
int CRulesScroll::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    g.dialog = this;
    g.file = new CFile;
    if (!g.file->Open(g.file_name, CFile::modeRead)) {
        delete_and_null(g.file);
        return -1;
    }
    g.file_length = g.file->GetLength();

    AddFontResource("msserif.fon");
    g.font = new CFont;
    g.font->CreateFont(16, 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, 6, 0, PROOF_QUALITY, 0x10, "MS Sans Serif");

    g.simple = FALSE;
    g.strip[0] = CSize(501, 48);
    g.strip[1] = CSize(501, 50);
    g.strip[2] = CSize(501, 47);
    // With little free memory the scroll goes to simple mode: a single picture painted straight to
    // the window, with no unrolling and no off-screen copies.
    if (GetFreeSpace(0) < 1000000 || GlobalCompact(1000000) < 750000) {
        g.simple = TRUE;
    } else {
        static const char* const names[3] = {".\\art\\lscrollt.bmp", ".\\art\\lscrollm.bmp", ".\\art\\lscrollb.bmp"};
        // All three strips are needed. The first one that is missing or has no size ends the loop
        // and sends the scroll to simple mode, and those already loaded are freed.
        for (int i = 0; i < 3 && !g.simple; ++i) {
            g.strip_doc[i] = OpenArtDibDoc(names[i]);
            if (!g.strip_doc[i] || g.strip_doc[i]->GetDocSize().cx <= 0 || g.strip_doc[i]->GetDocSize().cy <= 0)
                g.simple = TRUE;
        }
        if (g.simple) {
            free_strips();
        } else {
            for (int i = 0; i < 3; ++i) g.strip[i] = g.strip_doc[i]->GetDocSize();
        }
    }
    // Window size, line count, click zones and marks are worked out from the strip sizes in simple
    // mode too, so they need values even though no strip is loaded.
    if (g.simple) {
        g.strip[0] = CSize(501, 48);
        g.strip[1] = CSize(501, 50);
        g.strip[2] = CSize(501, 47);
    }
    if (g.font) {
        CClientDC dc(nullptr);
        CFont* old = dc.SelectObject(g.font);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(old);
        // The font the system picks may not have the 16 pixels asked for, and line spacing and
        // lines per page must follow the real height.
        if (tm.tmHeight > 0) g.font_height = tm.tmHeight;
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, scroll_width(), scroll_height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return CDialog::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

BOOL CRulesScroll::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!g.parent) g.parent = GetParent();
    const int w = scroll_width(), h = scroll_height();
    CRect rParent(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (g.parent && g.parent->GetSafeHwnd()) g.parent->GetWindowRect(&rParent);
    MoveWindow(rParent.left + (rParent.Width() - w) / 2, rParent.top + (rParent.Height() - h) / 2, w, h, FALSE);

    // Asks the dialog for its default button, with IDOK as the fallback, and puts it 15 pixels
    // above the lower edge. For a scroll of 501 by 395 and a button of 80 by 25 the left edge is
    // at 210 and the top at 355.
    DWORD def = (DWORD)SendMessage(DM_GETDEFID, 0, 0);
    UINT id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    if (CWnd* pButton = GetDlgItem((int)id)) {
        CRect r;
        pButton->GetWindowRect(&r);
        int bw = r.Width(), bh = r.Height();
        g.button_rect = CRect((w - bw) / 2, h - 15 - bh, (w - bw) / 2 + bw, h - 15);
        pButton->MoveWindow(&g.button_rect, FALSE);
        delete g.button;
        g.button = new CColorButton;
        g.button->SetPalette(g.palette);
        g.button->SetControl(id, this);
    }
    g.top_zone = CRect(0, 0, w, g.strip[0].cy);
    g.bottom_zone = CRect(0, h - g.strip[2].cy, w, h);
    g.page = 0;
    g.last = FALSE;
    // The first page counts as following a forced break, so line feeds at the top of the file are
    // skipped.
    g.table[0] = {0, TRUE};
    g.known = 1;
    g.narration_id = 0;
    if (g.narration_path) {
        // The scroll lives for one run: it must not stay behind as the
        // module's default window for later sounds.
        CWnd* before = CSound::m_pDefaultWnd;
        CSound* s = new CSound(this, g.narration_path, SOUND_WAVE | SOUND_AUTODELETE | SOUND_ASYNCH);
        CSound::m_pDefaultWnd = before;
        // Only the id is kept, because the sound may delete itself at its end. It is not started
        // here but in UnrollScroll, once the scroll is open.
        g.narration_id = s->GetID();
    }
    m_bHookInstalled = InstallKeyboardHook();
    g.first_paint = TRUE;
    g.paging = TRUE;

    // The pixels behind the dialog, read before it is shown (its children
    // may paint before its own first paint).
    if (!g.simple) {
        // This copy serves twice: it shows through wherever the strips' pictures are masked, and
        // Close paints it back when the scroll goes away. Without it the scroll falls back to
        // simple mode.
        CDC* pDC = GetDC();
        g.background = CopyBitmapFromDC(pDC, g.palette, 0, 0, w, h);
        ReleaseDC(pDC);
        if (!g.background) g.simple = TRUE;
    }
    return TRUE;
}

// Puts the whole open scroll together off screen, with the text of the first page, so that the
// unrolling only has to uncover it. It can return FALSE with some bitmaps already made;
// UnrollScroll frees those.
BOOL CRulesScroll::BuildScroll(CDC* pDC) {
    const int w = scroll_width(), h = scroll_height();
    for (int i = 0; i < 3; ++i) {
        g.strip_bmp[i] = g.strip_doc[i] ? DibToBitmap(pDC, g.strip_doc[i]->GetHDIB(), g.palette) : nullptr;
        if (!g.strip_bmp[i]) return FALSE;
    }
    if (!g.background) return FALSE;
    {
        BitmapDC bg(pDC, g.background);
        if (!bg.get()) return FALSE;
        g.scroll = CopyBitmapFromDC(bg.get(), g.palette, 0, 0, w, h);
        // The work bitmap holds one roller and the band uncovered in a step. That band is 10
        // pixels at most, hence the taller roller plus 10.
        g.work = CopyBitmapFromDC(bg.get(), g.palette, 0, 0, w, std::max(g.strip[0].cy, g.strip[2].cy) + 10);
    }
    if (!g.scroll || !g.work) return FALSE;
    BitmapDC sc(pDC, g.scroll);
    CDC* s = sc.get();
    if (!s) return FALSE;
    PaintMaskedBitmap(s, g.palette, g.strip_bmp[0], 0, 0);
    for (int i = 0; i < 6; ++i) PaintMaskedBitmap(s, g.palette, g.strip_bmp[1], 0, g.strip[0].cy + i * g.strip[1].cy);
    PaintMaskedBitmap(s, g.palette, g.strip_bmp[2], 0, h - g.strip[2].cy);

    // Clean copies of the places of the two marks, so a mark that no longer
    // applies can be taken away after the rollers' pictures are freed.
    CFont* old = s->SelectObject(g.font);
    CSize mark = s->GetTextExtent("[ More ]", 8);
    s->SelectObject(old);
    // UpdateMoreMarker works out the same places again for simple mode, so the formulas must stay
    // alike. The standard sizes and a font height of 16 put the marks at y 23 and y 353.
    const int x = w - 120;
    const int yTop = (g.strip[0].cy - g.font_height) / 2 + 7;
    const int yBottom = h - g.strip[2].cy - 10 + (g.strip[2].cy - g.font_height) / 2;
    g.mark_rect[0] = CRect(x, yTop, std::min(w, x + mark.cx + 2), yTop + g.font_height);
    g.mark_rect[1] = CRect(x, yBottom, std::min(w, x + mark.cx + 2), yBottom + g.font_height);
    for (int i = 0; i < 2; ++i)
        g.mark_clean[i] = CopyBitmapFromDC(s, g.palette, g.mark_rect[i].left, g.mark_rect[i].top,
                                           g.mark_rect[i].Width(), g.mark_rect[i].Height());
    // Comes after the clean copies and before the unrolling, so the bands uncovered by the rollers
    // already carry text.
    LayoutPage(s, 0);
    return TRUE;
}

void CRulesScroll::UnrollScroll(CDC* pDC) {
    // Falling back here keeps g.background, which Close still needs. OnPaint tests g.simple again
    // afterwards and draws the simple form within the same paint.
    if (!BuildScroll(pDC)) {
        free_strips();
        delete_and_null(g.scroll);
        delete_and_null(g.work);
        g.simple = TRUE;
        return;
    }
    const int w = scroll_width();
    const int topH = g.strip[0].cy, botH = g.strip[2].cy;
    BitmapDC bg(pDC, g.background), sc(pDC, g.scroll), wk(pDC, g.work);
    if (!bg.get() || !sc.get() || !wk.get()) return;
    CPalette* oldPal = nullptr;
    if (g.palette) {
        oldPal = pDC->SelectPalette(g.palette, FALSE);
        pDC->RealizePalette();
    }
    const std::vector<RulesUnrollFrame> frames = RulesUnrollFrames(topH, g.strip[1].cy, botH);
    RulesUnrollFrame before = frames.front();
    for (size_t k = 0; k < frames.size(); ++k) {
        // Each roller is put together in the work bitmap and reaches the screen in a single copy,
        // so no half-drawn state flickers. When the top roller moves from 150 to 140, rows 188 to
        // 197 of the finished scroll are placed under it, which are the rows it has just left.
        const RulesUnrollFrame& f = frames[k];
        // The top roller and the band of the finished scroll it uncovered.
        int band = k == 0 ? 0 : before.yTop - f.yTop;
        wk.get()->BitBlt(0, 0, w, topH + band, bg.get(), 0, f.yTop, SRCCOPY);
        if (band > 0) wk.get()->BitBlt(0, topH, w, band, sc.get(), 0, f.yTop + topH, SRCCOPY);
        PaintMaskedBitmap(wk.get(), g.palette, g.strip_bmp[0], 0, 0);
        pDC->BitBlt(0, f.yTop, w, topH + band, wk.get(), 0, 0, SRCCOPY);
        // The bottom roller and the band above it: in the first frame that
        // band is the lower edge of the top roller just drawn.
        int bandB = k == 0 ? 0 : f.yBottom - before.yBottom;
        // This is the bottom roller's previous position. Moving from 198 to 208, it gets rows 198
        // to 207 of the scroll above it, and the copy starts at 198.
        int yb = f.yBottom - bandB;
        wk.get()->BitBlt(0, 0, w, bandB + botH, bg.get(), 0, yb, SRCCOPY);
        if (bandB > 0) wk.get()->BitBlt(0, 0, w, bandB, sc.get(), 0, yb, SRCCOPY);
        PaintMaskedBitmap(wk.get(), g.palette, g.strip_bmp[2], 0, bandB);
        pDC->BitBlt(0, yb, w, bandB + botH, wk.get(), 0, 0, SRCCOPY);
        before = f;
    }
    // Whatever the frames left, the whole scroll is shown at the end.
    pDC->BitBlt(0, 0, w, scroll_height(), sc.get(), 0, 0, SRCCOPY);
    if (g.palette) pDC->SelectPalette(oldPal, FALSE);

    UpdateMoreMarker(pDC);
    // The rollers' own pictures are needed only for the opening. The middle strip stays, because
    // ShowPage uses it to wipe the old text.
    delete_and_null(g.strip_bmp[0]);
    delete_and_null(g.strip_bmp[2]);
    delete_and_null(g.strip_doc[0]);
    delete_and_null(g.strip_doc[2]);
    if (CSound* s = CSound::FindSound(g.narration_id)) s->StartSound(0);
}

// Draws a page into the given context and records where the next one starts. The page's own entry
// in the table must already be filled, which holds for page 0 and for a page whose predecessor has
// been laid out.
void CRulesScroll::LayoutPage(CDC* pDC, int nPage) {
    if (nPage < 0 || nPage >= RULES_MAX_PAGES) return;
    CFont* old = pDC->SelectObject(g.font);
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF oldColour = pDC->SetTextColor(PALETTERGB(0, 0, 0));
    FileReader reader;
    RulesMeasure measure = [pDC](const char* s, int n) { return pDC->GetTextExtent(s, n).cx; };
    // std::ref lets the layout use this reader itself, so its 512-byte block is not copied.
    RulesPageLayout lay = LayoutRulesPage(std::ref(reader), measure, g.table[nPage].dwOffset, g.table[nPage].bForced,
                                          max_lines());
    int y = g.strip[0].cy + 5;
    for (const std::string& line : lay.lines) {
        draw_line(pDC, line, y);
        y += g.font_height;
    }
    g.page = nPage;
    // The table holds 100 pages: a longer text ends on the hundredth.
    g.last = lay.bLast || nPage + 1 >= RULES_MAX_PAGES;
    if (!g.last) {
        g.table[nPage + 1] = {lay.dwNextOffset, lay.bNextForced};
        // Laying out page 0 makes pages 0 and 1 known, hence the 2. The maximum keeps later starts
        // when the reader goes back to an earlier page.
        g.known = std::max(g.known, nPage + 2);
    }
    pDC->SetTextColor(oldColour);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(old);
}

void CRulesScroll::UpdateMoreMarker(CDC* pDC) {
    const BOOL show[2] = {g.page > 0, !g.last};
    // The picture has just been painted afresh here, so there is no old mark to remove.
    if (g.simple) {
        CFont* old = pDC->SelectObject(g.font);
        int oldMode = pDC->SetBkMode(TRANSPARENT);
        COLORREF oldColour = pDC->SetTextColor(PALETTERGB(0, 0, 0));
        const int x = scroll_width() - 120;
        const int h = scroll_height();
        if (show[0]) pDC->TextOut(x, (g.strip[0].cy - g.font_height) / 2 + 7, "[ More ]", 8);
        if (show[1]) pDC->TextOut(x, h - g.strip[2].cy - 10 + (g.strip[2].cy - g.font_height) / 2, "[ More ]", 8);
        pDC->SetTextColor(oldColour);
        pDC->SetBkMode(oldMode);
        pDC->SelectObject(old);
        return;
    }
    if (!g.scroll) return;
    BitmapDC sc(pDC, g.scroll);
    CDC* s = sc.get();
    if (!s) return;
    CFont* old = s->SelectObject(g.font);
    s->SetBkMode(TRANSPARENT);
    s->SetTextColor(PALETTERGB(0, 0, 0));
    for (int i = 0; i < 2; ++i) {
        const CRect& r = g.mark_rect[i];
        // The clean copy goes down first and removes an old mark, then the new one is drawn if it
        // applies. Drawing into the scroll bitmap as well as the screen keeps later repaints
        // right.
        if (g.mark_clean[i]) DrawBitmapAt(s, g.palette, g.mark_clean[i], r.left, r.top);
        if (show[i]) s->TextOut(r.left, r.top, "[ More ]", 8);
        pDC->BitBlt(r.left, r.top, r.Width(), r.Height(), s, r.left, r.top, SRCCOPY);
    }
    s->SelectObject(old);
}

void CRulesScroll::ShowPage(int nPage) {
    // A page can be shown only once its start is known, so a jump past the next unseen page is
    // refused.
    if (nPage < 0 || nPage >= g.known) return;
    if (g.simple) {
        // Each paint lays the current page out, which records where the
        // next one starts.
        g.page = nPage;
        Invalidate(FALSE);
        // Paints at once instead of waiting for the message loop. LayoutPage has then updated
        // g.last and the table before this returns, which the End key's loop depends on.
        UpdateWindow();
        return;
    }
    if (!g.scroll || !g.background) return;
    CDC* pDC = GetDC();
    {
        BitmapDC sc(pDC, g.scroll), bg(pDC, g.background);
        CDC* s = sc.get();
        if (s && bg.get()) {
            const int w = scroll_width(), top = g.strip[0].cy, span = 6 * g.strip[1].cy;
            // Wipes the old text by building the middle part again from the background and six
            // strips. The rollers' areas are not touched.
            s->BitBlt(0, top, w, span, bg.get(), 0, top, SRCCOPY);
            if (g.strip_doc[1]) {
                if (!g.strip_bmp[1]) g.strip_bmp[1] = DibToBitmap(pDC, g.strip_doc[1]->GetHDIB(), g.palette);
                for (int i = 0; i < 6; ++i)
                    if (g.strip_bmp[1]) PaintMaskedBitmap(s, g.palette, g.strip_bmp[1], 0, top + i * g.strip[1].cy);
            }
            LayoutPage(s, nPage);
            CPalette* oldPal = nullptr;
            if (g.palette) {
                oldPal = pDC->SelectPalette(g.palette, FALSE);
                pDC->RealizePalette();
            }
            // Only the text area goes to the screen. With the standard sizes it starts at y 53 and
            // is 294 high, so it ends just above the bottom roller at 348.
            pDC->BitBlt(RULES_TEXT_X, top + 5, 435, span - 6, s, RULES_TEXT_X, top + 5, SRCCOPY);
            if (g.palette) pDC->SelectPalette(oldPal, FALSE);
        }
    }
    UpdateMoreMarker(pDC);
    ReleaseDC(pDC);
}

BOOL CRulesScroll::OnEraseBkgnd(CDC*) { return TRUE; }

void CRulesScroll::OnPaint() {
    CWaitCursor wait;
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (!pDC) return;
    if (!g.simple && g.first_paint) {
        g.first_paint = FALSE;
        UnrollScroll(pDC);
    } else if (!g.simple && g.scroll) {
        BitmapDC sc(pDC, g.scroll);
        if (sc.get()) {
            CPalette* oldPal = nullptr;
            if (g.palette) {
                oldPal = pDC->SelectPalette(g.palette, FALSE);
                pDC->RealizePalette();
            }
            pDC->BitBlt(0, 0, scroll_width(), scroll_height(), sc.get(), 0, 0, SRCCOPY);
            if (g.palette) pDC->SelectPalette(oldPal, FALSE);
        }
    }
    // A separate test instead of an else, because UnrollScroll may have switched to simple mode a
    // moment ago and the window would otherwise stay empty.
    if (g.simple) {
        g.first_paint = FALSE;
        if (!g.simple_doc) g.simple_doc = OpenArtDibDoc(".\\art\\lscroll.bmp");
        if (g.simple_doc) {
            CSize size = g.simple_doc->GetDocSize();
            CRect dst(0, 0, size.cx, size.cy), src(0, 0, size.cx, size.cy);
            PaintDib(pDC->m_hDC, &dst, g.simple_doc->GetHDIB(), &src, g.palette);
        }
        LayoutPage(pDC, g.page);
        UpdateMoreMarker(pDC);
    }
    EndPaint(&ps);
}

void CRulesScroll::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    // While another window is active, the hook and the mouse cursor leave the scroll alone, so
    // keys meant for that window do not turn pages.
    if (nState == WA_INACTIVE) {
        g.paging = FALSE;
        return;
    }
    g.paging = TRUE;
    if (::GetUpdateRect(m_hWnd, nullptr, FALSE)) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CRulesScroll::OnMouseMove(UINT nFlags, CPoint point) {
    (void)nFlags;
    if (!g.paging) return;
    HCURSOR c = LoadCursor(nullptr, IDC_ARROW);
    // Deliberately empty: the button lies inside the bottom zone, and testing it first keeps the
    // plain arrow over it.
    if (g.button_rect.PtInRect(point)) {
    } else if (g.top_zone.PtInRect(point)) {
        c = cursor(g.page == 0 ? IDC_NOPAGE : IDC_PREVPAGE);
    } else if (g.bottom_zone.PtInRect(point)) {
        c = cursor(g.last ? IDC_NOPAGE : IDC_NEXTPAGE);
    }
    if (c) SetCursor(c);
}

void CRulesScroll::OnLButtonDown(UINT nFlags, CPoint point) {
    (void)nFlags;
    if (g.top_zone.PtInRect(point)) {
        if (g.page > 0) ShowPage(g.page - 1);
    } else if (g.bottom_zone.PtInRect(point)) {
        // When the current page is not the last, its layout has already recorded the next start,
        // so ShowPage accepts the number.
        if (!g.last) ShowPage(g.page + 1);
    }
}

BOOL CRulesScroll::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // TRUE stops the default handling, which would put the class cursor back at each movement and
    // undo the one OnMouseMove has chosen.
    if (pWnd && pWnd->GetSafeHwnd() == m_hWnd) return TRUE;
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CRulesScroll::OnWaveDone(WPARAM wParam, LPARAM lParam) {
    CSound::OnWaveDone(wParam, lParam);
    return 0;
}

LRESULT CRulesScroll::OnMciNotify(WPARAM wParam, LPARAM lParam) {
    CSound::OnMciNotify(wParam, LOWORD(lParam));
    return 0;
}

// Takes the scroll off the screen before the dialog ends. The pending paint is dropped first so
// the scroll is not drawn again over the restored background. In simple mode there may be no saved
// background, and nothing is painted back.
void CRulesScroll::Close(int nResult) {
    g.paging = FALSE;
    delete_and_null(g.button);
    ValidateRect(nullptr);
    if (g.background) {
        CDC* pDC = GetDC();
        DrawBitmapAt(pDC, g.palette, g.background, 0, 0);
        ReleaseDC(pDC);
    }
    EndDialog(nResult);
}

void CRulesScroll::OnOK() { Close(IDC_RULES_OK); }

void CRulesScroll::OnCancel() { Close(IDCANCEL); }

void CRulesScroll::OnDestroy() {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // The narration deletes itself when it ends: it is looked up by id, so
    // one that already ended is not deleted again.
    if (CSound* s = CSound::FindSound(g.narration_id)) delete s;
    g.narration_id = 0;
    delete_and_null(g.button);
    delete_and_null(g.font);
    if (g.file) {
        g.file->Close();
        delete_and_null(g.file);
    }
    // With a saved background Close has already put the old pixels back, so the parent's pending
    // repaint is dropped. This must come before free_bitmaps, which clears g.background.
    if (g.background && g.parent && g.parent->GetSafeHwnd() && ::GetUpdateRect(g.parent->m_hWnd, nullptr, FALSE))
        ::ValidateRect(g.parent->m_hWnd, nullptr);
    free_bitmaps();
    RemoveKeyboardHook();
    g.paging = FALSE;
    CDialog::OnDestroy();
}

// ---- the keyboard hook ------------------------------------------------------------------------

BOOL CRulesScroll::InstallKeyboardHook() {
    HINSTANCE game = g.game_instance ? g.game_instance : tkf_module_instance();
    HINSTANCE parent = g.parent_instance ? g.parent_instance : tkf_module_instance();
    // The export is looked up untyped; it has the hook procedure's type.
    HOOKPROC proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(game, "KeyboardHookProc")));
    // A module whose exports cannot be looked up (the program itself) uses
    // its own copy of the procedure.
    if (!proc) proc = &KEYBOARDHOOKPROC;
    // The hook is tied to the current task, so keys typed in other programs do not pass through
    // it.
    g.hook = SetWindowsHookEx(WH_KEYBOARD, proc, parent, GetCurrentTask());
    return g.hook != nullptr;
}

void CRulesScroll::RemoveKeyboardHook() {
    if (m_bHookInstalled && g.hook) UnhookWindowsHookEx(g.hook);
    g.hook = nullptr;
    m_bHookInstalled = FALSE;
}

LRESULT CRulesScroll::OnHookKey(int nCode, WPARAM wKey, LPARAM lData) {
    // The hook rules require a negative code to be passed on unhandled.
    if (nCode < 0) return CallNextHookEx(g.hook, nCode, wKey, lData);
    const WORD hi = HIWORD(lData);
    // In the high word, 0x8000 marks a key being released and 0x2000 one pressed with Alt held.
    // Both go on to the dialog, so one key press turns one page. Returning 0 passes a key on,
    // while returning 1 swallows it.
    if ((hi & 0x8000) || (hi & 0x2000) || !g.paging || !g.dialog) return 0;
    CRulesScroll* d = g.dialog;
    switch (wKey) {
        case VK_PRIOR:
        case VK_UP:
        case VK_NUMPAD8:
            if (g.page > 0) d->ShowPage(g.page - 1);
            // Swallowed on the first page too, so the arrow keys do not wander off to move the
            // focus in the dialog.
            return 1;
        case VK_NEXT:
        case VK_DOWN:
        case VK_NUMPAD2:
            if (!g.last) d->ShowPage(g.page + 1);
            return 1;
        case VK_END:
            // Goes page by page, because each start is known only after the page before it is laid
            // out. The guard ends the loop if ShowPage returns without moving on, as it does when
            // its bitmaps are absent.
            for (int guard = 0; !g.last && guard < RULES_MAX_PAGES; ++guard) d->ShowPage(g.page + 1);
            return 1;
        case VK_HOME:
            if (g.page != 0) d->ShowPage(0);
            return 1;
        default:
            return 0;
    }
}

// A hook needs a plain function, which can also be looked up by name among a module's exports; the
// work is done in the class.
LRESULT KEYBOARDHOOKPROC(int nCode, WPARAM wParam, LPARAM lParam) { return CRulesScroll::OnHookKey(nCode, wParam, lParam); }
