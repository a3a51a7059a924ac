/*
 * Polls the status block and draws it as lamps, a position and a mode text. One table drives it
 * all: it gives the control IDs and labels, the place of each lamp on the dialog, and the bit to
 * test. Each step reads the register into the link's machine status and then redraws from there,
 * so drawing never talks to the controller. The OK button only sets a flag that the next step
 * tests first.
 */
#include "screens/machine/dio_status_dlg.h"

#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "screens/host/screen_host.h"
#include "screens/host/status_images.h"

namespace {

constexpr UINT IDC_BELT_POSITION = 1616;
constexpr UINT IDC_WINDER_MODE_LABEL = 1842;
constexpr int kWinderManualBit = 21;
constexpr int kIoStatusLength = 32;
constexpr int kRows = 12;
constexpr short kRowPitch = 11;
constexpr short kTop = 8;
constexpr short kColumnWidth = 115;

} // namespace

// The index of a row is also the index into m_stcLamp and decides the position, so reordering rows
// moves lamps on the dialog. For rows that use the input word the byte number is ignored. "Roller
// Down" tests bit 3 of status byte 1, while "Winder Up" tests bit 11 of the input word.
const DioLamp kDioLampTable[kDioLamps] = {
    {1795, 1796, "Carriage Home", false, 0, 0, false},
    {1797, 1798, "Waste Ink", false, 0, 5, false},
    {1799, 1800, "Wrinkle", true, 0, 4, false},
    {1801, 1802, "Belt Home", false, 0, 6, false},
    {1803, 1804, "Cover Open", true, 0, 1, false},
    {1805, 1806, "Media End", true, 0, 9, false},
    {1807, 1808, "Air Low", true, 0, 2, false},
    {1809, 1810, "Miswinder Sensor", true, 0, 8, false},
    {1811, 1812, "Water Over", false, 0, 7, false},
    {1313, 1814, "Collision Sensor", true, 0, 0, false},
    {1815, 1816, "Pause Key", false, 0, 3, true},
    {1817, 1818, "Forward Key", false, 0, 1, true},
    {1819, 1820, "Reverse Key", false, 0, 2, true},
    {1821, 1822, "Buzzer Key", false, 0, 4, true},
    {1823, 1824, "Foot Switch", true, 0, 7, true},
    {1825, 1826, "Cleaning Front", false, 1, 0, true},
    {1827, 1828, "Cleaning Rear", false, 1, 1, true},
    {1829, 1830, "Roller Up", false, 1, 2, true},
    {1831, 1832, "Roller Down", false, 1, 3, true},
    {1833, 1834, "Winder Up", true, 0, 11, true},
    {1835, 1836, "Winder Down", true, 0, 12, true},
    {1837, 1838, "Winder CW (Manual)", true, 0, 19, true},
    {1839, 1840, "Winder CCW (Manual)", true, 0, 20, true},
    {1841, IDC_WINDER_MODE_LABEL, "Winder Auto/Manual", true, 0, kWinderManualBit, true},
};

namespace {

std::vector<DialogControl> DioStatusControls()
{
    std::vector<DialogControl> controls;
    for (int k = 0; k < kDioLamps; ++k) {
        const DioLamp& lamp = kDioLampTable[k];
        // Twelve rows to a column: entry 13 goes to column 1, row 1, which is x = 10 + 115 = 125
        // and y = 8 + 11 = 19.
        const auto x = static_cast<short>(10 + kColumnWidth * (k / kRows));
        const auto y = static_cast<short>(kTop + kRowPitch * (k % kRows));
        controls.push_back(LTEXT("#210", lamp.nLamp, x, y, 10, 9, SS_BITMAP));
        DialogControl label = LTEXT(lamp.pszLabel, lamp.nLabel, static_cast<short>(x + 13), y, 95, 9);
        // The winder label names the mode found at each step.
        controls.push_back(lamp.nLabel == IDC_WINDER_MODE_LABEL ? label.Dynamic() : label.Kept());
    }
    // 8 + 11 * 12 + 6 = 146, just below the last lamp row; a change of kRows moves this line and
    // the dialog height together.
    const short yBottom = kTop + kRowPitch * kRows + 6;
    controls.push_back(LTEXT("Belt Pos. (mm)", IDC_STATIC, 10, yBottom + 2, 60, 9).Kept());
    controls.push_back(EDITTEXT(IDC_BELT_POSITION, 72, yBottom, 60, 13, ES_RIGHT | ES_READONLY));
    controls.push_back(DEFPUSHBUTTON("OK", IDOK, 170, yBottom, 50, 16).Kept());
    return controls;
}

const DialogTemplateRegistrar kRegisterDioStatus({
    .id = IDD_DIO_STATUS_DLG,
    .caption = "I/O Status",
    .captionText = kKeptCaption,
    .cx = 240,
    .cy = kTop + kRowPitch * kRows + 30,
    .pointSize = 8,
    .swallowEnterEscape = true,
    .controls = DioStatusControls(),
});

} // namespace

