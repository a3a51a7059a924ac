/*
 * Lets the operator edit the machine's reference values on copies and sends them to the controller
 * as settings blocks. RunFactorySetup fills the copies from the applied settings, runs the dialog
 * and writes them back after OK. The buttons change only the copies, except the gap 0 reference
 * and the print time clear. OK merely raises m_bOkPressed; the next RunStep tick sends the blocks,
 * so the writing stays inside the step machine. A refused block ends the dialog with Cancel, and
 * the copies are then dropped.
 */
#include "screens/settings/factory_setup_dlg.h"

#include "link/register_map.h"
#include "link/total_print_time.h"
#include "platform/access_code.h"
#include "platform/message_box.h"
#include "screens/head/head_gap_0_ref_dlg.h"
#include "screens/head/heater_control_dlg.h"
#include "screens/host/controller_press.h"
#include "screens/host/screen_host.h"
#include "screens/machine/belt_length_calc_wait_dlg.h"
#include "screens/machine/controller_settings_blocks.h"
#include "screens/machine/total_print_time_clr_wait_dlg.h"
#include "text/texts.h"
#include "screens/input/keypad_password_dlg.h"
#include "screens/input/message_dlg.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// GetMessageMap routes ids by range, so 1193 to 1196 and 1211 to 1212 must stay key pad buttons;
// 1197 lies just outside the first range because it opens a dialog of its own.
constexpr UINT IDC_PRINT_ORIGIN = 1193;
constexpr UINT IDC_NULL_POINT = 1194;
constexpr UINT IDC_HEAD_TEMP_LIMIT = 1195;
constexpr UINT IDC_GAP_REFERENCE = 1196;
constexpr UINT IDC_GAP_0_REFERENCE = 1197;
constexpr UINT IDC_MEDIA_BACK_REF = 1198;
constexpr UINT IDC_BELT_LENGTH = 1199;
constexpr UINT IDC_WEEPING_INTERVAL = 1211;
constexpr UINT IDC_WEEPING_VOLUME = 1212;
constexpr UINT IDC_COLOR_VIBRATION = 1214;
constexpr UINT IDC_JOB_LOG_VIEW = 1003;
constexpr UINT IDC_FEED = 1004;
constexpr UINT IDC_HEATER_CONTROL = 1005;
constexpr UINT IDC_TOTAL_PRINT_TIME = 1355;
constexpr UINT IDC_TOTAL_PRINT_TIME_CLEAR = 1356;

// RunStep tests m_nStep only against 0, so this value just has to differ from 0 to keep the
// opening read from running again.
constexpr int kStepIdle = 10;

using D = CFactorySetupDlg;

// The key pad buttons; the limits are in stored units, the gap reference's are the model's.
struct KeyPadButton {
    UINT nID;
    const char* const* pszTitle;
    const char* const* pszUnit; // null: "[℃]" in every language
    int nMin;
    int nMax;
    int nDecimals;
    // A member pointer, so that one handler can serve all the rows; it is resolved against the
    // open dialog at the click.
    int D::*pValue;
};
// With one decimal a stored unit is a tenth: the print origin's -2000 to 2000 means -200.0 to
// 200.0 mm. The 0, 0 of the gap reference is never used as a range, because OnBnClickedKeyPad
// takes that one from Host().Limits().
const KeyPadButton kKeyPadButtons[] = {
    {IDC_PRINT_ORIGIN, g_strPrintOrigin, g_strMm, -2000, 2000, 1, &D::m_nPrintOrigin},
    {IDC_NULL_POINT, g_strNullPoint, g_strMm, 0, 10000, 1, &D::m_nNullPoint},
    {IDC_HEAD_TEMP_LIMIT, g_strHeadTemperatureLimit, nullptr, 0, 500, 1, &D::m_nHeadTemperatureLimit},
    {IDC_GAP_REFERENCE, g_strHeadGapReference_2, g_strMm, 0, 0, 1, &D::m_nHeadGapReference},
    {IDC_MEDIA_BACK_REF, g_strMediaBackReference, g_strMm, -1000, 1000, 1, &D::m_nMediaBackReference},
    {IDC_WEEPING_INTERVAL, g_strColorWeepingInterval, g_strMin, 0, 500, 0, &D::m_nColorWeepingInterval},
    {IDC_WEEPING_VOLUME, g_strColorWeepingVolume, g_strDrop, 1, 20000, 0, &D::m_nColorWeepingVolume},
    {IDC_COLOR_VIBRATION, g_strColorVibration, g_strKhz, 0, 300, 1, &D::m_nColorVibrationFreq},
};

