/*
 * Brings the controller and the program into step in a single timer tick. LoadData reads the
 * kReads registers and puts the total print time on the pages; only if that succeeds does SaveData
 * send the rows of kWrites from top to bottom, ending with the firmware run request. RunStep turns
 * the two results into OK or Cancel, and m_bFirmwareRunFailed tells it that the failure has
 * already been shown.
 */
#include "screens/machine/init_data_load_save_dlg.h"

#include "link/register_map.h"
#include "link/total_print_time.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"
#include "screens/host/program_settings.h"
#include "screens/host/screen_host.h"
#include "screens/machine/controller_settings_blocks.h"
#include "text/texts.h"

#include <span>

namespace {

constexpr UINT IDC_DATA_LOAD_SAVE_TEXT = 1481;
constexpr UINT IDC_DATA_LOAD_SAVE_PROGRESS = 1319;
// A timer identifier, not a time; that it equals the delay below has no effect.
constexpr UINT_PTR kDownloadTimer = 500;
constexpr UINT kDownloadDelayMs = 500;
// The end of the bar's range and the position of the last row of kWrites, so a row added to the
// table with its own position means moving both.
constexpr int kProgressEnd = 34;
constexpr int kFirmwareVersionLength = 24;

// Controls that show the total print time on the pages.
constexpr int IDC_INFO_TOTAL_PRINT_TIME = 1685;
// The ship page and the manager setting page both use this number for their control, so LoadData
// sends to it twice with different pages.
constexpr int IDC_SHIP_TOTAL_PRINT_TIME = 1617;

const WaitDialogRegistrar kRegisterInitDataLoadSave({
    .id = IDD_INIT_DATA_LOAD_SAVE_DLG,
    .captionText = g_strDataLoadSave,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls
    = {WaitText(g_strWaitDataLoadSave, IDC_DATA_LOAD_SAVE_TEXT), WaitProgressBar(IDC_DATA_LOAD_SAVE_PROGRESS)},
});

struct StartupRead {
    int nProgress;
    WORD wAddress;
    BYTE nLength;
};
// Every row must be replied to. The total print time has to be among them, because LoadData
// converts the value right after the loop.
const StartupRead kReads[] = {
    {1, REG_FIRMWARE_VERSION, kFirmwareVersionLength},
    {2, REG_HW_FPGA_VERSION, 4},
    {3, REG_TOTAL_PRINT_TIME, 4},
};

enum class WriteFailure {
    Stop,        // the download ends with the data save failure
    Ignore,      // the next write goes out all the same
    FirmwareRun, // the download ends with the firmware's own message
};

// One row of the download. SaveData calls pfnBlock just before each write, with k running from 0
// to nCount - 1, so a block is built from the settings as they stand at that moment.
struct StartupWrite {
    int nProgress;      // bar position before the write; 0 leaves it
    int nCount;         // writes of the row
    bool bProgressEach; // position nProgress + k before write k
    RegisterBlock (*pfnBlock)(CScreenHost& host, int k);
    WriteFailure failure;
};

// The order of the rows is the order of sending. The row at 9 sends the same request three times;
// the row at 12 sends 16 table blocks and moves the bar from 12 to 27, which is why the next row
// stands at 28. A position of 0 leaves the bar at 7 for the heater temperature. The run request
// stays last so that the firmware starts with the settings already sent.
const StartupWrite kWrites[] = {
    {3, 1, false, [](CScreenHost& h, int) { return BuildMachineOptions(AppliedMachineOptions(h)); },
     WriteFailure::Stop},
    {4, 1, false, [](CScreenHost& h, int) { return BuildSystemReference(AppliedSystemReference(h)); },
     WriteFailure::Stop},
    {5, 1, false,
     [](CScreenHost& h, int) {
         return BuildColorWeeping(h.CalibrationTab().m_nColorWeepingInterval, h.CalibrationTab().m_nColorWeepingVolume);
     },
     WriteFailure::Stop},
    {6, 1, false, [](CScreenHost& h, int) { return BuildColorVibration(h.ShipTab().m_nColorVibrationFreq); },
     WriteFailure::Stop},
    {7, 1, false, [](CScreenHost& h, int) { return BuildHeadEnable(h.ShipTab().m_nHEADControl); }, WriteFailure::Stop},
    {7, 1, false, [](CScreenHost& h, int) { return BuildHeaterEnable(h.ShipTab().m_nHeaterControlEnable); },
     WriteFailure::Stop},
    {0, 1, false, [](CScreenHost& h, int) { return BuildHeaterTemperature(h.ShipTab().m_nHeaterControlTemperature); },
     WriteFailure::Stop},
    {8, 1, false, [](CScreenHost& h, int) { return BuildFeedOffRequest(h.CalibrationTab().m_nFeedOffRequest); },
     WriteFailure::Stop},
    {9, 3, false, [](CScreenHost&, int) { return BuildDataPathInit(); }, WriteFailure::Stop},
    {10, 1, false,
     [](CScreenHost& h, int) { return BuildMediaRemainDistance(h.MainSettings().m_nMediaRemainDistance); },
     WriteFailure::Stop},
    {11, 1, false, [](CScreenHost& h, int) { return BuildBeltLength(h.ShipTab().m_nBeltLength); }, WriteFailure::Stop},
    {12, 16, true, [](CScreenHost&, int k) { return BuildFeedCompenTableBlock(g_abyFeedCompTable, k); },
     WriteFailure::Stop},
    {28, 1, false, [](CScreenHost& h, int) { return BuildPrintFrequency(AppliedPrintFrequencies(h), false); },
     WriteFailure::Stop},
    {29, 1, false, [](CScreenHost&, int) { return BuildInkPumpOff(); }, WriteFailure::Stop},
    {30, 1, false, [](CScreenHost&, int) { return BuildCleanerRest(); }, WriteFailure::Ignore},
    {31, 1, false, [](CScreenHost& h, int) { return BuildStartWeeping(h.ShipTab().m_nStartWeepingNumber); },
     WriteFailure::Ignore},
    {32, 1, false, [](CScreenHost& h, int) { return BuildMotionAccel(AppliedMotionAccel(h)); }, WriteFailure::Ignore},
    {33, 1, false,
     [](CScreenHost& h, int) {
         return BuildLinearFeedCompen(AppliedLinearFeedCompen(h), h.ShipTab().m_nCalibValue, true);
     },
     WriteFailure::Ignore},
    {kProgressEnd, 1, false, [](CScreenHost&, int) { return BuildFirmwareRun(); }, WriteFailure::FirmwareRun},
};

} // namespace

