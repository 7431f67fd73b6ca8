// CDialog: modal runs from the module's templates, data exchange, the
// keyboard interface, owner-drawn buttons in a dialog, the modal loop's
// effect on other windows, and the framework's message boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib.h"
#include "classlib_test_util.h"

namespace {

constexpr int IDD_DATA = 100, IDD_FAILS = 101, IDD_OWNER = 102;
constexpr int IDC_NUMBER = 201, IDC_FLAG = 202, IDC_NAME = 203, IDC_PICTURE = 204;

class CHost : public CFrameWnd {
public:
    int ticks = 0;
    int posted = 0;
    std::vector<UINT> activations;
    afx_msg void OnTimer(UINT) { ticks++; }
    afx_msg void OnActivate(UINT state, CWnd*, BOOL) {
        activations.push_back(state);
        Default();
    }
    afx_msg LRESULT OnPosted(WPARAM, LPARAM) {
        posted++;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHost, CFrameWnd)
    ON_WM_TIMER()
    ON_WM_ACTIVATE()
    ON_MESSAGE(WM_USER + 1, OnPosted)
END_MESSAGE_MAP()

class CDataDlg : public CDialog {
public:
    explicit CDataDlg(CWnd* parent) : CDialog(IDD_DATA, parent) {}
    int number = 42;
    int flag = 1;
    CString name = "abc";
    bool visible_at_init = true;
    bool owner_enabled_later = true;
    BOOL OnInitDialog() override {
        visible_at_init = IsWindowVisible() != 0;
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_NUMBER, number);
        DDX_Check(dx, IDC_FLAG, flag);
        DDX_Text(dx, IDC_NAME, name);
    }
};

class DialogClassTest : public ClasslibTest {
protected:
    CHost* host = nullptr;
    void SetUp() override {
        ClasslibTest::SetUp();
        host = new CHost;
        ASSERT_TRUE(host->Create(nullptr, "Host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
        host->SetActiveWindow();
    }
    void TearDown() override {
        if (host && IsWindow(host->m_hWnd)) host->DestroyWindow();
        ClasslibTest::TearDown();
    }
};

TEST_F(DialogClassTest, DataExchangeAndKeyboard) {
    CDataDlg dlg(host);
    host->activations.clear();
    // The first edit has the focus with its text selected: typing replaces it.
    tkf::user::script_feed("type 7\nkey Tab\ntype xyz\nkey Alt+F\nkey Enter\n");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.visible_at_init);  // initialised before it appears
    EXPECT_EQ(dlg.number, 7);
    EXPECT_STREQ(dlg.name, "xyz");
    EXPECT_EQ(dlg.flag, 0);  // the mnemonic toggled the check box
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // The owner is usable and active again.
    EXPECT_TRUE(host->IsWindowEnabled());
    EXPECT_EQ(::GetActiveWindow(), host->m_hWnd);
    EXPECT_EQ(::GetFocus(), host->m_hWnd);
    // The owner lost the activation to the dialog and got it back once.
    std::vector<UINT> want = {WA_INACTIVE, WA_ACTIVE};
    EXPECT_EQ(host->activations, want);
}

TEST_F(DialogClassTest, EscapeCancelsWithoutSaving) {
    CDataDlg dlg(host);
    tkf::user::script_feed("type 99\nkey Escape\n");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.number, 42);
}

class CFailingDlg : public CDialog {
public:
    CFailingDlg() : CDialog(IDD_FAILS) {}
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFailingDlg, CDialog)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(DialogClassTest, MissingTemplateOrFailedCreationGivesMinusOne) {
    CDialog missing(999, host);
    EXPECT_EQ(missing.DoModal(), -1);
    CFailingDlg failing;
    EXPECT_EQ(failing.DoModal(), -1);
    EXPECT_EQ(failing.m_hWnd, nullptr);
}

// A dialog that checks, from inside its own loop, that its owner is disabled.
class CWatchDlg : public CDataDlg {
public:
    using CDataDlg::CDataDlg;
    CHost* h = nullptr;
    bool owner_disabled = false;
    afx_msg void OnTimer(UINT) {
        owner_disabled = !h->IsWindowEnabled();
        KillTimer(2);
    }
    BOOL OnInitDialog() override {
        SetTimer(2, 10, nullptr);
        return CDataDlg::OnInitDialog();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CWatchDlg, CDataDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(DialogClassTest, ModalLoopKeepsOtherWindowsRunning) {
    host->SetTimer(1, 50, nullptr);
    host->PostMessage(WM_USER + 1);
    CWatchDlg dlg(host);
    dlg.h = host;
    tkf::user::script_feed("wait 500\nkey Escape\n");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    host->KillTimer(1);
    EXPECT_GE(host->ticks, 5);
    EXPECT_EQ(host->posted, 1);
    EXPECT_TRUE(dlg.owner_disabled);
}

// A close posted to the owner while its dialog runs: the dialog ends, and the
// owner closes only once the dialog's loop is gone.
class CClosingDlg : public CDataDlg {
public:
    using CDataDlg::CDataDlg;
    bool host_alive_after_close = false;
    BOOL OnInitDialog() override {
        m_pParentWnd->PostMessage(WM_CLOSE);
        return CDataDlg::OnInitDialog();
    }
};

TEST_F(DialogClassTest, CloseOfTheOwnerWaitsForTheDialogToEnd) {
    HWND h = host->m_hWnd;
    CClosingDlg dlg(host);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(::IsWindow(h));  // still there when DoModal returns
    pump_script();
    EXPECT_FALSE(::IsWindow(h));  // and closed by the outer loop
    host = nullptr;               // (the frame deleted itself)
}

TEST_F(DialogClassTest, DialogColoursOfTheModule) {
    CWinApp* app = AfxGetApp();
    app->SetDialogBkColor();
    struct CColourDlg : CDialog {
        explicit CColourDlg(CWnd* p) : CDialog(IDD_FAILS, p) {}
        HBRUSH got = nullptr;
        COLORREF text = 1;
        BOOL OnInitDialog() override {
            CClientDC dc(this);
            got = (HBRUSH)SendMessage(WM_CTLCOLOR, (WPARAM)(uintptr_t)tkf_handle_value(dc.m_hDC),
                                      MAKELPARAM(tkf_handle_value(m_hWnd), CTLCOLOR_DLG));
            text = dc.GetTextColor();
            EndDialog(IDOK);
            return TRUE;
        }
    } dlg(host);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.got, app->m_hDlgBkBrush);
    EXPECT_EQ(dlg.text, RGB(0, 0, 0));
    EXPECT_EQ(app->m_crDlgBk, RGB(192, 192, 192));
    ::DeleteObject(app->m_hDlgBkBrush);
    app->m_hDlgBkBrush = nullptr;
}

// An owner-drawn button bound to a template's control.
class CPicButton : public CButton {
public:
    int draws = 0;
    void DrawItem(LPDRAWITEMSTRUCT d) override {
        draws++;
        CBrush b(RGB(0, 0, 255));
        CDC::FromHandle(d->hDC)->FillRect(&d->rcItem, &b);
    }
};

class COwnerDlg : public CDialog {
public:
    explicit COwnerDlg(CWnd* parent) : CDialog(IDD_OWNER, parent) {}
    CPicButton pic;
    const char* action = "click";  // how the script ends the dialog
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        pic.SubclassDlgItem(IDC_PICTURE, this);
        CRect r;
        pic.GetWindowRect(&r);
        CPoint c = r.CenterPoint();
        std::string line = std::string(action) == "click"
                               ? "wait 50\nclick " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n"
                               : std::string("wait 50\n") + action + "\n";
        tkf::user::script_feed(line);
        return TRUE;
    }
    afx_msg void OnPicture() { EndDialog(IDC_PICTURE); }
    afx_msg void OnQuit() { EndDialog(300); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COwnerDlg, CDialog)
    ON_BN_CLICKED(IDC_PICTURE, OnPicture)
    ON_BN_CLICKED(300, OnQuit)
END_MESSAGE_MAP()

TEST_F(DialogClassTest, OwnerDrawnButtonInATemplate) {
    COwnerDlg dlg(host);
    EXPECT_EQ(dlg.DoModal(), IDC_PICTURE);
    EXPECT_GT(dlg.pic.draws, 0);

    COwnerDlg again(host);
    again.action = "key Q";  // the mnemonic of "&Quit"
    EXPECT_EQ(again.DoModal(), 300);
}

TEST_F(DialogClassTest, FrameworkMessageBoxes) {
    // Headless with no input due, a box answers with its default at once,
    // even while later lines wait their turn.
    EXPECT_EQ(AfxMessageBox("Nothing to say"), IDOK);
    tkf::user::script_feed("wait 500\nkey Escape\n");
    EXPECT_EQ(AfxMessageBox("Go on?", MB_OKCANCEL), IDOK);
    pump_script();  // (the Escape goes elsewhere)
    // Lines due when it waits answer it.
    tkf::user::script_feed("key Escape\n");
    EXPECT_EQ(AfxMessageBox("Go on?", MB_OKCANCEL), IDCANCEL);
    tkf::user::script_feed("key N\n");
    EXPECT_EQ(AfxMessageBox("Again?", MB_YESNO), IDNO);
    tkf::user::script_feed("key Tab\nkey Enter\n");
    EXPECT_EQ(AfxMessageBox("Again?", MB_YESNO | MB_DEFBUTTON2), IDYES);
}

}  // namespace