// One button caption that UpdateControls writes. The gap 0 reference has a row here but none in
// kKeyPadButtons, since it is not typed in.
struct ShownValue {
    UINT nID;
    int D::*pValue;
    int nDecimals;
};
// Always in millimetres, whatever the unit system.
const ShownValue kShownValues[] = {
    {IDC_PRINT_ORIGIN, &D::m_nPrintOrigin, 1},
    {IDC_NULL_POINT, &D::m_nNullPoint, 1},
    {IDC_HEAD_TEMP_LIMIT, &D::m_nHeadTemperatureLimit, 1},
    {IDC_GAP_REFERENCE, &D::m_nHeadGapReference, 1},
    {IDC_GAP_0_REFERENCE, &D::m_nHeadGap0Reference, 1},
    {IDC_MEDIA_BACK_REF, &D::m_nMediaBackReference, 1},
    {IDC_WEEPING_INTERVAL, &D::m_nColorWeepingInterval, 0},
    {IDC_WEEPING_VOLUME, &D::m_nColorWeepingVolume, 0},
    {IDC_COLOR_VIBRATION, &D::m_nColorVibrationFreq, 1},
};

// Only a count of 1 divides by ten: 125 gives "12.5" with 1 and "125" with 0. Another count would
// also print the plain integer, so a value with two decimals needs its own branch.
CString ValueText(int nValue, int nDecimals)
{
    CString str;
    if (nDecimals == 1)
        str.Format("%.1f", nValue / 10.0);
    else
        str.Format("%d", nValue);
    return str;
}

// The value buttons and the print time field are created with empty text; UpdateControls and
// ShowTotalPrintTime fill them, so a new value button needs a row in kShownValues or its own line
// there.
std::vector<DialogControl> FactorySetupControls()
{
    std::vector<DialogControl> c = {
        GROUPBOX(g_strSystemReference, 1447, 5, 4, 166, 150),
        GROUPBOX(g_strInternalHeaterHead, 1451, 5, 158, 166, 38),
        PUSHBUTTON(g_strHeaterControl, IDC_HEATER_CONTROL, 12, 172, 152, 18),
        GROUPBOX(g_strColorWeeping, 1473, 176, 4, 156, 54),
        GROUPBOX(g_strVibration, 1476, 176, 62, 156, 36),
        GROUPBOX(g_strEtc, 1452, 176, 102, 156, 94),
    };
    const struct {
        TextTable pszLabel;
        UINT nLabel;
        UINT nButton;
        const char* pszUnit;
    } kReferences[] = {
        {g_strPrintOrigin, 1453, IDC_PRINT_ORIGIN, "mm"},     {g_strNullPoint, 1454, IDC_NULL_POINT, "mm"},
        {g_strHeadTempLimit, 1455, IDC_HEAD_TEMP_LIMIT, "℃"}, {g_strHeadGapRef, 1456, IDC_GAP_REFERENCE, "mm"},
        {g_strHeadGap0Ref, 1457, IDC_GAP_0_REFERENCE, "mm"},  {g_strMediaBackRef, 1458, IDC_MEDIA_BACK_REF, "mm"},
        {g_strBeltLength, 1459, IDC_BELT_LENGTH, "mm"},
    };
    // The 7 is the row count of kReferences and must change with it. Rows are 19 units apart: the
    // first button is at y = 16, the last at 16 + 19 * 6 = 130, ending at 145 inside the group
    // box, which ends at 154. Labels sit 3 units lower to line up with the button text.
    for (int k = 0; k < 7; ++k) {
        const auto y = static_cast<short>(16 + 19 * k);
        c.push_back(LTEXT(kReferences[k].pszLabel, kReferences[k].nLabel, 12, static_cast<short>(y + 3), 74, 10));
        c.push_back(PUSHBUTTON("", kReferences[k].nButton, 88, y, 54, 15).Dynamic());
        c.push_back(LTEXT(kReferences[k].pszUnit, IDC_STATIC, 146, static_cast<short>(y + 3), 20, 10).Kept());
    }
    // Adds the label and the button only. The caller adds the unit text itself at y + 3, as 19
    // goes with the row at 16.
    const auto row = [&](TextTable pszLabel, UINT nLabel, UINT nButton, short y) {
        c.push_back(LTEXT(pszLabel, nLabel, 183, static_cast<short>(y + 3), 70, 10));
        c.push_back(PUSHBUTTON("", nButton, 254, y, 50, 15).Dynamic());
    };
    row(g_strWeepingInterval, 1471, IDC_WEEPING_INTERVAL, 16);
    c.push_back(LTEXT(g_strMin_4, 1514, 307, 19, 22, 10));
    row(g_strWeepingVolume, 1472, IDC_WEEPING_VOLUME, 36);
    c.push_back(LTEXT(g_strDrop_2, 1515, 307, 39, 22, 10));
    row(g_strColorVibration, 1475, IDC_COLOR_VIBRATION, 76);
    c.push_back(LTEXT("kHz", IDC_STATIC, 307, 79, 22, 10).Kept());
    c.push_back(LTEXT(g_strJobLog, 1560, 183, 117, 70, 10));
    // The job log has no view of its own here: the button stays greyed.
    c.push_back(PUSHBUTTON(g_strView, IDC_JOB_LOG_VIEW, 254, 114, 50, 15, WS_DISABLED));
    c.push_back(LTEXT(g_strFeed, 1561, 183, 136, 70, 10));
    c.push_back(PUSHBUTTON("", IDC_FEED, 254, 133, 50, 15).Dynamic());
    c.push_back(LTEXT(g_strTotalPrintTime, 1450, 183, 155, 144, 10));
    c.push_back(EDITTEXT(IDC_TOTAL_PRINT_TIME, 183, 168, 96, 15, ES_READONLY | ES_RIGHT).Dynamic());
    c.push_back(PUSHBUTTON(g_strClear_2, IDC_TOTAL_PRINT_TIME_CLEAR, 283, 168, 44, 15));
    c.push_back(DEFPUSHBUTTON(g_strOk, IDOK, 100, 206, 64, 20));
    c.push_back(PUSHBUTTON(g_strCancel, IDCANCEL, 174, 206, 64, 20));
    return c;
}

