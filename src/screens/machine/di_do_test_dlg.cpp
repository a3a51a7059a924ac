/*
 * Builds the input/output test dialog and runs its exchange with the controller. The step function
 * of the base dialog does all register traffic, alternating between the input and the output
 * register by a phase flag. The buttons only leave a request, which the next step picks up before
 * it looks at the phase.
 */
#include "screens/machine/di_do_test_dlg.h"

#include "link/register_map.h"
#include "text/texts.h"

#include <cstring>

namespace {

struct NamedControl {
    UINT nID;
    const char* pszName;
};

constexpr NamedControl kInputs[] = {
    {1361, "Home Cover Open"},     {1362, "Home Cover Close"},   {1363, "Media Sensor Left"},
    {1364, "Media Sensor Right"},  {1365, "Wing Sensor"},        {1366, "Safety Sensor"},
    {1367, "Waste Ink Full"},      {1368, "Capping Cover Open"}, {1369, "Capping Cover Close"},
    {1370, "Suction Pad Open"},    {1371, "Suction Pad Close"},  {1375, "UV Lamp Ready Left"},
    {1376, "UV Lamp Ready Right"},
};
constexpr NamedControl kOutputs[] = {{1372, "Home Cover"}, {1373, "Ionizer"}, {1374, "VT301"}};

constexpr short kRowPitch = 11;

std::vector<DialogControl> DiDoControls()
{
    std::vector<DialogControl> controls;
    // The row counts set the box heights, the button position and the dialog height. With 13
    // inputs the input box is 14 + 11 * 13 = 157 high, and the buttons start at 24 + 143 = 167 in
    // a dialog 187 high.
    const auto nInputRows = static_cast<short>(std::size(kInputs));
    controls.push_back(GROUPBOX(g_strDigitalInput, 1416, 5, 4, 110, 14 + kRowPitch * nInputRows));
    for (short k = 0; k < nInputRows; ++k)
        controls.push_back(LTEXT(kInputs[k].pszName, kInputs[k].nID, 12, 15 + kRowPitch * k, 98, 9).Kept());
    const auto nOutputRows = static_cast<short>(std::size(kOutputs));
    controls.push_back(GROUPBOX(g_strDigitalOutput, 1417, 120, 4, 95, 14 + kRowPitch * nOutputRows));
    for (short k = 0; k < nOutputRows; ++k)
        controls.push_back(LTEXT(kOutputs[k].pszName, kOutputs[k].nID, 127, 15 + kRowPitch * k, 80, 9).Kept());
    const short yButtons = 24 + kRowPitch * nInputRows;
    controls.push_back(DEFPUSHBUTTON(g_strOk, IDOK, 50, yButtons, 55, 16));
    controls.push_back(PUSHBUTTON(g_strCancel, IDCANCEL, 115, yButtons, 55, 16));
    return controls;
}

const DialogTemplateRegistrar kRegisterDiDoTest({
    .id = IDD_DI_DO_TEST_DLG,
    .captionText = g_strDiDoTest,
    .cx = 220,
    .cy = 44 + kRowPitch * static_cast<short>(std::size(kInputs)),
    .pointSize = 8,
    .swallowEnterEscape = true,
    .controls = DiDoControls(),
});

} // namespace

CDiDoTestDlg::CDiDoTestDlg(CWnd*) : CWaitStepDlg(IDD_DI_DO_TEST_DLG)
{
}

const MessageMap* CDiDoTestDlg::GetMessageMap() const
{
    // Both buttons share one handler, so Cancel ends the test just as OK does.
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CDiDoTestDlg::OnBnClickedClose>(IDOK),
        ON_BN_CLICKED<&CDiDoTestDlg::OnBnClickedClose>(IDCANCEL),
    });
    return &map;
}

// Clears what an earlier run of the same object left; a close request still set would end the new
// run at its first step.
void CDiDoTestDlg::InitSteps()
{
    m_nPhase = 0;
    m_bCloseRequest = 0;
    std::memset(m_abyOutputs, 0, sizeof m_abyOutputs);
}

void CDiDoTestDlg::OnBnClickedClose()
{
    m_bCloseRequest = 1;
    // Both buttons go grey at once, since the dialog stays open until the next step.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
}

void CDiDoTestDlg::RunStep()
{
    // The request is tested before the phase, so no further read or output write comes in between.
    // The block is a fresh one of zeros, independent of the bytes in m_abyOutputs.
    if (m_bCloseRequest == 1) {
        // Closed with either button: all outputs off, and the test ran.
        Protocol().WriteBlock(RegisterBlock(REG_DIGITAL_OUTPUTS, 4));
        OnOK();
        return;
    }
    // Failed transactions are not reported: the next step goes on alternating.
    if (m_nPhase == 0) {
        m_nPhase = 1;
        Protocol().ReadRegister(REG_DIGITAL_INPUTS, 4);
    } else {
        m_nPhase = 0;
        Protocol().WriteRegister(REG_DIGITAL_OUTPUTS, m_abyOutputs, sizeof m_abyOutputs);
    }
}
