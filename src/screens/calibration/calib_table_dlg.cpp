#include "screens/calibration/calib_table_dlg.h"

#include "screens/host/screen_host.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <algorithm>
#include <iterator>
#include <vector>

const UINT kCalibTableHoriButtons[kCalibTableCells]
    = {1259, 1261, 1263, 1011, 1260, 1262, 1010, 1012, 1015, 1017, 1019, 1265, 1016, 1018, 1264, 1266};
const UINT kCalibTableBidirButtons[kCalibTableCells]
    = {1273, 1013, 1275, 1041, 1274, 1014, 1276, 1042, 1043, 1045, 1047, 1049, 1044, 1046, 1048, 1050};

namespace {

constexpr int kCellsPerMode = 4;
const char* const kColourLabels[kCellsPerMode] = {"Y", "O", "K", "Gy"};

// A box of one section and DPI mode: its group id, its caption and its place.
struct CellBox {
    UINT nGroup;
    TextTable caption;
    const UINT* pButtons; // the section's buttons; the box holds cells 4 x nMode to 4 x nMode + 3
    int nMode;
    short x;
    short y;
};

constexpr short kLeft = 5;
constexpr short kRight = 173;
constexpr short kBoxWidth = 163;
constexpr short kBoxHeight = 36;
constexpr short kBoxStep = 38;

short BoxY(int nRow)
{
    return static_cast<short>(4 + kBoxStep * nRow);
}

const CellBox kBoxes[] = {
    {1411, g_strHorizontal600Normal, kCalibTableHoriButtons, 0, kLeft, BoxY(0)},
    {1413, g_strHorizontal600Interleave, kCalibTableHoriButtons, 1, kLeft, BoxY(1)},
    {1412, g_strBidirectional600Normal, kCalibTableBidirButtons, 0, kLeft, BoxY(2)},
    {1418, g_strBidirectional600Interleave, kCalibTableBidirButtons, 1, kLeft, BoxY(3)},
    {1416, g_strHorizontal900Normal, kCalibTableHoriButtons, 2, kRight, BoxY(0)},
    {1417, g_strHorizontal900Interleave, kCalibTableHoriButtons, 3, kRight, BoxY(1)},
    {1419, g_strBidirectional900Normal, kCalibTableBidirButtons, 2, kRight, BoxY(2)},
    {1420, g_strBidirectional900Interleave, kCalibTableBidirButtons, 3, kRight, BoxY(3)},
};

std::vector<DialogControl> CalibTableControls()
{
    std::vector<DialogControl> c;
    for (const CellBox& box : kBoxes) {
        c.push_back(GROUPBOX(box.caption, box.nGroup, box.x, box.y, kBoxWidth, kBoxHeight));
        for (int j = 0; j < kCellsPerMode; ++j) {
            const auto x = static_cast<short>(box.x + 6 + 39 * j);
            c.push_back(CTEXT(kColourLabels[j], IDC_STATIC, x, static_cast<short>(box.y + 10), 36, 8).Kept());
            c.push_back(
                PUSHBUTTON("", box.pButtons[kCellsPerMode * box.nMode + j], x, static_cast<short>(box.y + 19), 36, 14)
                    .Dynamic());
        }
    }
    c.push_back(GROUPBOX(g_strClear_2, 1414, kLeft, 158, 120, 40));
    c.push_back(PUSHBUTTON(g_strHoriClear, IDC_CALIB_TABLE_HORI_CLEAR, 11, 170, 52, 22));
    c.push_back(PUSHBUTTON(g_strBidirClear, IDC_CALIB_TABLE_BIDIR_CLEAR, 67, 170, 52, 22));
    c.push_back(GROUPBOX(g_strLoadSave, 1415, 129, 158, 120, 40));
    c.push_back(PUSHBUTTON(g_strLoad, IDC_CALIB_TABLE_LOAD, 135, 170, 52, 22));
    c.push_back(PUSHBUTTON(g_strSave, IDC_CALIB_TABLE_SAVE, 191, 170, 52, 22));
    c.push_back(DEFPUSHBUTTON(g_strOk, IDOK, 255, 164, 40, 30));
    c.push_back(PUSHBUTTON(g_strCancel, IDCANCEL, 297, 164, 40, 30));
    return c;
}

const DialogTemplateRegistrar kRegisterCalibTable({
    .id = IDD_CALIB_TABLE_DLG,
    .captionText = g_strCalibrationTable,
    .cx = 341,
    .cy = 203,
    .pointSize = 11,
    .swallowEnterEscape = true,
    .controls = CalibTableControls(),
});

// The cell of a button: its section's cells and index, or none.
struct CellOf {
    bool bHorizontal = false;
    int k = -1;
};

CellOf FindCell(UINT nID)
{
    for (int k = 0; k < kCalibTableCells; ++k) {
        if (kCalibTableHoriButtons[k] == nID)
            return {true, k};
        if (kCalibTableBidirButtons[k] == nID)
            return {false, k};
    }
    return {};
}

template <class Applied>
auto& Word(Applied& anApplied, int k)
{
    const int nWord = CalibTableCellWord(k);
    return anApplied[nWord / kAlignColours][nWord % kAlignColours];
}

} // namespace