const DialogTemplateRegistrar kRegisterFactorySetup({
    .id = IDD_FACTORY_SETUP_DLG,
    .captionText = g_strFactorySet,
    .cx = 337,
    .cy = 233,
    .pointSize = 11,
    .style = kConsoleFrame | WS_SYSMENU,
    .swallowEnterEscape = true,
    .controls = FactorySetupControls(),
});

// One block to send: pfnBlock builds it from the dialog's copies, or from the host's applied
// values, at the moment of sending, and pszFailure is a table indexed by g_nLanguage.
struct FactoryBlock {
    RegisterBlock (*pfnBlock)(const CFactorySetupDlg& d, CScreenHost& host);
    const char* const* pszFailure;
};

// WriteBlocks sends these in array order and stops at the first failure, so the order here is the
// order on the link.
const FactoryBlock kFactoryBlocks[] = {
    {[](const D& d, CScreenHost& host) {
         // Starting from the applied values keeps the fields that this dialog does not edit as
         // they are; only the four members below are replaced.
         SystemReferenceValues v = AppliedSystemReference(host);
         v.m_nPrintOrigin = d.m_nPrintOrigin;
         v.m_nHeadTemperatureLimit = d.m_nHeadTemperatureLimit;
         v.m_nHeadGapReference = d.m_nHeadGapReference;
         v.m_nHeadGap0Reference = d.m_nHeadGap0Reference;
         return BuildSystemReference(v);
     },
     g_strPleaseRetryFactorySet},
    {[](const D& d, CScreenHost&) { return BuildColorWeeping(d.m_nColorWeepingInterval, d.m_nColorWeepingVolume); },
     g_strPleaseRetryFactorySet},
    {[](const D& d, CScreenHost&) { return BuildColorVibration(d.m_nColorVibrationFreq); }, g_strPleaseRetryFactorySet},
    {[](const D& d, CScreenHost&) { return BuildHeaterEnable(d.m_nHeaterControlEnable); }, g_strPleaseRetryFactorySet},
    {[](const D& d, CScreenHost&) { return BuildHeaterTemperature(d.m_nHeaterControlTemperature); },
     g_strPleaseRetryFactorySet},
    {[](const D& d, CScreenHost&) { return BuildFeedOffRequest(d.m_nFeedOffRequest); }, g_strPleaseRetryFactorySet},
    {[](const D& d, CScreenHost&) { return BuildBeltLength(d.m_nBeltLength); }, g_strPleaseRetryFactorySet},
    {[](const D&, CScreenHost& host) {
         // This block takes nothing from the dialog: it sends the host's applied compensation and
         // calibration value again, and has its own failure text.
         return BuildLinearFeedCompen(AppliedLinearFeedCompen(host), host.ShipTab().m_nCalibValue, true);
     },
     g_strPleaseRetrySetting},
};

} // namespace

