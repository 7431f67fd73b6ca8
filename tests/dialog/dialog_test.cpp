// The dialog manager and the standard controls through the classic API:
// templates, the keyboard interface, buttons, edits, scroll bars, the dialog
// item calls and MessageBox.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog/internal.h"
#include "user/internal.h"
#include "win16.h"

using namespace tkf::dialog;

namespace {

// ---- building templates in memory ------------------------------------------------------
struct Builder {
    std::vector<uint8_t> b;
    // Low byte first: 0x1234 is stored as 34 12. u32 builds on this and stores its low word first.
    void u16(uint16_t v) {
        b.push_back((uint8_t)v);
        b.push_back((uint8_t)(v >> 8));
    }
    void u32(uint32_t v) {
        u16((uint16_t)v);
        u16((uint16_t)(v >> 16));
    }
    // An empty string still takes one zero byte, so the fields after it keep their place.
    void str(const std::string& s) {
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
    }
    struct Item {
        int x, y, cx, cy;
        uint16_t id;
        uint32_t style;
        std::string cls, text;
    };
    // Packs the header, the three strings, the optional font and then the items one after another,
    // with no alignment padding. The item count is written before the items and comes from the
    // same vector, so the two agree.
    static std::vector<uint8_t> dialog(uint32_t style, int cx, int cy, const std::vector<Item>& items,
                                       const char* face = nullptr) {
        Builder t;
        // The flag announces that a point size and face name follow the caption. It has to be set
        // before the style is written; without it a reader would take the font for the first item.
        if (face) style |= DS_SETFONT;
        t.u32(style);
        t.u16(0);
        t.u16(0);
        t.u16((uint16_t)cx);
        t.u16((uint16_t)cy);
        t.u16((uint16_t)items.size());
        t.str("");
        t.str("");
        t.str("Caption");
        if (face) {
            t.u16(8);
            t.str(face);
        }
        for (const Item& it : items) {
            t.u16((uint16_t)it.x);
            t.u16((uint16_t)it.y);
            t.u16((uint16_t)it.cx);
            t.u16((uint16_t)it.cy);
            t.u16(it.id);
            // Items are made visible children here, so the rows in the tests list just the styles
            // that matter to them.
            t.u32(it.style | WS_CHILD | WS_VISIBLE);
            t.str(it.cls);
            t.str(it.text);
        }
        return t.b;
    }
};

TEST(DialogTemplate, ParsesAndRejectsEveryTruncation) {
    auto bytes = Builder::dialog(WS_POPUP, 100, 50,
                                 {{1, 2, 30, 12, 7, BS_PUSHBUTTON, "BUTTON", "&Go"},
                                  {5, 6, 40, 10, 8, ES_AUTOHSCROLL, "EDIT", ""}},
                                 "MS Sans Serif");
    auto t = parse_template(bytes);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->has_font);
    EXPECT_EQ(t->face, "MS Sans Serif");
    ASSERT_EQ(t->items.size(), 2u);
    EXPECT_EQ(t->items[0].id, 7);
    EXPECT_EQ(t->items[0].text, "&Go");
    EXPECT_EQ(t->items[1].cls, "EDIT");
    // The style is masked because the builder has added WS_CHILD and WS_VISIBLE to it.
    EXPECT_EQ(t->items[1].style & ES_AUTOHSCROLL, (uint32_t)ES_AUTOHSCROLL);
    // Any cut short of the whole template is refused, never read past.
    for (size_t n = 0; n < bytes.size(); n++)
        EXPECT_FALSE(parse_template(std::span<const uint8_t>(bytes.data(), n))) << n;
    // A numeric resource id and its "#" spelling both become plain decimal text, so either form
    // can find the same template; a name passes through unchanged.
    EXPECT_EQ(template_id_text(MAKEINTRESOURCE(453)), "453");
    EXPECT_EQ(template_id_text("#900"), "900");
    EXPECT_EQ(template_id_text("ABOUT"), "ABOUT");
}

// ---- a dialog procedure that records what it sees -------------------------------------------
std::vector<std::string> g_log;
// A test's own handler, called after the message has been logged. Its answer becomes the dialog
// procedure's answer; with no handler set that is FALSE, which leaves the message to the dialog
// manager.
std::function<BOOL(HWND, UINT, WPARAM, LPARAM)> g_proc;

