#pragma once
// CLampBlinker: what the error and event displays share for their blinking lamps. The lamp
// pictures are loaded from their bitmap resources when the display opens and freed when it
// closes. The blink timer ticks every 250 ms; every second tick begins the next half-period,
// lit (ShowLit) and dark (ShowDark) in turn: half a second lit, half a second dark.

#include "platform/gdi_objects.h"
#include "platform/win_types.h"

#include <vector>

class CWnd;

constexpr UINT_PTR TIMER_LAMP_BLINK = 250;
constexpr UINT TIMER_LAMP_BLINK_PERIOD = 250;

class CLampBlinker {
public:
    virtual ~CLampBlinker();

    int m_bBlinkOn = 1;    // 1: the next half-period lights the lamps
    int m_nBlinkCount = 0; // ticks counted towards the next half-period (0 or 1)

protected:
    // A lamp picture, freed by FreeLamps.
    HBITMAP LoadLamp(UINT nID);
    void FreeLamps();

    // From a lit half-period on: the lamps lit now, the timer armed on wnd.
    void StartBlink(CWnd& wnd);
    // The blink timer's tick on wnd: OnBlinkTick, the count, the timer armed again; false for
    // another timer.
    bool OnBlinkTimer(CWnd& wnd, UINT_PTR nIDEvent);
    // Runs on every tick before the count (the display copies what its lamps show).
    virtual void OnBlinkTick() {}
    virtual void ShowLit() = 0;
    virtual void ShowDark() = 0;

private:
    void Blink();

    std::vector<HBITMAP> m_lamps;
};