CFactorySetupDlg::CFactorySetupDlg(CWnd*) : CWaitStepDlg(IDD_FACTORY_SETUP_DLG)
{
}

// The key pad ids are not contiguous, hence four ranges for one handler; a single id is a range
// with equal ends. Each id routed to OnBnClickedKeyPad also needs a row in kKeyPadButtons, or its
// click does nothing.
const MessageMap* CFactorySetupDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_CONTROL_RANGE<&D::OnBnClickedKeyPad>(BN_CLICKED, IDC_PRINT_ORIGIN, IDC_GAP_REFERENCE),
        ON_CONTROL_RANGE<&D::OnBnClickedKeyPad>(BN_CLICKED, IDC_MEDIA_BACK_REF, IDC_MEDIA_BACK_REF),
        ON_CONTROL_RANGE<&D::OnBnClickedKeyPad>(BN_CLICKED, IDC_WEEPING_INTERVAL, IDC_WEEPING_VOLUME),
        ON_CONTROL_RANGE<&D::OnBnClickedKeyPad>(BN_CLICKED, IDC_COLOR_VIBRATION, IDC_COLOR_VIBRATION),
        ON_CONTROLLER_CLICKED<&D::OnBnClickedHeadGap0Ref>(IDC_GAP_0_REFERENCE),
        ON_CONTROLLER_CLICKED<&D::OnBnClickedOk>(IDOK),
        ON_BN_CLICKED<&D::OnBnClickedCancel>(IDCANCEL),
        ON_CONTROLLER_CLICKED<&D::OnBnClickedTotalPrintTimeClear>(IDC_TOTAL_PRINT_TIME_CLEAR),
        ON_BN_CLICKED<&D::OnBnClickedFeed>(IDC_FEED),
        ON_BN_CLICKED<&D::OnBnClickedHeaterControl>(IDC_HEATER_CONTROL),
        ON_CONTROLLER_CLICKED<&D::OnBnClickedBeltLength>(IDC_BELT_LENGTH),
    });
    return &map;
}

void CFactorySetupDlg::InitSteps()
{
    UpdateControls();
    // RunFactorySetup does not set this text, so the field stays empty until the first tick has
    // read the time.
    SetDlgItemText(IDC_TOTAL_PRINT_TIME, m_strTotalPrintTime);
    m_bOkPressed = 0;
}

// Writes every value caption again from the members. Handlers that change a member themselves call
// it afterwards, since nothing else ties a caption to its member.
void CFactorySetupDlg::UpdateControls()
{
    for (const ShownValue& v : kShownValues)
        SetDlgItemText(static_cast<int>(v.nID), ValueText(this->*v.pValue, v.nDecimals));
    // The member holds a request to switch the feed off, so 0 shows On and any other value Off.
    SetDlgItemText(IDC_FEED, m_nFeedOffRequest == 0 ? g_strOn[g_nLanguage] : g_strOff[g_nLanguage]);
    CString strBelt;
    // Micrometres shown as millimetres: 1234567 gives "1234.567".
    strBelt.Format("%.3f", m_nBeltLength / 1000.0);
    SetDlgItemText(IDC_BELT_LENGTH, strBelt);
}