// The step timer fires once: with re-arming off, the download is not repeated while the dialog is
// closing.
CInitDataLoadSaveDlg::CInitDataLoadSaveDlg(CWnd*)
    : CWaitStepDlg(IDD_INIT_DATA_LOAD_SAVE_DLG, WaitStepTiming{.nStepTimer = kDownloadTimer,
                                                               .nStepPeriod = kDownloadDelayMs,
                                                               .bBusyRetry = false,
                                                               .bRearmAfterStep = false})
{
}

void CInitDataLoadSaveDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DATA_LOAD_SAVE_PROGRESS, m_progress);
}

void CInitDataLoadSaveDlg::InitSteps()
{
    m_progress.SetRange(0, kProgressEnd);
    m_progress.SetPos(0);
    UpdateData(FALSE);
}

void CInitDataLoadSaveDlg::RunStep()
{
    // The download runs once: the timer was killed before the first transaction.
    if (LoadData() == -1) {
        AfxMessageBox(g_strDataLoadFailedPleaseRun[g_nLanguage], MB_OK);
        OnCancel();
    } else if (SaveData() == -1) {
        // A failed run request has already shown its own message in SaveData, so the general one
        // would be a second box for the same failure.
        if (!m_bFirmwareRunFailed)
            AfxMessageBox(g_strDataSaveFailedPleaseRun[g_nLanguage], MB_OK);
        OnCancel();
    } else {
        OnOK();
    }
}

int CInitDataLoadSaveDlg::LoadData()
{
    for (const StartupRead& r : kReads) {
        m_progress.SetPos(r.nProgress);
        if (Protocol().ReadRegister(r.wAddress, r.nLength) != TRANSACTION_REPLIED)
            return -1;
    }
    // From here on the member holds whole seconds.
    const CString strTime = ConvertTotalPrintTime(Link().GetShipTabReplies());
    // The text is the same for all three pages and is made once, because the conversion changes
    // the stored value.
    Link().SetPageItemText(LinkPage::PrinterInformationTab, IDC_INFO_TOTAL_PRINT_TIME, strTime);
    Link().SetPageItemText(LinkPage::ShipTab, IDC_SHIP_TOTAL_PRINT_TIME, strTime);
    Link().SetPageItemText(LinkPage::ManagerSettingTab, IDC_SHIP_TOTAL_PRINT_TIME, strTime);
    return 0;
}

int CInitDataLoadSaveDlg::SaveData()
{
    CScreenHost& host = Host();
    for (const StartupWrite& w : kWrites) {
        // Rows that move the bar for each write are left to the inner loop.
        if (w.nProgress != 0 && !w.bProgressEach)
            m_progress.SetPos(w.nProgress);
        for (int k = 0; k < w.nCount; ++k) {
            if (w.bProgressEach)
                m_progress.SetPos(w.nProgress + k);
            const RegisterBlock b = w.pfnBlock(host, k);
            if (Protocol().WriteBlock(b) == TRANSACTION_REPLIED)
                continue;
            // A failure marked Ignore matches neither test and falls through to the next write. A
            // Stop failure leaves at once, so if block k = 5 of the feed table fails, the bar
            // stays at 17 and no later row is sent.
            if (w.failure == WriteFailure::Stop)
                return -1;
            if (w.failure == WriteFailure::FirmwareRun) {
                // The controller's firmware does not run: the link must not be started.
                AfxMessageBox("Firmware Run Fail", MB_OK);
                // Set before returning, because RunStep reads it to choose whether to show a
                // message.
                m_bFirmwareRunFailed = 1;
                return -1;
            }
        }
    }
    return 0;
}
