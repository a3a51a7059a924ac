/*
 * Holds a print back while the heads are too cold. WaitHeadTempReady reads the temperatures once
 * and opens the dialog only if the readiness test fails; RunStep then repeats the read and the
 * test on each tick. The button handlers only set flags, which RunStep turns into OK or Cancel, so
 * the dialog is closed from one place.
 */
#include "screens/head/head_temp_low_wait_dlg.h"

#include "link/register_map.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHeadTempLowWait({
    .id = IDD_HEAD_TEMP_LOW_WAIT_DLG,
    .captionText = g_strWaitTemperature,
    .controls = {WaitText(g_strTemperatureLow), PUSHBUTTON(g_strIgnore, IDC_HEAD_TEMP_IGNORE, 14, 46, 62, 20),
                 PUSHBUTTON(g_strPrintCancel, IDC_HEAD_TEMP_PRINT_CANCEL, 84, 46, 62, 20)},
});

constexpr BYTE kHeadTempReplyLength = 20;

bool ReadHeadTemperatures()
{
    return Protocol().ReadRegister(REG_HEAD_TEMP_VOLT, kHeadTempReplyLength) == TRANSACTION_REPLIED;
}

} // namespace

CHeadTempLowWaitDlg::CHeadTempLowWaitDlg(HeadTempReadyTest isHeadTempReady, CWnd*)
    : CWaitStepDlg(IDD_HEAD_TEMP_LOW_WAIT_DLG), m_isHeadTempReady(std::move(isHeadTempReady))
{
}

const MessageMap* CHeadTempLowWaitDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CHeadTempLowWaitDlg::OnBnClickedIgnore>(IDC_HEAD_TEMP_IGNORE),
        ON_BN_CLICKED<&CHeadTempLowWaitDlg::OnBnClickedPrintCancel>(IDC_HEAD_TEMP_PRINT_CANCEL),
    });
    return &map;
}

void CHeadTempLowWaitDlg::InitSteps()
{
    m_bIgnore = 0;
    m_bPrintCancel = 0;
}

void CHeadTempLowWaitDlg::RunStep()
{
    // Until a read succeeds the buttons wait.
    if (!ReadHeadTemperatures())
        return;
    // Print Cancel is tested first, so it wins over an earlier Ignore and over heads that have
    // just become ready.
    if (m_bPrintCancel)
        OnCancel();
    else if (m_bIgnore || m_isHeadTempReady() == 1)
        OnOK();
}

void CHeadTempLowWaitDlg::OnBnClickedIgnore()
{
    m_bIgnore = 1;
}

void CHeadTempLowWaitDlg::OnBnClickedPrintCancel()
{
    m_bPrintCancel = 1;
    // After Print Cancel the choice is final: Ignore can no longer be clicked while the next good
    // read is awaited.
    GetDlgItem(IDC_HEAD_TEMP_IGNORE)->EnableWindow(FALSE);
}

int WaitHeadTempReady(const HeadTempReadyTest& isHeadTempReady)
{
    // The read comes before the test, so that the test can judge fresh replies; if it fails, the
    // dialog is not opened.
    if (!ReadHeadTemperatures())
        return -2;
    if (isHeadTempReady() == 1)
        return 0;
    CHeadTempLowWaitDlg dlg(isHeadTempReady);
    return dlg.DoModal() == IDOK ? 0 : -1;
}
