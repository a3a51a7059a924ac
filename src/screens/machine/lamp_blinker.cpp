/*
 * Owns the lamp bitmaps and turns one timer into alternating ShowLit and ShowDark calls. A display
 * loads its lamps before StartBlink, which calls ShowLit immediately.
 */
#include "screens/machine/lamp_blinker.h"

#include "platform/bitmap.h"
#include "platform/win_app.h"
#include "platform/wnd.h"

CLampBlinker::~CLampBlinker()
{
    FreeLamps();
}

HBITMAP CLampBlinker::LoadLamp(UINT nID)
{
    const auto hLamp = static_cast<HBITMAP>(
        LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(nID), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    if (hLamp)
        m_lamps.push_back(hLamp);
    return hLamp;
}

void CLampBlinker::FreeLamps()
{
    for (HBITMAP h : m_lamps)
        DeleteObject(h);
    // Emptied so that the destructor's call, after a display has freed its lamps itself, deletes
    // nothing twice.
    m_lamps.clear();
}

void CLampBlinker::StartBlink(CWnd& wnd)
{
    m_bBlinkOn = 1;
    m_nBlinkCount = 0;
    Blink();
    wnd.SetTimer(TIMER_LAMP_BLINK, TIMER_LAMP_BLINK_PERIOD);
}

bool CLampBlinker::OnBlinkTimer(CWnd& wnd, UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_LAMP_BLINK)
        return false;
    // Stopped during the work, so the next 250 ms count from its end.
    wnd.KillTimer(TIMER_LAMP_BLINK);
    OnBlinkTick();
    if (++m_nBlinkCount >= 2) {
        m_nBlinkCount = 0;
        Blink();
    }
    wnd.SetTimer(TIMER_LAMP_BLINK, TIMER_LAMP_BLINK_PERIOD);
    return true;
}

void CLampBlinker::Blink()
{
    if (m_bBlinkOn == 0) {
        m_bBlinkOn = 1;
        ShowDark();
        return;
    }
    m_bBlinkOn = 0;
    ShowLit();
}