CDioStatusDlg::CDioStatusDlg(CWnd*) : CWaitStepDlg(IDD_DIO_STATUS_DLG)
{
}

const MessageMap* CDioStatusDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CDioStatusDlg::OnBnClickedOk>(IDOK),
    });
    return &map;
}

void CDioStatusDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    // Ties each lamp control to the array slot of its table row, which ShowStatus relies on when
    // it sets the bitmaps.
    for (int k = 0; k < kDioLamps; ++k)
        DDX_Control(pDX, static_cast<int>(kDioLampTable[k].nLamp), m_stcLamp[k]);
}

void CDioStatusDlg::InitSteps()
{
    m_bCloseRequest = 0;
}

void CDioStatusDlg::OnBnClickedOk()
{
    m_bCloseRequest = 1;
}

// Shifts the wanted bit down to position 0 and masks the rest. It looks only at the stored status,
// so its answer is as old as the last read that was answered.
bool CDioStatusDlg::LampLit(const DioLamp& lamp)
{
    const CMachineStatus& machine = Machine();
    if (lamp.bInputWord)
        return ((machine.m_dwDiInputs >> lamp.nBit) & 1) != 0;
    return ((machine.m_IoStatusExt[lamp.nByte] >> lamp.nBit) & 1) != 0;
}

void CDioStatusDlg::RunStep()
{
    // Tested before the read, so a click on OK costs no further transaction.
    if (m_bCloseRequest == 1) {
        OnOK();
        return;
    }
    // After a failed read the values of the last one are shown again.
    Protocol().ReadRegister(REG_IO_STATUS, kIoStatusLength);
    ShowStatus();
}

void CDioStatusDlg::ShowStatus()
{
    const HBITMAP hRed = Host().StatusImage(kLampRed);
    const HBITMAP hBlue = Host().StatusImage(kLampBlue);
    const HBITMAP hGrey = Host().StatusImage(kLampGrey);
    for (int k = 0; k < kDioLamps; ++k) {
        const DioLamp& lamp = kDioLampTable[k];
        // A clear bit is grey whatever its kind; bKey chooses between blue and red only for a lit
        // lamp.
        m_stcLamp[k].SetBitmap(!LampLit(lamp) ? hGrey : lamp.bKey ? hBlue : hRed);
    }
    CString strPosition;
    // The stored word counts thousandths of a millimetre. The cast to int makes positions below
    // zero come out right: 0xFFFFFA24 shows as -1.500, where the unsigned value would show as
    // 4294965.796.
    strPosition.Format("%.3f", static_cast<int>(Machine().m_dwDioStatus) / 1000.0);
    SetDlgItemText(IDC_BELT_POSITION, strPosition);
    // The same bit lights the lamp beside this label, so a lit lamp goes with "Winder Manual" and
    // a grey one with "Winder Auto".
    const bool bManual = ((Machine().m_dwDiInputs >> kWinderManualBit) & 1) != 0;
    SetDlgItemText(IDC_WINDER_MODE_LABEL, bManual ? "Winder Manual" : "Winder Auto");
}
