// A small class-library program for the end-to-end test: a window that runs
// a modal dialog with an owner-drawn button, and closes when it ends.
#include "classlib.h"

namespace {

// The application shows a blue frame and posts it a message; when the message loop delivers that,
// the frame runs the modal dialog and then posts its own close. Each button ends the dialog with
// its own control id, so the result tells which one was pressed.
constexpr int IDD_DEMO = 300, IDC_PIC = 204, IDC_OTHER = 205;

class CPicButton : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT d) override {
        CDC* dc = CDC::FromHandle(d->hDC);
        CBrush red(RGB(255, 0, 0)), yellow(RGB(255, 255, 0));
        // Red at rest and yellow while held down, so a screenshot tells the two states apart.
        dc->FillRect(&d->rcItem, (d->itemState & ODS_SELECTED) ? &yellow : &red);
    }
};

class CDemoDialog : public CDialog {
public:
    explicit CDemoDialog(CWnd* parent) : CDialog(IDD_DEMO, parent) {}
    CPicButton pic;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // A fixed place, so the script's clicks and the screenshot know it.
        MoveWindow(100, 100, 200, 100, FALSE);
        ::MoveWindow(::GetDlgItem(m_hWnd, IDC_PIC), 20, 20, 80, 40, FALSE);
        ::MoveWindow(::GetDlgItem(m_hWnd, IDC_OTHER), 120, 20, 60, 28, FALSE);
        // Attaches pic to the control already created from the dialog template, so its draw
        // requests reach CPicButton::DrawItem.
        pic.SubclassDlgItem(IDC_PIC, this);
        return TRUE;
    }
    afx_msg void OnPic() { EndDialog(IDC_PIC); }
    afx_msg void OnOther() { EndDialog(IDC_OTHER); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDemoDialog, CDialog)
    ON_BN_CLICKED(IDC_PIC, OnPic)
    ON_BN_CLICKED(IDC_OTHER, OnOther)
END_MESSAGE_MAP()

class CMainFrame : public CFrameWnd {
public:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        CBrush blue(RGB(0, 0, 128));
        dc.FillRect(&r, &blue);
    }
    // Reports the erase as done, because OnPaint fills the whole client rectangle anyway.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg LRESULT OnRun(WPARAM, LPARAM) {
        CDemoDialog dlg(this);
        dlg.DoModal();
        // Posted rather than sent, so the frame closes only after this handler has returned.
        PostMessage(WM_CLOSE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_USER, OnRun)
END_MESSAGE_MAP()

class CDemoApp : public CWinApp {
public:
    CDemoApp() : CWinApp("Dialog Demo") {}
    BOOL InitInstance() override {
        auto* f = new CMainFrame;
        if (!f->Create(nullptr, "Dialog Demo", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480))) return FALSE;
        m_pMainWnd = f;
        f->UpdateWindow();
        // Posted, so the modal dialog starts from the running message loop, after InitInstance has
        // returned.
        f->PostMessage(WM_USER);
        return TRUE;
    }
};

CDemoApp theApp;

}  // namespace
