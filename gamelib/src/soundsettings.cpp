// The audio settings dialog.
#include "gamelib/soundsettings.h"

#include <cstdio>

#include "gamelib/gamelib_res.h"
#include "gamelib/sound.h"

namespace {
// With no path in the name, the Windows profile calls look for this file in the Windows directory,
// not in the program's own folder.
constexpr char kIni[] = "TOSKFENK.INI";
constexpr char kMeta[] = "Meta";
}  // namespace

// These two are static, so one pair serves the whole class. That is why OnInitDialog deletes what
// they hold before it makes new ones.
CColorButton* CSoundSettingsDialog::m_pOKButton = nullptr;
CColorButton* CSoundSettingsDialog::m_pCancelButton = nullptr;

BEGIN_MESSAGE_MAP(CSoundSettingsDialog, CArtDialog)
ON_WM_HSCROLL()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CSoundSettingsDialog::CSoundSettingsDialog(CWnd* pParent, CPalette* pPalette)
    : CArtDialog(pParent, pPalette, IDD_SOUNDSETTINGS, ".\\ART\\SSCROLL.BMP", -1, -1, TRUE) {
    // The dialog runs inside its own constructor: creating the object shows it, and control
    // returns to the creator only after OnClose has ended it.
    DoModal();
}

CSoundSettingsDialog::~CSoundSettingsDialog() { FreeControls(); }

void CSoundSettingsDialog::DoDataExchange(CDataExchange* pDX) { CArtDialog::DoDataExchange(pDX); }

// Runs twice in a normal life, from OnClose and again from the destructor. Each pointer is set to
// null after its delete, so the second run deletes nothing.
void CSoundSettingsDialog::FreeControls() {
    delete m_pOKButton;
    delete m_pCancelButton;
    m_pOKButton = m_pCancelButton = nullptr;
    delete m_pVolumeText;
    m_pVolumeText = nullptr;
    delete m_pScrollBar;
    m_pScrollBar = nullptr;
    delete m_pMusicButton;
    delete m_pEffectsButton;
    m_pMusicButton = m_pEffectsButton = nullptr;
}

BOOL CSoundSettingsDialog::OnInitDialog() {
    CArtDialog::OnInitDialog();
    CDC* pDC = GetDC();
    CRect textRect(54, 85, 168, 98);
    m_pVolumeText = new CText(pDC, m_pPalette, &textRect, JUSTIFY_LEFT);
    ReleaseDC(pDC);

    m_pScrollBar = new CScrollBar;
    m_pScrollBar->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ | SBS_BOTTOMALIGN, CRect(54, 100, 168, 118), this,
                         IDC_VOLUME);
    // The range has to be set before UpdateControls places the thumb, since Windows limits a
    // position to the current range.
    m_pScrollBar->SetScrollRange(1, 10, FALSE);

    delete m_pOKButton;
    delete m_pCancelButton;
    m_pOKButton = new CColorButton;
    m_pOKButton->SetPalette(m_pPalette);
    m_pOKButton->SetControl(IDOK, this);
    m_pCancelButton = new CColorButton;
    m_pCancelButton->SetPalette(m_pPalette);
    m_pCancelButton->SetControl(IDCANCEL, this);
    m_pMusicButton = new CCheckButton;
    m_pMusicButton->SetPalette(m_pPalette);
    m_pMusicButton->SetControl(IDC_MUSIC, this);
    m_pEffectsButton = new CCheckButton;
    m_pEffectsButton->SetPalette(m_pPalette);
    m_pEffectsButton->SetControl(IDC_SOUNDEFFECTS, this);
    if (!CSound::MidiAvailable()) m_pMusicButton->EnableWindow(FALSE);
    if (!CSound::WaveAvailable()) m_pEffectsButton->EnableWindow(FALSE);

    // Loading comes before UpdateControls, which copies the members into the controls. The volume
    // flags are read last, after LoadIniSettings has called SetVolume.
    LoadIniSettings();
    UpdateControls();
    if (!CSound::m_bWaveVolumeSet && !CSound::m_bMidiVolumeSet) m_pScrollBar->EnableWindow(FALSE);
    return TRUE;
}

void CSoundSettingsDialog::LoadIniSettings() {
    m_bMusicOn = (int)GetPrivateProfileInt(kMeta, "Music", 1, kIni);
    m_bEffectsOn = (int)GetPrivateProfileInt(kMeta, "SoundEffects", 1, kIni);
    int midi = (int)GetPrivateProfileInt(kMeta, "MidiVolume", 7, kIni);
    int wave = (int)GetPrivateProfileInt(kMeta, "WaveVolume", 7, kIni);
    // One slider stands for both volumes, so the louder one wins: 3 and 8 give 8. A result outside
    // 1 to 10 falls back to 7, so 0 and 0 give 7, and so do 12 and 4.
    m_nVolume = midi > wave ? midi : wave;
    if (m_nVolume <= 0 || m_nVolume > 10) m_nVolume = 7;
    CSound::SetVolume(m_nVolume, m_nVolume);
}

