/*
 * Opens the test dialogs and drives the take-up motors while a button is held. PreTranslateMessage
 * turns the press and the release into posted start and stop messages, and their handlers write
 * the motion code to REG_WINDER_MOTOR. A handler that finds the link busy posts its message again,
 * which can change the order of the queue; m_bStartPending keeps a stop behind its own start.
 * m_bTakeupRunning is shared by all four motions and tells whether a stop is still owed.
 */
#include "screens/test_pages/test_tab.h"

#include "link/register_map.h"
#include "screens/head/head_temp_volt_disp_dlg.h"
#include "screens/head/jet_test_dlg.h"
#include "screens/host/controller_press.h"
#include "screens/host/ready_checks.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_link.h"
#include "screens/machine/belt_motion.h"
#include "screens/machine/belt_test_dlg.h"
#include "screens/machine/shutter_test_dlg.h"
#include "text/texts.h"

namespace {

constexpr UINT IDC_JET_TEST = 1285;
constexpr UINT IDC_SHUTTER_TEST = 1005;
constexpr UINT IDC_HEAD_TEMPERATURE = 1007;
constexpr UINT IDC_BELT_TEST = 1006;

// Follows the motion codes 0 to 3 in the same register byte; one stop value serves all four
// motions.
constexpr BYTE kTakeupStop = 4;

// Ties a button to its motion code and its hold flag. The flag is a pointer to member, so the
// table can be constant and is applied to the page with this->*.
struct TakeupButton {
    UINT nID;
    int nCode;
    int CTestTab::*pHold;
};

// In the order the page looks at them.
constexpr TakeupButton kTakeupButtons[] = {
    {1008, 0, &CTestTab::m_bHoldCwFront},
    {1009, 1, &CTestTab::m_bHoldCcwFront},
    {1010, 2, &CTestTab::m_bHoldCwRear},
    {1011, 3, &CTestTab::m_bHoldCcwRear},
};

// The start message of motion code c is WM_TAKEUP_CW_FRONT_START + 2c, its stop the next.
constexpr UINT StartMessage(int nCode)
{
    // Relies on the message constants standing in start and stop pairs in code order. Code 2 gives
    // WM_USER + 0x36 + 4 = WM_USER + 0x3A, the CW rear start, and its stop is WM_USER + 0x3B.
    return WM_TAKEUP_CW_FRONT_START + 2 * static_cast<UINT>(nCode);
}
constexpr UINT StopMessage(int nCode)
{
    return StartMessage(nCode) + 1;
}

constexpr short kButtonWidth = 47;
constexpr short kButtonHeight = 20;

DialogControl TestButton(UINT nID, short x, short y)
{
    // Created without text; the captions table of the template below supplies it by id, in the
    // operator's language.
    return PUSHBUTTON("", nID, x, y, kButtonWidth, kButtonHeight, BS_MULTILINE);
}

const PageTemplateRegistrar kRegisterTestTab({
    .id = IDD_TEST_TAB,
    .controls = {
        GROUPBOX("Test", 1382, 3, 1, 211, 66),
        TestButton(IDC_JET_TEST, 9, 13),
        TestButton(IDC_SHUTTER_TEST, 60, 13),
        TestButton(1008, 111, 13),
        TestButton(1010, 162, 13),
        TestButton(IDC_HEAD_TEMPERATURE, 9, 39),
        TestButton(IDC_BELT_TEST, 60, 39),
        TestButton(1009, 111, 39),
        TestButton(1011, 162, 39),
    },
    .captions = {
        {1382, g_strTest_2},
        {IDC_JET_TEST, g_strJetTest},
        {IDC_BELT_TEST, g_strBeltTest},
        {IDC_SHUTTER_TEST, g_strShutterTest},
        {IDC_HEAD_TEMPERATURE, g_strHeadTemperature},
        {1008, g_strTakeUpCwFront},
        {1009, g_strTakeUpCcwFront},
        {1010, g_strTakeUpCwRear},
        {1011, g_strTakeUpCcwRear},
    },
});

} // namespace

CTestTab::CTestTab(CWnd* pParent) : CScreenPage(IDD_TEST_TAB, pParent)
{
}

const MessageMap* CTestTab::GetMessageMap() const
{
    static const MessageMap map = CScreenPage::GetMessageMap()->With({
        // Each template argument must be the code that StartMessage and StopMessage use for that
        // message. With a mismatch the pending flag of the pressed button would never clear, and
        // its stop would be posted again without end.
        ON_MESSAGE<&CTestTab::OnTakeupStartMessage<0>>(WM_TAKEUP_CW_FRONT_START),
        ON_MESSAGE<&CTestTab::OnTakeupStartMessage<1>>(WM_TAKEUP_CCW_FRONT_START),
        ON_MESSAGE<&CTestTab::OnTakeupStartMessage<2>>(WM_TAKEUP_CW_REAR_START),
        ON_MESSAGE<&CTestTab::OnTakeupStartMessage<3>>(WM_TAKEUP_CCW_REAR_START),
        ON_MESSAGE<&CTestTab::OnTakeupStopMessage<0>>(WM_TAKEUP_CW_FRONT_STOP),
        ON_MESSAGE<&CTestTab::OnTakeupStopMessage<1>>(WM_TAKEUP_CCW_FRONT_STOP),
        ON_MESSAGE<&CTestTab::OnTakeupStopMessage<2>>(WM_TAKEUP_CW_REAR_STOP),
        ON_MESSAGE<&CTestTab::OnTakeupStopMessage<3>>(WM_TAKEUP_CCW_REAR_STOP),
        ON_CONTROLLER_CLICKED<&CTestTab::OnBnClickedJetTest>(IDC_JET_TEST),
        ON_CONTROLLER_CLICKED<&CTestTab::OnBnClickedShutterTest>(IDC_SHUTTER_TEST),
        ON_CONTROLLER_CLICKED<&CTestTab::OnBnClickedHeadTemperature>(IDC_HEAD_TEMPERATURE),
        ON_CONTROLLER_CLICKED<&CTestTab::OnBnClickedBeltTest>(IDC_BELT_TEST),
    });
    return &map;
}