BOOL test_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Commands use the 16-bit packing: the control id in wParam and the notification code in the
    // high word of lParam. A double click on control 32 is logged as "cmd 32 5".
    if (m == WM_COMMAND) g_log.push_back("cmd " + std::to_string(LOWORD(w)) + " " + std::to_string(HIWORD(l)));
    if (m == WM_HSCROLL)
        g_log.push_back("hscroll " + std::to_string(w) + " " + std::to_string(LOWORD(l)) +
                        (HIWORD(l) ? " ctl" : " none"));
    if (g_proc) return g_proc(h, m, w, l);
    return FALSE;
}

class DialogTest : public ::testing::Test {
protected:
    HWND dlg = nullptr;
    // The template is a member so that its memory lives on after open returns.
    std::vector<uint8_t> bytes;
    void SetUp() override {
        tkf::user::init();
        tkf::user::set_safety_stop_ms(120000);
        g_log.clear();
        g_proc = nullptr;
    }
    void TearDown() override {
        // The window may already be gone by the end of a test, so the handle is checked before it
        // is destroyed.
        if (dlg && IsWindow(dlg)) DestroyWindow(dlg);
        g_proc = nullptr;
        tkf::user::reset_queue_for_tests();
        ReleaseCapture();
    }
    // A modeless dialog, shown and active.
    HWND open(const std::vector<Builder::Item>& items, uint32_t style = WS_POPUP | WS_VISIBLE) {
        // The check below is EXPECT and not ASSERT because gtest's fatal assertions can be used
        // only in functions that return void.
        bytes = Builder::dialog(style, 200, 100, items);
        dlg = CreateDialogIndirect(nullptr, bytes.data(), nullptr, test_proc);
        EXPECT_TRUE(dlg);
        return dlg;
    }
    // Hands a key (down, char, up) through the dialog's keyboard interface.
    // The script strikes the key; the dialog's keyboard interface sees it.
    void key(const std::string& name) {
        tkf::user::script_feed("key " + name + "\n");
        MSG q;
        // Both conditions are needed: the script may still have input to deliver while the queue
        // is empty, and the last stroke may leave messages behind after the script has run out.
        // PM_NOREMOVE looks without taking the message.
        while (tkf::user::script_pending() || PeekMessage(&q, nullptr, 0, 0, PM_NOREMOVE)) {
            if (PeekMessage(&q, nullptr, 0, 0, PM_REMOVE)) {
                // A message that IsDialogMessage has handled must not be dispatched as well, or it
                // would be processed twice.
                if (!IsDialogMessage(dlg, &q)) DispatchMessage(&q);
            } else {
                // The queue is empty but the script is not finished, so this sleeps until
                // something arrives instead of spinning.
                WaitMessage();
            }
        }
    }
    HWND item(int id) { return GetDlgItem(dlg, id); }
};