void CSoundSettingsDialog::SaveIniSettings() {
    char text[16];
    WritePrivateProfileString(kMeta, "Music", m_bMusicOn ? "1" : "0", kIni);
    WritePrivateProfileString(kMeta, "SoundEffects", m_bEffectsOn ? "1" : "0", kIni);
    std::snprintf(text, sizeof text, "%d", m_nVolume);
    WritePrivateProfileString(kMeta, "WaveVolume", text, kIni);
    WritePrivateProfileString(kMeta, "MidiVolume", text, kIni);
    // Sound output gets the new level here. Moving the slider changes only m_nVolume, so after
    // Cancel the level set by LoadIniSettings still applies.
    CSound::SetVolume(m_nVolume, m_nVolume);
}

void CSoundSettingsDialog::UpdateControls() {
    if (m_pScrollBar) m_pScrollBar->SetScrollPos(m_nVolume, TRUE);
    if (m_pMusicButton) m_pMusicButton->SendMessage(BM_SETCHECK, m_bMusicOn ? 1 : 0, 0);
    if (m_pEffectsButton) m_pEffectsButton->SendMessage(BM_SETCHECK, m_bEffectsOn ? 1 : 0, 0);
}

void CSoundSettingsDialog::UpdateVolumeText() {
    if (!m_pVolumeText) return;
    char text[40];
    if (CSound::m_bWaveVolumeSet || CSound::m_bMidiVolumeSet)
        std::snprintf(text, sizeof text, "Volume: %d", m_nVolume);
    else
        std::snprintf(text, sizeof text, "Volume control not available");
    // The context is borrowed from the window for this one call, so it must be released on the way
    // out.
    CDC* pDC = GetDC();
    m_pVolumeText->DisplayText(pDC, text, 13, 400, PALETTERGB(0, 0, 0));
    ReleaseDC(pDC);
}

// OK and Cancel (buttons, Enter, Esc) end through OnClose, so the controls
// are always freed and the saved pixels put back; the class library's own
// ending would skip both.
BOOL CSoundSettingsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(lParam);
    switch (id) {
        case IDC_MUSIC:
            if (code == BN_CLICKED) {
                m_bMusicOn = !m_bMusicOn;
                UpdateControls();
            }
            break;
        case IDC_SOUNDEFFECTS:
            if (code == BN_CLICKED) {
                m_bEffectsOn = !m_bEffectsOn;
                UpdateControls();
            }
            break;
        case IDOK:
            SaveIniSettings();
            OnClose();
            return TRUE;
        case IDCANCEL:
            OnClose();
            return TRUE;
        default:
            break;
    }
    return CArtDialog::OnCommand(wParam, lParam);
}

void CSoundSettingsDialog::OnOK() { OnCommand(IDOK, 0); }

void CSoundSettingsDialog::OnCancel() { OnCommand(IDCANCEL, 0); }

// Turns a scroll request into a volume from 1 to 10. A Windows scroll bar does not move its own
// thumb, so the new position has to be set here. Codes not listed, such as the end of scrolling,
// leave everything as it was.
void CSoundSettingsDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    (void)pScrollBar;
    int v = m_nVolume;
    switch (nSBCode) {
        case SB_LINELEFT:
            if (v > 1) --v;
            break;
        case SB_LINERIGHT:
            if (v < 10) ++v;
            break;
        case SB_PAGELEFT:
            v -= 2;
            break;
        case SB_PAGERIGHT:
            v += 2;
            break;
        case SB_TOP:
            v = 1;
            break;
        case SB_BOTTOM:
            v = 10;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            v = (int)nPos;
            break;
        default:
            return;
    }
    // The page steps and the thumb can leave the range: a page left from 2 gives 0, which becomes
    // 1, and a page right from 9 gives 11, which becomes 10.
    if (v < 1) v = 1;
    if (v > 10) v = 10;
    if (m_pScrollBar) m_pScrollBar->SetScrollPos(v, TRUE);
    m_nVolume = v;
    UpdateVolumeText();
}

// TRUE tells Windows that the background is dealt with, so it is not filled before OnPaint draws.
BOOL CSoundSettingsDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CSoundSettingsDialog::OnPaint() {
    CArtDialog::OnPaint();
    // Drawn after the base class has painted, or the dialog's picture would cover the text.
    UpdateVolumeText();
}

void CSoundSettingsDialog::OnClose() {
    FreeControls();
    // Drops any pending repaint of the window, whose controls have just been deleted.
    ValidateRect(nullptr);
    CloseDialog(0);
}