BOOL CTestTab::OnInitDialog()
{
    CScreenPage::OnInitDialog();
    m_toolTip.Create(this);
    m_toolTip.SetMaxTipWidth(300);
    // Keeps a tip up for 20 seconds.
    m_toolTip.SetDelayTime(TTDT_AUTOPOP, 20000);
    m_toolTip.SetTipBkColor(RGB(0, 0, 0));
    m_toolTip.SetTipTextColor(RGB(255, 255, 255));
    m_toolTip.AddTool(GetDlgItem(IDC_JET_TEST), "Jetting Test");
    for (const TakeupButton& button : kTakeupButtons) {
        this->*button.pHold = 0;
        // The hold buttons work only with an applied winder mode of 0. Otherwise they are
        // disabled, and PreTranslateMessage ignores presses on them.
        GetDlgItem(static_cast<int>(button.nID))->EnableWindow(Host().SettingTab().m_nWinderMode == 0);
    }
    m_bTakeupRunning = 0;
    return TRUE;
}

BOOL CTestTab::PreTranslateMessage(MSG* pMsg)
{
    // The tool tip sees the mouse only through the messages relayed here.
    m_toolTip.RelayEvent(pMsg);
    for (const TakeupButton& button : kTakeupButtons) {
        // The hold flag pairs one start with one stop: it must be 0 for a press to count and 1 for
        // a release to. The release is not tested for its window, so letting go away from the
        // button still stops the motor.
        int& bHold = this->*button.pHold;
        CWnd* pButton = GetDlgItem(static_cast<int>(button.nID));
        // A disabled button takes no press, so it starts nothing.
        if (bHold == 0 && pMsg->message == WM_LBUTTONDOWN && pMsg->hwnd == pButton->GetSafeHwnd()
            && pButton->IsWindowEnabled()) {
            bHold = 1;
            // Set before the message is posted, so the flag already stands when the stop is
            // handled, however soon the release comes.
            m_bStartPending[button.nCode] = 1;
            PostMessage(StartMessage(button.nCode));
        } else if (bHold == 1 && pMsg->message == WM_LBUTTONUP) {
            bHold = 0;
            PostMessage(StopMessage(button.nCode));
        }
    }
    // The message is passed on in every case, so the button still draws its press and release as
    // usual.
    return CScreenPage::PreTranslateMessage(pMsg);
}

LRESULT CTestTab::OnTakeupStart(int nCode)
{
    // The start waits until the link is free.
    if (Protocol().m_bBusy == 1) {
        PostMessage(StartMessage(nCode));
        return 0;
    }
    if (CheckLinkUp() != 0) {
        // Without this the stop of the refused press would wait for its start for ever, posting
        // itself again each time.
        m_bStartPending[nCode] = 0;
        return 0;
    }
    // Set before the write and whatever its result: a start that got no reply may still have
    // reached the motor, so a stop is owed.
    m_bTakeupRunning = 1;
    Protocol().WriteBlock(RegisterBlock(REG_WINDER_MOTOR, 4).Put8(1, nCode));
    m_bStartPending[nCode] = 0;
    return 0;
}

// A short press on a busy link shows the need for both tests. The queue holds start, stop; the
// start posts itself again and the order becomes stop, start. The stop then finds its start
// pending and goes to the back, which restores start, stop.
LRESULT CTestTab::OnTakeupStop(int nCode)
{
    // Never ahead of its own start, which may still wait for the link behind it in the queue.
    if (Protocol().m_bBusy == 1 || m_bStartPending[nCode] == 1) {
        PostMessage(StopMessage(nCode));
        return 0;
    }
    // The release of a press that the lost link refused: nothing runs to stop.
    if (IsLinkDown() && m_bTakeupRunning == 0)
        return 0;
    // Only a reply proves the stop was taken. Without one m_bTakeupRunning stays 1, so a later
    // release still tries to stop the motor even with the link down.
    if (Protocol().WriteBlock(RegisterBlock(REG_WINDER_MOTOR, 4).Put8(1, kTakeupStop)) == TRANSACTION_REPLIED)
        m_bTakeupRunning = 0;
    else
        ReportFailedStop("Take-up");
    return 0;
}

void CTestTab::OnBnClickedJetTest()
{
    CJetTestDlg dlg;
    dlg.DoModal();
}

void CTestTab::OnBnClickedShutterTest()
{
    CShutterTestDlg dlg;
    dlg.DoModal();
}

void CTestTab::OnBnClickedHeadTemperature()
{
    CHeadTempVoltDispDlg dlg;
    dlg.DoModal();
}

void CTestTab::OnBnClickedBeltTest()
{
    // A reference to the applied settings: the dialog works on copies, and the assignments after
    // IDOK change the settings in place. Any other result leaves them as they were.
    SettingTabValues& setting = Host().SettingTab();
    CBeltTestDlg dlg;
    dlg.m_nDirection = setting.m_nBeltTestDirection;
    dlg.m_nSpeed = setting.m_nBeltTestSpeed;
    // Kept as applied values; they reach the registry with the next saving of the settings.
    if (dlg.DoModal() == IDOK) {
        setting.m_nBeltTestDirection = dlg.m_nDirection;
        setting.m_nBeltTestSpeed = dlg.m_nSpeed;
    }
}
