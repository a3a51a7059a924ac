#pragma once
// CErrorDispDlg: the error display. One lamp per alarm bit 0 to 29: an active bit blinks red,
// a bit gathered in the main dialog's error mask blinks yellow, the rest stay grey. Its step
// stops a manual belt or winder motion left running, follows the refill status while the
// refill overtime alarm is set, and performs the Error Clear the operator asks for.

#include "link/alarm_bits.h"
#include "platform/static_ctrl.h"
#include "screens/machine/lamp_blinker.h"
#include "screens/machine/refill_overtime_dlg.h"
#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_ERROR_DISP_DLG = 212;
constexpr int kErrorLamps = kAlarmBits;

// Posted by the display to itself to open the refill overtime dialog outside its timer.
constexpr UINT WM_SHOW_REFILL_OVERTIME = WM_USER + 14;

class CErrorDispDlg : public CWaitStepDlg, public CLampBlinker {
public:
    explicit CErrorDispDlg(CWnd* pParent = nullptr);

    int m_bClearRequest = 0;
    BYTE m_ErrorWordCopy[8] = {};
    int m_bRefillDlgPending = 0; // from the post of the refill overtime dialog until it closed
    CRefillOvertimeDlg m_dlgRefillOvertime;
    int m_bRefillActive = 0; // the controller reports an ink whose refill overran
    HBITMAP m_hBmpLampRed = nullptr;
    HBITMAP m_hBmpLampGrey = nullptr;
    HBITMAP m_hBmpLampYellow = nullptr;
    CStatic m_stcLamp[kErrorLamps]; // by alarm bit

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    void InitSteps() override;
    void RunStep() override;

    void OnBnClickedErrorClear();
    void OnBnClickedCancel();
    LRESULT OnShowRefillOvertime(WPARAM wParam, LPARAM lParam);

    void OnBlinkTick() override;
    void ShowLit() override;
    void ShowDark() override;

private:
    void CopyErrorWord();
    // Whether the copy holds any of these alarms.
    bool CopyHas(ULONGLONG ullAlarms) const;
    void ErrorClear();
    void EnableButtons(BOOL bEnable);
};