CCalibTableDlg::CCalibTableDlg(CWnd* pParent) : CDialog(IDD_CALIB_TABLE_DLG, pParent)
{
}

const MessageMap* CCalibTableDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CCalibTableDlg::OnBnClickedHoriClear>(IDC_CALIB_TABLE_HORI_CLEAR),
        ON_BN_CLICKED<&CCalibTableDlg::OnBnClickedBidirClear>(IDC_CALIB_TABLE_BIDIR_CLEAR),
        ON_BN_CLICKED<&CCalibTableDlg::OnBnClickedLoad>(IDC_CALIB_TABLE_LOAD),
        ON_BN_CLICKED<&CCalibTableDlg::OnBnClickedSave>(IDC_CALIB_TABLE_SAVE),
        // The 32 cells lie among these ids; the handler knows which.
        ON_CONTROL_RANGE<&CCalibTableDlg::OnBnClickedCell>(BN_CLICKED, 1010, 1276),
    });
    return &map;
}

BOOL CCalibTableDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    RefreshCells();
    return TRUE;
}

void CCalibTableDlg::FillFrom(const AdjustmentTabValues& adjustment)
{
    for (int k = 0; k < kCalibTableCells; ++k) {
        m_nHoriOffset[k] = Word(adjustment.m_nHoriApplied, k);
        m_nBidirOffset[k] = Word(adjustment.m_nBidirApplied, k);
    }
}

void CCalibTableDlg::WriteTo(AdjustmentTabValues& adjustment) const
{
    for (int k = 0; k < kCalibTableCells; ++k) {
        Word(adjustment.m_nHoriApplied, k) = m_nHoriOffset[k];
        Word(adjustment.m_nBidirApplied, k) = m_nBidirOffset[k];
    }
}

void CCalibTableDlg::RefreshCells()
{
    CString str;
    for (int k = 0; k < kCalibTableCells; ++k) {
        str.Format("%d", m_nHoriOffset[k]);
        SetDlgItemText(static_cast<int>(kCalibTableHoriButtons[k]), str);
        str.Format("%d", m_nBidirOffset[k]);
        SetDlgItemText(static_cast<int>(kCalibTableBidirButtons[k]), str);
    }
}

void CCalibTableDlg::OnBnClickedCell(UINT nID)
{
    const CellOf cell = FindCell(nID);
    if (cell.k < 0)
        return;
    // The title names the section and the colour, not the resolution or the mode.
    const CString strTitle = CString((cell.bHorizontal ? g_strHorizontal_2 : g_strBidirectional_2)[g_nLanguage])
                             + kColourLabels[cell.k % kCellsPerMode];
    int& nCell = cell.bHorizontal ? m_nHoriOffset[cell.k] : m_nBidirOffset[cell.k];
    Host().KeyPadInput(strTitle, &nCell, -50, 50, GetDlgItem(static_cast<int>(nID)), "", 0);
}

void CCalibTableDlg::ClearSection(int (&anCells)[kCalibTableCells], const char* const* pszQuestion)
{
    CMessageDlg ask;
    ask.m_strMessage = pszQuestion[g_nLanguage];
    ask.m_strOkCaption = g_strYes[g_nLanguage];
    ask.m_strCancelCaption = g_strNo[g_nLanguage];
    if (ask.DoModal() != IDOK)
        return;
    std::fill(std::begin(anCells), std::end(anCells), 0);
    RefreshCells();
}

void CCalibTableDlg::OnBnClickedHoriClear()
{
    ClearSection(m_nHoriOffset, g_strHorizontalDoYouReallyWant);
}

void CCalibTableDlg::OnBnClickedBidirClear()
{
    ClearSection(m_nBidirOffset, g_strBidirectionalDoYouReallyWant);
}