TEST_F(DialogTest, TabArrowsEnterEscapeAndMnemonics) {
    // The order of the rows is the tab order. WS_GROUP on 11 and again on 14 bounds the radio
    // group to 11, 12 and 13, and of these 11 alone is a tab stop.
    open({
        {5, 5, 40, 12, 10, ES_AUTOHSCROLL | WS_TABSTOP, "EDIT", ""},
        {5, 20, 40, 12, 11, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, "BUTTON", "&One"},
        {5, 35, 40, 12, 12, BS_AUTORADIOBUTTON, "BUTTON", "&Two"},
        {5, 50, 40, 12, 13, BS_AUTORADIOBUTTON, "BUTTON", "Th&ree"},
        {60, 5, 40, 12, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED | WS_GROUP, "BUTTON", "Off"},
        {60, 20, 40, 12, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, "BUTTON", "OK"},
        {60, 35, 40, 12, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, "BUTTON", "Cancel"},
    });
    // The first tab stop has the focus.
    EXPECT_EQ(GetFocus(), item(10));
    key("Tab");
    EXPECT_EQ(GetFocus(), item(11));
    key("Tab");  // skips the disabled button
    EXPECT_EQ(GetFocus(), item(IDOK));
    key("Tab");
    key("Tab");  // wraps round to the edit
    EXPECT_EQ(GetFocus(), item(10));
    SetFocus(item(11));
    key("Down");  // arrows move in the group and check radio buttons
    EXPECT_EQ(GetFocus(), item(12));
    EXPECT_EQ(IsDlgButtonChecked(dlg, 12), 1u);
    // From 12 the first press goes to 13 and the second comes back to 11, without stepping on to
    // 14 in the next group.
    key("Down");
    key("Down");  // wraps inside the group
    EXPECT_EQ(GetFocus(), item(11));
    EXPECT_EQ(IsDlgButtonChecked(dlg, 11), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 13), 0u);

    g_log.clear();
    key("Enter");  // the default button
    key("Escape");
    SendMessage(dlg, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(LOWORD(SendMessage(dlg, DM_GETDEFID, 0, 0)), IDCANCEL);
    // The low four bits of the style hold the button type. Changing the default id has to move the
    // default look from one button to the other.
    EXPECT_EQ(GetWindowLong(item(IDOK), GWL_STYLE) & 0xF, BS_PUSHBUTTON);
    EXPECT_EQ(GetWindowLong(item(IDCANCEL), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
    // With the focus in an edit, Enter has no focused push button to press and falls back on the
    // stored default id.
    SetFocus(item(10));
    key("Enter");
    SendMessage(dlg, DM_SETDEFID, 14, 0);
    key("Enter");  // a disabled default does nothing
    // (the edit tells its parent when it gets the focus)
    std::vector<std::string> want = {"cmd 1 0", "cmd 2 0", "cmd 10 " + std::to_string(EN_SETFOCUS), "cmd 2 0"};
    // Traced in order: Enter presses IDOK (1), Escape sends IDCANCEL (2), the edit reports its
    // focus, Enter presses the new default 2, and the last Enter adds nothing because 14 is
    // disabled.
    EXPECT_EQ(g_log, want);

    g_log.clear();
    key("R");  // the focus is an edit: a plain letter is typed...
    // The edit may report the typed letter, but a command from any other control would mean that
    // it was taken as a mnemonic.
    EXPECT_TRUE(g_log.empty() || g_log[0].rfind("cmd 10", 0) == 0);
    key("Alt+R");  // ...Alt+letter is a mnemonic
    EXPECT_EQ(GetFocus(), item(13));
    EXPECT_EQ(IsDlgButtonChecked(dlg, 13), 1u);
}

TEST_F(DialogTest, GroupWalkReturnsToItsStartEvenWhenDisabled) {
    open({
        {5, 5, 40, 12, 21, BS_AUTORADIOBUTTON | WS_GROUP, "BUTTON", "a"},
        {5, 20, 40, 12, 22, BS_AUTORADIOBUTTON | WS_DISABLED, "BUTTON", "b"},
        {5, 35, 40, 12, 23, BS_AUTORADIOBUTTON, "BUTTON", "c"},
        {5, 50, 40, 12, 24, BS_AUTORADIOBUTTON | WS_GROUP, "BUTTON", "d"},
    });
    // Walking backwards from each button of the first group comes back to it,
    // a disabled one included (a walk that never ended would hang its caller).
    for (int id : {21, 22, 23}) {
        HWND start = item(id);
        std::vector<int> seen;
        // The limit of 10 turns a walk that never gets back to its start into a failed check
        // instead of a hang.
        for (HWND h = GetNextDlgGroupItem(dlg, start, TRUE); h != start && seen.size() < 10;
             h = GetNextDlgGroupItem(dlg, h, TRUE))
            seen.push_back(GetDlgCtrlID(h));
        EXPECT_LT(seen.size(), 10u) << id;
        for (int s : seen) EXPECT_NE(s, 24);
        // Two is the number of other buttons in the group. Starting from 21 the walk passes 23 and
        // 22, so the disabled 22 is visited and not skipped.
        EXPECT_EQ(seen.size(), 2u) << id;
    }
    // The first two ids give the range to clear and the last the button to check.
    CheckRadioButton(dlg, 21, 23, 23);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 21), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 23), 1u);
}

