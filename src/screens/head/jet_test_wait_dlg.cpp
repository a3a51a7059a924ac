/*
 * Starts a jet test with one register write, then follows it by polling a state register. Step 0
 * sends the head selection and hands over to step 1, which repeats until the controller's state
 * bytes report the end. Each reply is picked up through Machine(), turned into a status text and
 * pushed to the controls.
 */
#include "screens/head/jet_test_wait_dlg.h"

#include "platform/data_exchange.h"
#include "link/register_map.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterJetTestWait({
    .id = IDD_JET_TEST_WAIT_DLG,
    .captionText = g_strWaitJetTest,
    .controls = {
        WaitText("Wait..."),
        CTEXT("", IDC_JET_TEST_STATUS, 0, 44, kWaitDialogWidth, 16).Dynamic(),
    },
});

constexpr int kJetTestStateLength = 8;

// The state codes' texts; a code without a row leaves the text as it was.
struct JetTestState {
    BYTE byCode;
    TextTable pszText; // null: empty
};
const JetTestState kJetTestStates[] = {
    {0, nullptr},
    {1, g_strDcFanOff},
    {2, g_strHomeCoverClose},
    {3, g_strJettingCount},
};

} // namespace

CJetTestWaitDlg::CJetTestWaitDlg(CWnd*) : CWaitStepDlg(IDD_JET_TEST_WAIT_DLG)
{
}

void CJetTestWaitDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WAIT_STATUS, m_strTitle);
    DDX_Text(pDX, IDC_JET_TEST_STATUS, m_strStatus);
}

void CJetTestWaitDlg::InitSteps()
{
    m_strStatus.Empty();
    UpdateData(FALSE);
}

void CJetTestWaitDlg::RunStep()
{
    switch (m_nStep) {
    case 0:
        // The step advances before the write, so a further call of RunStep polls and cannot send
        // the start a second time.
        m_nStep = 1;
        if (WriteStart(REG_JET_TEST_START, static_cast<BYTE>(m_nHeadSelect)) != TRANSACTION_REPLIED)
            OnCancel();
        break;
    case 1: {
        if (Protocol().ReadRegister(REG_JET_TEST_STATE, kJetTestStateLength) != TRANSACTION_REPLIED) {
            OnCancel();
            break;
        }
        const CMachineStatus& machine = Machine();
        // Byte 3 selects the row. Code 3 is the one text used as a format: with m_nJetTestValue at
        // 12, the 12 is put into the current language's g_strJettingCount.
        for (const JetTestState& state : kJetTestStates) {
            if (state.byCode != machine.m_HeadUpDownState[3])
                continue;
            if (!state.pszText)
                m_strStatus.Empty();
            else if (state.pszText == g_strJettingCount)
                m_strStatus.Format(g_strJettingCount[g_nLanguage], static_cast<int>(machine.m_nJetTestValue));
            else
                m_strStatus = state.pszText[g_nLanguage];
        }
        UpdateData(FALSE);
        // Byte 2, not the state code in byte 3, ends the dialog; the last text has been shown by
        // then.
        if (machine.m_HeadUpDownState[2] == 1)
            OnOK();
        break;
    }
    default: break;
    }
}
