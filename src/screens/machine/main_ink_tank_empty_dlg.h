#pragma once
// CMainInkTankEmptyDlg: the colours whose main ink tank is empty, polled until every tank is
// refilled; OK closes it at the next tick.

#include "platform/gdi_objects.h"
#include "screens/host/status_images.h"
#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_MAIN_INK_TANK_EMPTY_DLG = 241;

class CMainInkTankEmptyDlg : public CWaitStepDlg {
public:
    explicit CMainInkTankEmptyDlg(CWnd* pParent = nullptr);

    // Pairs of one lamp, plain then lit: the nine panel inks in their order, the second O
    // drawing, white and green.
    static constexpr int kLampBitmaps = 2 * (kPanelInks + 2);
    HBITMAP m_hBmpLamps[kLampBitmaps] = {};
    int m_bOk = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    void InitSteps() override;
    void RunStep() override;
    void OnDestroy() override;
    void OnBnClickedOk();

private:
    // A lamp is shown for every bit set; a clear bit leaves its indicator as it is.
    void ShowEmptyTanks();
};
