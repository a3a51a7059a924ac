/*
 * Toggles two shutters by writing a mask that holds one open bit for each. A button press changes
 * the shown text at once and leaves a request, and RunStep turns that request into a changed mask
 * and a write. Only one request can be held, so the buttons are disabled from the press until the
 * step has served it. Text and mask are kept separately and stay in step because both start closed
 * and each press flips both once.
 */
#include "screens/machine/shutter_test_dlg.h"

#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "screens/host/controller_press.h"
#include "text/texts.h"

namespace {

constexpr UINT IDC_LEFT_STATUS = 1282;
constexpr UINT IDC_RIGHT_STATUS = 1283;
constexpr UINT IDC_LEFT = 1284;
constexpr UINT IDC_RIGHT = 1285;
constexpr UINT kButtons[] = {IDC_LEFT, IDC_RIGHT, IDOK, IDCANCEL};

enum Request { kNone = 0, kToggleLeft = 1, kToggleRight = 2, kClose = 3 };
constexpr BYTE kLeftOpen = 1;
constexpr BYTE kRightOpen = 2;

const DialogTemplateRegistrar kRegisterShutterTest({
    .id = IDD_SHUTTER_TEST_DLG,
    .captionText = g_strShutterTest,
    .cx = 180,
    .cy = 100,
    .swallowEnterEscape = true,
    .controls = {
        GROUPBOX(g_strShutterStatus, 1491, 5, 4, 82, 68),
        LTEXT("LEFT : CLOSE", IDC_LEFT_STATUS, 12, 22, 72, 12).Dynamic(),
        LTEXT("RIGHT : CLOSE", IDC_RIGHT_STATUS, 12, 44, 72, 12).Dynamic(),
        GROUPBOX(g_strShutterControl, 1492, 93, 4, 82, 68),
        PUSHBUTTON(g_strLeft, IDC_LEFT, 103, 18, 62, 20),
        PUSHBUTTON(g_strRight, IDC_RIGHT, 103, 44, 62, 20),
        DEFPUSHBUTTON(g_strOk, IDOK, 28, 78, 55, 16),
        PUSHBUTTON(g_strCancel, IDCANCEL, 97, 78, 55, 16),
    },
});

// The other of the two texts shown for a shutter.
CString Toggled(const CString& strShown, const char* const* pszClosed, const char* const* pszOpen)
{
    return strShown == pszClosed[g_nLanguage] ? pszOpen[g_nLanguage] : pszClosed[g_nLanguage];
}

} // namespace

CShutterTestDlg::CShutterTestDlg(CWnd*) : CWaitStepDlg(IDD_SHUTTER_TEST_DLG)
{
}

const MessageMap* CShutterTestDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_CONTROLLER_CLICKED<&CShutterTestDlg::OnBnClickedLeft>(IDC_LEFT),
        ON_CONTROLLER_CLICKED<&CShutterTestDlg::OnBnClickedRight>(IDC_RIGHT),
        ON_BN_CLICKED<&CShutterTestDlg::OnBnClickedClose>(IDOK),
        ON_BN_CLICKED<&CShutterTestDlg::OnBnClickedClose>(IDCANCEL),
    });
    return &map;
}

void CShutterTestDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LEFT_STATUS, m_strLeftStatus);
    DDX_Text(pDX, IDC_RIGHT_STATUS, m_strRightStatus);
}

// The buttons stay disabled until the first step has written the closed mask, so no toggle can
// come before it.
void CShutterTestDlg::InitSteps()
{
    m_strLeftStatus = g_strLeftClose[g_nLanguage];
    m_strRightStatus = g_strRightClose[g_nLanguage];
    UpdateData(FALSE);
    EnableButtons(FALSE);
    m_nRequest = kNone;
}

void CShutterTestDlg::EnableButtons(BOOL bEnable)
{
    for (const UINT nID : kButtons)
        GetDlgItem(static_cast<int>(nID))->EnableWindow(bEnable);
}

// The mask covers both shutters, so each write also restates the one that was not pressed.
void CShutterTestDlg::WriteMask()
{
    // A refused write is not reported: the texts stay toggled.
    Protocol().WriteBlock(RegisterBlock(REG_SHUTTER, 4).Put8(0, m_byShutterMask));
}

void CShutterTestDlg::RunStep()
{
    // The first step sets the starting state, both shutters closed, whatever position they were in
    // before.
    if (m_nStep == 0) {
        m_byShutterMask = 0;
        WriteMask();
        EnableButtons(TRUE);
        m_nStep = 1;
        return;
    }
    switch (m_nRequest) {
    case kToggleLeft:
        // XOR flips one bit and keeps the other: with the left open (1), a right toggle gives 3,
        // and another left toggle gives 2.
        m_byShutterMask ^= kLeftOpen;
        WriteMask();
        break;
    case kToggleRight:
        m_byShutterMask ^= kRightOpen;
        WriteMask();
        break;
    // OK and Cancel both arrive here. The result of the closing write is not checked, so the
    // dialog ends even if it was refused.
    case kClose:
        m_byShutterMask = 0;
        WriteMask();
        OnOK();
        break;
    default: break;
    }
    // -1 matches no case, so later ticks write nothing until another press. Without this, a toggle
    // would be repeated at every tick.
    m_nRequest = -1;
    EnableButtons(TRUE);
}

// UpdateData(FALSE) copies the text members to the dialog, so a handler must toggle its text
// before calling this.
void CShutterTestDlg::Request(int nRequest)
{
    m_nRequest = nRequest;
    EnableButtons(FALSE);
    UpdateData(FALSE);
}

void CShutterTestDlg::OnBnClickedLeft()
{
    m_strLeftStatus = Toggled(m_strLeftStatus, g_strLeftClose, g_strLeftOpen);
    Request(kToggleLeft);
}

void CShutterTestDlg::OnBnClickedRight()
{
    m_strRightStatus = Toggled(m_strRightStatus, g_strRightClose, g_strRightOpen);
    Request(kToggleRight);
}

// The status texts are left as they are, since the dialog ends at the step that serves this
// request.
void CShutterTestDlg::OnBnClickedClose()
{
    m_nRequest = kClose;
    EnableButtons(FALSE);
}
