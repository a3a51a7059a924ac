/*
 * Serves a test panel whose motions run inside modal wait dialogs, while RunStep handles only the
 * opening and the closing. The opening step writes the rest block and then enables the buttons.
 * The handlers run their waits and keep the unit's state in members. OK only raises
 * m_bCloseRequest; RunStep then writes the rest block again and, if the unit stands at the purge
 * position, sends it home before the dialog closes.
 */
#include "screens/machine/cleaning_test_dlg.h"

#include "link/register_map.h"
#include "screens/host/controller_press.h"
#include "screens/host/screen_host.h"
#include "screens/machine/controller_settings_blocks.h"
#include "screens/machine/head_side_checks.h"
#include "screens/machine/wait_dlg.h"
#include "text/texts.h"

namespace {

constexpr UINT IDC_CLEANER_FRONT = 1793;
constexpr UINT IDC_CLEANER_REAR = 1794;
constexpr UINT IDC_SOLENOID_ON = 1005;
constexpr UINT IDC_SOLENOID_OFF = 1006;
constexpr UINT IDC_PURGE_POSITION = 1013;
constexpr UINT IDC_HOME_RETURN = 1811;

// IDOK is in the list, so EnableButtons greys the whole panel, and nothing can be pressed before
// the first rest write or after the close request.
constexpr UINT kButtons[] = {
    IDC_CLEANER_FRONT, IDC_CLEANER_REAR, IDC_SOLENOID_ON, IDC_SOLENOID_OFF, IDC_PURGE_POSITION, IDC_HOME_RETURN, IDOK};

// The captions are the panel's own, the same in every language.
const DialogTemplateRegistrar kRegisterCleaningTest({
    .id = IDD_CLEANING_TEST_DLG,
    .caption = "Cleaning Test",
    .captionText = kKeptCaption,
    .cx = 240,
    .cy = 130,
    .swallowEnterEscape = true,
    .controls = {
        PUSHBUTTON("Cleaner Move Front", IDC_CLEANER_FRONT, 10, 8, 105, 24).Kept(),
        PUSHBUTTON("Cleaner Move Rear", IDC_CLEANER_REAR, 125, 8, 105, 24).Kept(),
        PUSHBUTTON("Ink Purge Solenoid ON", IDC_SOLENOID_ON, 10, 37, 105, 24).Kept(),
        PUSHBUTTON("Ink Purge Solenoid OFF", IDC_SOLENOID_OFF, 125, 37, 105, 24).Kept(),
        PUSHBUTTON("Purge Position", IDC_PURGE_POSITION, 10, 66, 105, 24).Kept(),
        PUSHBUTTON("Home Return", IDC_HOME_RETURN, 125, 66, 105, 24).Kept(),
        DEFPUSHBUTTON("OK", IDOK, 90, 100, 60, 20).Kept(),
    },
});

enum Step { kStepRest = 0, kStepServe = 1, kStepHomeReturnDone = 11 };

} // namespace

CCleaningTestDlg::CCleaningTestDlg(CWnd*) : CWaitStepDlg(IDD_CLEANING_TEST_DLG)
{
}

const MessageMap* CCleaningTestDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_CONTROLLER_CLICKED<&CCleaningTestDlg::OnBnClickedCleanerFront>(IDC_CLEANER_FRONT),
        ON_CONTROLLER_CLICKED<&CCleaningTestDlg::OnBnClickedCleanerRear>(IDC_CLEANER_REAR),
        ON_CONTROLLER_CLICKED<&CCleaningTestDlg::OnBnClickedSolenoidOn>(IDC_SOLENOID_ON),
        ON_CONTROLLER_CLICKED<&CCleaningTestDlg::OnBnClickedSolenoidOff>(IDC_SOLENOID_OFF),
        ON_CONTROLLER_CLICKED<&CCleaningTestDlg::OnBnClickedPurgePosition>(IDC_PURGE_POSITION),
        ON_CONTROLLER_CLICKED<&CCleaningTestDlg::OnBnClickedHomeReturn>(IDC_HOME_RETURN),
        ON_BN_CLICKED<&CCleaningTestDlg::OnBnClickedOk>(IDOK),
    });
    return &map;
}