// The key pad gets the address of the dialog's own copy, so the applied setting does not change
// before OK. An id without a row is ignored.
void CFactorySetupDlg::OnBnClickedKeyPad(UINT nID)
{
    const auto* p = std::ranges::find(kKeyPadButtons, nID, &KeyPadButton::nID);
    if (p == std::end(kKeyPadButtons))
        return;
    // Only this button's range depends on the machine model, so it is looked up at the click
    // instead of standing in the table.
    const bool bGap = nID == IDC_GAP_REFERENCE;
    Host().KeyPadInput(p->pszTitle[g_nLanguage], &(this->*p->pValue), bGap ? Host().Limits().m_nGapRangeMin : p->nMin,
                       bGap ? Host().Limits().m_nGapRangeMax : p->nMax, GetDlgItem(static_cast<int>(nID)),
                       p->pszUnit ? CString(p->pszUnit[g_nLanguage]) : CString("[℃]"), p->nDecimals);
}

void CFactorySetupDlg::OnBnClickedHeadGap0Ref()
{
    // The references found are applied and saved at once, even if this dialog is cancelled.
    ShipTabValues& ship = Host().ShipTab();
    CHeadGap0RefDlg dlg;
    dlg.m_nGapRef = m_nHeadGapReference;
    dlg.m_nGap0Ref = m_nHeadGap0Reference;
    // The base position has no copy in this dialog: it comes straight from the applied settings
    // and goes straight back there.
    dlg.m_nBasePos = ship.m_nHeadGapBasePosition;
    if (dlg.DoModal() == IDOK) {
        // The copies must take the new references too; otherwise a later OK would send the old
        // ones and RunFactorySetup would write them back over the applied settings.
        m_nHeadGapReference = dlg.m_nGapRef;
        m_nHeadGap0Reference = dlg.m_nGap0Ref;
        ship.m_nHeadGapReference = dlg.m_nGapRef;
        Link().GetShipTabReplies().m_nHeadGap0Reference = dlg.m_nGap0Ref;
        ship.m_nHeadGapBasePosition = dlg.m_nBasePos;
        Host().SaveSettings();
    }
    UpdateControls();
}

void CFactorySetupDlg::OnBnClickedFeed()
{
    // Only the copy is switched; the controller gets the request with the blocks sent on OK.
    m_nFeedOffRequest = m_nFeedOffRequest == 0 ? 1 : 0;
    UpdateControls();
}

void CFactorySetupDlg::OnBnClickedHeaterControl()
{
    // Both arrays are this dialog's copies, kHeadArrayEntries long, and go out as two separate
    // blocks on OK.
    EditHeaters(m_nHeaterControlEnable, m_nHeaterControlTemperature);
}

void CFactorySetupDlg::OnBnClickedBeltLength()
{
    // The measured length reaches the controller only with the blocks sent on OK.
    CBeltLengthCalcWaitDlg dlg;
    if (dlg.DoModal() == IDOK) {
        // The measurement is taken from the link's replies, in micrometres like m_nBeltLength, and
        // only after the wait dialog ended with OK.
        m_nBeltLength = Link().GetShipTabReplies().m_nBeltLengthMeasured;
        UpdateControls();
    }
}

// Asks for the code first; leaving the key pad without OK ends here silently, while a wrong code
// brings a message. The clear runs in its own wait dialog, independently of this dialog's OK.
void CFactorySetupDlg::OnBnClickedTotalPrintTimeClear()
{
    CKeyPadPasswordDlg pad;
    pad.m_strTitle = g_strTotalPrintTimeClearPassword[g_nLanguage];
    if (pad.DoModal() != IDOK)
        return;
    if (platform::CheckAccessCode(kTotalPrintTimeClearCode, pad.m_strInput)) {
        CTotalPrintTimeClrWaitDlg clear;
        clear.DoModal();
        // Runs whatever the clear dialog returned, because the field shows what the link holds,
        // not what was asked for.
        ShowTotalPrintTime();
        return;
    }
    CMessageDlg box;
    box.m_strMessage = g_strPasswordIncorrect[g_nLanguage];
    box.m_strOkCaption = "OK";
    box.m_strCancelCaption = "Cancel";
    box.m_bEnableOk = 1;
    box.m_bEnableCancel = 0;
    box.DoModal();
}

// Sends nothing itself: RunStep sees the flag at its next tick, which does not start while another
// transaction is pending. Both buttons are disabled because messages are still pumped during the
// writes, and a second OK or a Cancel could otherwise arrive among the blocks.
void CFactorySetupDlg::OnBnClickedOk()
{
    m_bOkPressed = 1;
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
}

void CFactorySetupDlg::OnBnClickedCancel()
{
    OnCancel();
}

