#pragma once
// CRefillOvertimeDlg: opened by the error display while an ink refill has overrun. It lights
// the letter of every ink whose refill overran, follows the controller's refill status, and
// with OK resets the overtime condition. It closes by itself once the controller reports no
// overrun or has taken the reset, after the error word was read again; failed transactions are
// tried again at the next tick.

#include "platform/gdi_objects.h"
#include "platform/static_ctrl.h"
#include "screens/machine/wait_step_dlg.h"

#include <vector>

constexpr UINT IDD_REFILL_OVERTIME_DLG = 213;
constexpr int kRefillLamps = 9;

class CRefillOvertimeDlg : public CWaitStepDlg {
public:
    explicit CRefillOvertimeDlg(CWnd* pParent = nullptr);

    CStatic m_stcLamp[kRefillLamps]; // left to right; the ninth stays empty
    int m_bResetRequest = 0;

    // The lamp of every ink whose bit of the refill status is set shows its letter; a lamp once
    // shown stays shown.
    void UpdateRefillLamps();

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDestroy() override;
    void InitSteps() override;
    void RunStep() override;

    void OnBnClickedOk();

private:
    HBITMAP LetterBitmap(UINT nID);
    std::vector<HBITMAP> m_hbmpLamp;
};