TEST_F(DialogTest, ButtonsClickToggleAndReportState) {
    open({
        // A group box in front of the controls it frames lets their clicks through.
        {2, 2, 120, 60, 30, BS_GROUPBOX, "BUTTON", "Group"},
        {5, 5, 60, 12, 31, BS_AUTOCHECKBOX | WS_TABSTOP, "BUTTON", "Check"},
        {5, 20, 60, 12, 32, BS_OWNERDRAW | WS_TABSTOP, "BUTTON", "Owner"},
        {5, 35, 60, 12, 33, BS_CHECKBOX, "BUTTON", "Manual"},
    });
    std::vector<UINT> draws;
    g_proc = [&](HWND, UINT m, WPARAM, LPARAM l) -> BOOL {
        if (m == WM_DRAWITEM) {
            auto* d = (DRAWITEMSTRUCT*)l;
            // State and action are packed into one number, state in the low word and action in the
            // high word, and taken apart again below.
            draws.push_back(d->itemState | (d->itemAction << 16));
            return TRUE;
        }
        return FALSE;
    };
    // Aims at the middle of the control in screen coordinates and pumps messages until script and
    // queue are both empty, so the effects are complete when it returns. The wait sets a click
    // apart from the one before, so two calls in a row do not join into a double click.
    auto click = [&](int id, bool dbl = false) {
        RECT r;
        GetWindowRect(item(id), &r);
        std::string c = std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
        tkf::user::script_feed("wait 1000\n" + std::string(dbl ? "dblclick " : "click ") + c + "\n");
        MSG m;
        while (tkf::user::script_pending() || PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) {
            if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
                if (!IsDialogMessage(dlg, &m)) DispatchMessage(&m);
            } else {
                WaitMessage();
            }
        }
    };
    click(31);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 31), 1u);
    click(31);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 31), 0u);
    click(33);  // a plain check box only tells its parent
    EXPECT_EQ(IsDlgButtonChecked(dlg, 33), 0u);
    CheckDlgButton(dlg, 33, 1);
    // The low two bits of the state are the check mark. BM_SETSTATE below changes the pushed look,
    // which is reported in a separate bit.
    EXPECT_EQ(SendDlgItemMessage(dlg, 33, BM_GETSTATE, 0, 0) & 3, BST_CHECKED);
    SendDlgItemMessage(dlg, 33, BM_SETSTATE, TRUE, 0);
    EXPECT_TRUE(SendDlgItemMessage(dlg, 33, BM_GETSTATE, 0, 0) & BST_PUSHED);

    // Painting and the earlier clicks have already filled both records, so they are emptied to
    // leave just what button 32 causes.
    draws.clear();
    g_log.clear();
    click(32);
    bool selected = false;
    // A redraw counts only if the selection change is its cause and the button is selected at that
    // moment; a full repaint does not satisfy this.
    for (UINT d : draws) selected |= (d & ODS_SELECTED) && ((d >> 16) & ODA_SELECT);
    EXPECT_TRUE(selected);
    click(32, true);  // a double click of an owner-drawn button is its own notification
    // The first entry is the single click. The other two belong to the double click: its first
    // press is reported as an ordinary click, code 0, and its second as code 5.
    std::vector<std::string> want = {"cmd 32 0", "cmd 32 0", "cmd 32 5"};
    EXPECT_EQ(g_log, want);
}

TEST_F(DialogTest, EditTypingLimitsAndSelection) {
    open({{5, 5, 100, 12, 41, ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP, "EDIT", "ab"}});
    HWND e = item(41);
    char buf[64];
    GetWindowText(e, buf, sizeof buf);
    EXPECT_STREQ(buf, "AB");  // upper case from the start
    SendMessage(e, EM_LIMITTEXT, 4, 0);
    // The selection is packed with its start in the low word and its end in the high word. Equal
    // values select nothing and put the caret at 2, after "AB".
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(2, 2));
    g_log.clear();
    key("C");
    key("D");
    key("E");  // over the limit: refused
    GetDlgItemText(dlg, 41, buf, sizeof buf);
    EXPECT_STREQ(buf, "ABCD");
    int changes = 0, maxed = 0;
    for (auto& s : g_log) {
        changes += s == "cmd 41 " + std::to_string(EN_CHANGE);
        maxed += s == "cmd 41 " + std::to_string(EN_MAXTEXT);
    }
    // C and D fill the text up to the limit of 4 with one change each. The refused E reports
    // EN_MAXTEXT and no change.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(maxed, 1);
    // The end is exclusive, so 1 to 3 selects "BC", and one Backspace removes both letters and
    // leaves "AD".
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(1, 3));
    EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), MAKELRESULT(1, 3));
    key("Backspace");
    GetDlgItemText(dlg, 41, buf, sizeof buf);
    EXPECT_STREQ(buf, "AD");
    key("Home");
    key("Delete");
    GetDlgItemText(dlg, 41, buf, sizeof buf);
    EXPECT_STREQ(buf, "D");
    // A short buffer gets a terminated prefix.
    SetDlgItemText(dlg, 41, "xyz");
    // The size of 3 includes the terminator, so two characters fit and 2 is returned. The text set
    // from outside has been put in upper case as well.
    EXPECT_EQ(GetDlgItemText(dlg, 41, buf, 3), 2);
    EXPECT_STREQ(buf, "XY");
}

