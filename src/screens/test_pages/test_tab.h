#pragma once
// CTestTab: the test page of the main dialog. It opens the jet, shutter and belt tests and
// the head temperature display, and drives the two take-up rolls with four press-and-hold
// buttons: a motor runs from the press of its button to the next release of the mouse
// button, wherever that is. It also keeps the replies of the controller's self tests.

#include "link/machine_status.h"
#include "platform/tool_tip.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_TEST_TAB = 264;

constexpr UINT WM_TAKEUP_CW_FRONT_START = WM_USER + 0x36;
constexpr UINT WM_TAKEUP_CW_FRONT_STOP = WM_USER + 0x37;
constexpr UINT WM_TAKEUP_CCW_FRONT_START = WM_USER + 0x38;
constexpr UINT WM_TAKEUP_CCW_FRONT_STOP = WM_USER + 0x39;
constexpr UINT WM_TAKEUP_CW_REAR_START = WM_USER + 0x3A;
constexpr UINT WM_TAKEUP_CW_REAR_STOP = WM_USER + 0x3B;
constexpr UINT WM_TAKEUP_CCW_REAR_START = WM_USER + 0x3C;
constexpr UINT WM_TAKEUP_CCW_REAR_STOP = WM_USER + 0x3D;

class CTestTab : public CScreenPage, public TestTabReplies {
public:
    explicit CTestTab(CWnd* pParent = nullptr);

    CToolTipCtrl m_toolTip;
    int m_bHoldCwFront = 0;  // 1 from the press of 1008 to the next release
    int m_bHoldCcwFront = 0; // 1009
    int m_bHoldCwRear = 0;   // 1010
    int m_bHoldCcwRear = 0;  // 1011
    int m_bTakeupRunning = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

    // Motion code 0 take-up CW front, 1 CCW front, 2 CW rear, 3 CCW rear.
    LRESULT OnTakeupStart(int nCode);
    LRESULT OnTakeupStop(int nCode);
    template <int nCode>
    LRESULT OnTakeupStartMessage(WPARAM, LPARAM)
    {
        return OnTakeupStart(nCode);
    }
    template <int nCode>
    LRESULT OnTakeupStopMessage(WPARAM, LPARAM)
    {
        return OnTakeupStop(nCode);
    }

    void OnBnClickedJetTest();
    void OnBnClickedShutterTest();
    void OnBnClickedHeadTemperature();
    void OnBnClickedBeltTest();

private:
    // A start posted and not yet written, by motion code: its stop waits behind it.
    int m_bStartPending[4] = {};
};