// Formats the value the link already stores and reads no register, so a fresh time needs a read
// beforehand, as in RunStep.
void CFactorySetupDlg::ShowTotalPrintTime()
{
    m_strTotalPrintTime = ConvertTotalPrintTime(Link().GetShipTabReplies());
    SetDlgItemText(IDC_TOTAL_PRINT_TIME, m_strTotalPrintTime);
}

// Each block is built just before it is written. If the third is refused, the first two have
// already reached the controller and the other five are not sent; the applied settings stay as
// they were, because RunFactorySetup copies back only after OK.
bool CFactorySetupDlg::WriteBlocks()
{
    for (const FactoryBlock& b : kFactoryBlocks) {
        // Only a replied transaction counts as taken; every other result ends the sequence.
        if (Protocol().WriteBlock(b.pfnBlock(*this, Host())) != TRANSACTION_REPLIED) {
            AfxMessageBox(b.pszFailure[g_nLanguage], MB_OK);
            OnCancel();
            return false;
        }
    }
    return true;
}

// The first tick reads the total print time; each later tick only looks for the OK flag. An OK
// pressed before the first tick therefore waits for the second.
void CFactorySetupDlg::RunStep()
{
    if (m_nStep == 0) {
        // Leaving step 0 before the read makes it a single attempt, even when it fails.
        m_nStep = kStepIdle;
        // A failed read leaves the last value the link stored.
        Protocol().ReadRegister(REG_TOTAL_PRINT_TIME, 4);
        ShowTotalPrintTime();
        return;
    }
    // The order of the test matters: blocks are written only after OK was pressed. When
    // WriteBlocks returns false it has already called OnCancel, so OnOK must not follow.
    if (m_bOkPressed == 1 && WriteBlocks())
        OnOK();
}

INT_PTR RunFactorySetup()
{
    CScreenHost& host = Host();
    ShipTabValues& ship = host.ShipTab();
    CalibrationTabValues& calibration = host.CalibrationTab();
    CFactorySetupDlg dlg;
    // Each of the dialog's values and the applied setting it comes from and goes back to.
    const std::pair<int*, int*> values[] = {
        {&dlg.m_nPrintOrigin, &ship.m_nPrintOrigin},
        {&dlg.m_nHeadGapReference, &ship.m_nHeadGapReference},
        {&dlg.m_nHeadGap0Reference, &Link().GetShipTabReplies().m_nHeadGap0Reference},
        {&dlg.m_nColorVibrationFreq, &ship.m_nColorVibrationFreq},
        {&dlg.m_nBeltLength, &ship.m_nBeltLength},
        {&dlg.m_nHeadTemperatureLimit, &calibration.m_nHeadTempLimit},
        {&dlg.m_nMediaBackReference, &calibration.m_nMediaBackReference},
        {&dlg.m_nColorWeepingInterval, &calibration.m_nColorWeepingInterval},
        {&dlg.m_nColorWeepingVolume, &calibration.m_nColorWeepingVolume},
        {&dlg.m_nFeedOffRequest, &calibration.m_nFeedOffRequest},
    };
    const std::pair<int*, int*> arrays[] = {
        {dlg.m_nHeaterControlEnable, ship.m_nHeaterControlEnable},
        {dlg.m_nHeaterControlTemperature, ship.m_nHeaterControlTemperature},
    };
    // The same pairs serve both directions, so a new plain value needs one row in the table to be
    // loaded here and stored after OK.
    for (const auto& [pDialog, pApplied] : values)
        *pDialog = *pApplied;
    for (const auto& [pDialog, pApplied] : arrays)
        std::copy_n(pApplied, kHeadArrayEntries, pDialog);
    // The null point has no applied setting behind it, so it starts from 0 at every opening and is
    // not copied back.
    dlg.m_nNullPoint = 0;
    const INT_PTR nResult = dlg.DoModal();
    // Any other result leaves the applied settings without the dialog's copies; what the gap 0
    // reference stored stays.
    if (nResult == IDOK) {
        for (const auto& [pDialog, pApplied] : values)
            *pApplied = *pDialog;
        for (const auto& [pDialog, pApplied] : arrays)
            std::copy_n(pDialog, kHeadArrayEntries, pApplied);
    }
    host.SaveSettings();
    return nResult;
}
