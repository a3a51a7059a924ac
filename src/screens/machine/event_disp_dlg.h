#pragma once
// CEventDispDlg: the event display. Two lamps blink blue for the event bits of the status
// block (main ink tank empty, white circulation); the display closes by itself once the
// events are gone. Its Main Ink Tank Empty button shows which tanks are empty. Its step
// stops a manual belt or winder motion left running.

#include "platform/static_ctrl.h"
#include "screens/machine/lamp_blinker.h"
#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_EVENT_DISP_DLG = 240;
constexpr UINT IDC_EVENT_LAMP_INK = 1135;
constexpr UINT IDC_EVENT_LAMP_WHITE = 1335;
constexpr UINT IDC_EVENT_MAIN_INK_TANK_EMPTY = 1336;

class CEventDispDlg : public CWaitStepDlg, public CLampBlinker {
public:
    explicit CEventDispDlg(CWnd* pParent = nullptr);

    HBITMAP m_hBmpLampBlue = nullptr;
    HBITMAP m_hBmpLampGrey = nullptr;
    int m_bEventGone = 0;
    BYTE m_byEvents = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    void InitSteps() override;
    void RunStep() override;

    void OnBnClickedEventClear();
    void OnBnClickedCancel();
    // The colours' notice, while the main ink tank event stands.
    void OnBnClickedMainInkTankEmpty();

    void OnBlinkTick() override;
    void ShowLit() override;
    void ShowDark() override;

private:
    void UpdateEvents();
    void ShowLamp(UINT nLamp, HBITMAP hBitmap);
};