void CCleaningTestDlg::InitSteps()
{
    EnableButtons(FALSE);
    m_bCloseRequest = 0;
    // These match the rest state that the first step writes, so a first solenoid press sends the
    // cleaner position as front.
    m_nCleanerPos = 0;
    m_nPurgeSolenoid = 0;
    m_bAtPurgePosition = 0;
}

void CCleaningTestDlg::EnableButtons(BOOL bEnable)
{
    for (const UINT nID : kButtons)
        GetDlgItem(static_cast<int>(nID))->EnableWindow(bEnable);
}

// One of the two buttons is enabled at a time: with TRUE, Purge Position is greyed and Home Return
// can be pressed.
void CCleaningTestDlg::ShowPurgePosition(BOOL bAtPurgePosition)
{
    GetDlgItem(IDC_PURGE_POSITION)->EnableWindow(!bAtPurgePosition);
    GetDlgItem(IDC_HOME_RETURN)->EnableWindow(bAtPurgePosition);
}

void CCleaningTestDlg::RunStep()
{
    switch (m_nStep) {
    case kStepRest:
        Protocol().WriteBlock(BuildCleanerRest());
        m_nStep = kStepServe;
        EnableButtons(TRUE);
        // Must follow EnableButtons, which has just enabled Home Return as well.
        ShowPurgePosition(FALSE);
        break;
    case kStepServe:
        if (m_bCloseRequest != 1)
            break;
        Protocol().WriteBlock(BuildCleanerRest());
        // Without a purge position to leave there is nothing to wait for. Otherwise the home
        // return is started first: a refused start ends with Cancel, an accepted one is awaited in
        // the next step.
        if (m_bAtPurgePosition != 1) {
            OnOK();
        } else if (WriteStart(REG_CLEAN_HOME_RETURN_START) != TRANSACTION_REPLIED) {
            OnCancel();
        } else {
            m_nStep = kStepHomeReturnDone;
        }
        break;
    case kStepHomeReturnDone:
        if (AwaitDone(REG_CLEAN_HOME_RETURN_DONE, Link().GetControlTabReplies().m_nCleanHomeReturnDone)
            == DoneOutcome::Done)
            OnOK();
        break;
    default: break;
    }
}

void CCleaningTestDlg::WriteCleaner()
{
    // Both values go out at each press, so switching the solenoid keeps the cleaner where it was:
    // Rear sends 1 and 0, and Solenoid ON after it sends 1 and 1.
    RunWaitDlg("Wait...", WAIT_CLEANER, m_nCleanerPos, m_nPurgeSolenoid);
}

void CCleaningTestDlg::OnBnClickedCleanerFront()
{
    m_nCleanerPos = 0;
    WriteCleaner();
}

void CCleaningTestDlg::OnBnClickedCleanerRear()
{
    m_nCleanerPos = 1;
    WriteCleaner();
}

void CCleaningTestDlg::OnBnClickedSolenoidOn()
{
    m_nPurgeSolenoid = 1;
    WriteCleaner();
}

void CCleaningTestDlg::OnBnClickedSolenoidOff()
{
    m_nPurgeSolenoid = 0;
    WriteCleaner();
}

void CCleaningTestDlg::OnBnClickedPurgePosition()
{
    if (RefusesHeadSideAction())
        return;
    // The flag and the buttons change only on IDOK; otherwise Purge Position stays enabled for
    // another try.
    if (RunWaitDlg("Wait... (Purge Position)", WAIT_PURGE_POSITION) == IDOK) {
        ShowPurgePosition(TRUE);
        m_bAtPurgePosition = 1;
    }
}

void CCleaningTestDlg::OnBnClickedHomeReturn()
{
    if (RunWaitDlg("Wait... (Home Return)", WAIT_HOME_RETURN) == IDOK) {
        ShowPurgePosition(FALSE);
        m_bAtPurgePosition = 0;
    }
}

void CCleaningTestDlg::OnBnClickedOk()
{
    m_bCloseRequest = 1;
    // Greyed now because the close is carried out at a later RunStep call, and no new motion may
    // start between the two.
    EnableButtons(FALSE);
}