TEST_F(DialogTest, DialogItemNumbers) {
    open({{5, 5, 100, 12, 51, 0, "EDIT", ""}});
    // The number cases test both edges: 4294967295 is the largest unsigned value and one more
    // fails, while 2147483648 is one above the signed maximum. A minus sign needs the signed flag,
    // and a trailing letter refuses the whole text.
    struct Case {
        const char* text;
        BOOL is_signed;
        UINT value;
        BOOL ok;
    } cases[] = {
        {"42", FALSE, 42, TRUE},   {"  -7", TRUE, (UINT)-7, TRUE}, {"-7", FALSE, 0, FALSE},
        {"12x", TRUE, 0, FALSE},   {"", TRUE, 0, FALSE},           {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE}, {"2147483648", TRUE, 0, FALSE},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dlg, 51, c.text);
        // Starts as 2, neither TRUE nor FALSE, so a call that never wrote the flag would fail the
        // check.
        BOOL ok = 2;
        EXPECT_EQ(GetDlgItemInt(dlg, 51, &ok, c.is_signed), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    // The value travels as the unsigned 4294967281; the signed flag is what makes it appear as
    // -15.
    SetDlgItemInt(dlg, 51, (UINT)-15, TRUE);
    char buf[16];
    GetDlgItemText(dlg, 51, buf, sizeof buf);
    EXPECT_STREQ(buf, "-15");
    EXPECT_EQ(GetDlgItemInt(dlg, 99, nullptr, TRUE), 0u);  // no such item
}

TEST_F(DialogTest, ScrollBarNotifiesWithClassicPacking) {
    open({});
    // For a child window the menu argument carries the control id, here 105. The requested height
    // of 40 is more than the bar should end up with.
    HWND sb = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ | SBS_BOTTOMALIGN, 10, 10, 150, 40, dlg,
                           (HMENU)105, nullptr, nullptr);
    ASSERT_TRUE(sb);
    RECT r;
    GetClientRect(sb, &r);
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYHSCROLL));  // aligned bars take the standard height
    SetScrollRange(sb, SB_CTL, 1, 10, FALSE);
    // The old position is 1 and not 0 because setting the range 1 to 10 has already pulled the
    // position up to the minimum.
    EXPECT_EQ(SetScrollPos(sb, SB_CTL, 20, TRUE), 1);  // answers the old position
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), 10);           // clamped to the range
    int lo = 0, hi = 0;
    GetScrollRange(sb, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 10);

    RECT w;
    GetWindowRect(sb, &w);
    int y = (w.top + w.bottom) / 2;
    // Three pixels in from the left edge lies on the left arrow, so the click scrolls by one line.
    tkf::user::script_feed("wait 10\nclick " + std::to_string(w.left + 3) + " " + std::to_string(y) + "\n");
    MSG m;
    while (tkf::user::script_pending() || PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) {
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
        else WaitMessage();
    }
    // At least two entries are needed, the line step and the closing SB_ENDSCROLL; asserting it
    // also keeps front and back valid.
    ASSERT_GE(g_log.size(), 2u);
    EXPECT_EQ(g_log.front(), "hscroll " + std::to_string(SB_LINELEFT) + " 0 ctl");
    EXPECT_EQ(g_log.back(), "hscroll " + std::to_string(SB_ENDSCROLL) + " 0 ctl");

    // The window's own bars keep their numbers too.
    SetScrollRange(dlg, SB_VERT, 0, 50, FALSE);
    // The two bars of a window hold separate positions: setting the vertical one to 30 leaves the
    // horizontal one at 0.
    SetScrollPos(dlg, SB_VERT, 30, FALSE);
    EXPECT_EQ(GetScrollPos(dlg, SB_VERT), 30);
    EXPECT_EQ(GetScrollPos(dlg, SB_HORZ), 0);
}

TEST_F(DialogTest, MessageBoxAnswersAndTraces) {
    // No input due: headless, the default button answers.
    EXPECT_EQ(MessageBox(nullptr, "Saved.", "Game", MB_OK | MB_ICONINFORMATION), IDOK);
    // The second of the Yes and No buttons is No, so the default answer follows the flag and is
    // not simply the first button.
    EXPECT_EQ(MessageBox(nullptr, "Quit?", "Game", MB_YESNO | MB_DEFBUTTON2), IDNO);
    // The key has to be queued beforehand, because MessageBox does not return until it has an
    // answer.
    tkf::user::script_feed("key Y\n");
    EXPECT_EQ(MessageBox(nullptr, "Quit?", "Game", MB_YESNO | MB_ICONQUESTION), IDYES);
    // Escape does nothing where there is no Cancel button; the next key does.
    tkf::user::script_feed("key Escape\nkey I\n");
    EXPECT_EQ(MessageBox(nullptr, "Retry?", "Game", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2), IDIGNORE);
}

}  // namespace
