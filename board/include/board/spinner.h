// The spinner: shown over the board at the start of a turn, it runs its two
// digit wheels and stops on the hero's moves for the turn (6 to 20).
#pragma once

#include "classlib.h"

class CSprite;

// The 64 results a spin draws from (rand() % 64): a triangle over 6..20,
// 13 eight times, 6 and 20 once.
const int16_t* SpinnerTable();
constexpr int SPINNER_ENTRIES = 64;
// The time each digit stands during a spin, and how long the result stays.
constexpr DWORD SPINNER_DIGIT_MS = 8;
constexpr DWORD SPINNER_HOLD_MS = 2000;

class CSpinner : public CObject {
    DECLARE_DYNAMIC(CSpinner)
public:
    CSpinner(CWnd* pView, CDC* pDC, int x, int y, BOOL bFirstHero);
    ~CSpinner() override;
    CSpinner(const CSpinner&) = delete;
    CSpinner& operator=(const CSpinner&) = delete;

    // The moves 6..20, or 0 when the art is missing or a close request
    // interrupted the spin (which then stays queued).
    int Spin(int x, int y);
    void Show(int x, int y);
    void Hide();

    CWnd* m_pView;
    CDC* m_pDC;
    CSprite* m_pSprite = nullptr;
    int m_nX, m_nY;
    BOOL m_bShown = FALSE;
    BOOL m_bFirstHero;
};
