/*
 * Lays out a read-only information page and fills it with text and pictures. The template is
 * registered during static initialisation, with the fixed labels empty and their texts supplied by
 * the caption table through the control IDs. When the page opens, OnInitDialog writes the serial
 * number and ink kind, hangs the legend's bitmaps and ends with UpdateDiskAndTotals. That method
 * measures drive D: and writes the disk usage and the printed length, so calling it again
 * refreshes only those two. The last good measurement stays in the page's members, and free
 * functions turn the raw figures into text.
 */
#include "screens/jobs/printer_information_tab.h"

#include "platform/files.h"
#include "platform/static_ctrl.h"
#include "screens/host/kind_of_ink.h"
#include "screens/host/program_settings.h"
#include "screens/host/screen_host.h"
#include "screens/host/status_images.h"
#include "text/texts.h"
#include "units/unit_conversion.h"

namespace {

// The legend's labels.
constexpr UINT IDC_SUB_TANK_LABEL = 1746;
constexpr UINT IDC_MAIN_TANK_LABEL = 1747;
constexpr UINT IDC_WORK_STATUS_LABEL = 1748;

// Each legend picture and the status panel's image it shows.
struct LegendPicture {
    UINT nID;
    UINT nImage;
};
// An ID here must also belong to a Picture in the template below, since OnInitDialog fetches the
// control by it and sets the bitmap directly. The image number goes to the host's StatusImage.
constexpr LegendPicture kLegend[] = {
    {1656, InkImages(PanelInk::K).nLittle},
    {1657, InkImages(PanelInk::K).nFull},
    {1658, InkImages(PanelInk::K).nEmpty},
    {1659, InkImages(PanelInk::K).anLevel[0]},
    {1660, InkImages(PanelInk::K).anLevel[1]},
    {1661, InkImages(PanelInk::K).anLevel[2]},
    {1662, InkImages(PanelInk::K).anLevel[3]},
    {1663, InkImages(PanelInk::K).anLevel[4]},
    {1664, kGaugeError},
    {1665, kLampGrey},
    {1666, kLampGreen},
    {1667, kLampRed},
};

// A label and its value, one row of a group.
DialogControl Label(UINT nID, short x, short y, short cx)
{
    return LTEXT("", nID, x, y, cx, 10);
}
DialogControl Value(UINT nID, short x, short y)
{
    return LTEXT("", nID, x, y, 140, 10).Dynamic();
}
DialogControl Picture(UINT nID, short x, short y)
{
    // SS_CENTERIMAGE keeps the control at its 20 by 20 size and centres the bitmap in it; with
    // SS_BITMAP alone the control would resize itself to the bitmap.
    return CONTROL("", nID, ControlClass::Static, SS_BITMAP | SS_CENTERIMAGE, x, y, 20, 20);
}
// A legend picture with its label centred below it.
constexpr short kGaugeLeft = 346;
constexpr short kGaugePitch = 29;
short GaugeX(int n)
{
    // The sum is an int, hence the cast back. Gauge 6 starts at 346 + 6 * 29 = 520 and ends at
    // 540, inside the group box whose right edge is 551.
    return static_cast<short>(kGaugeLeft + n * kGaugePitch);
}
DialogControl GaugeLabel(UINT nID, int n)
{
    // Starting 4 units left of a 20 wide picture, a 28 wide label has the same centre. It is one
    // unit narrower than the pitch, so neighbouring labels do not touch.
    return CTEXT("", nID, static_cast<short>(GaugeX(n) - 4), 70, 28, 10);
}
DialogControl GaugePercent(const char* pszText, int n)
{
    // The percentages read the same in any language, so their text stands here and they have no
    // row in the caption table.
    return CTEXT(pszText, IDC_STATIC, static_cast<short>(GaugeX(n) - 4), 70, 28, 10).Kept();
}

// A new fixed label needs a row in both lists, because Label creates it empty. Value controls have
// no caption row: their text is set at run time.
const PageTemplateRegistrar kRegisterPrinterInformationTab({
    .id = IDD_PRINTER_INFORMATION_TAB,
    .controls = {
        GROUPBOX("", 1738, 5, 5, 268, 126),
        Label(1723, 12, 20, 110),
        Value(IDC_INFO_SERIAL_NO, 126, 20),
        Label(1739, 12, 36, 200),
        Label(1740, 20, 50, 102),
        Value(IDC_INFO_FIRMWARE, 126, 50),
        Label(1741, 20, 63, 102),
        Value(IDC_INFO_FPGA, 126, 63),
        Label(1742, 12, 80, 110),
        Value(IDC_INFO_SPOOL_USAGE, 126, 80),
        Label(1730, 12, 96, 110),
        Value(IDC_INFO_PRINTED_LENGTH, 126, 96),
        Label(1476, 12, 112, 110),
        Value(IDC_INFO_PRINTED_TIME, 126, 112),
        GROUPBOX("", 1743, 5, 137, 268, 32),
        Label(1744, 12, 152, 110),
        Value(IDC_INFO_DRYER, 126, 152),
        GROUPBOX("", 1790, 5, 175, 268, 32),
        Label(1791, 12, 190, 110),
        Value(IDC_INFO_INK_KIND, 126, 190),
        // The legend: the status panel's pictures, each with the state it stands for.
        GROUPBOX("", 1745, 279, 5, 272, 126),
        Label(IDC_SUB_TANK_LABEL, 286, 24, 56),
        Picture(1656, kGaugeLeft, 19),
        Label(1749, 370, 24, 40),
        Picture(1657, 414, 19),
        Label(1750, 438, 24, 40),
        Label(IDC_MAIN_TANK_LABEL, 286, 56, 56),
        Picture(1658, GaugeX(0), 48),
        Picture(1659, GaugeX(1), 48),
        Picture(1660, GaugeX(2), 48),
        Picture(1661, GaugeX(3), 48),
        Picture(1662, GaugeX(4), 48),
        Picture(1663, GaugeX(5), 48),
        Picture(1664, GaugeX(6), 48),
        GaugeLabel(1751, 0),
        GaugePercent("20%", 1),
        GaugePercent("40%", 2),
        GaugePercent("60%", 3),
        GaugePercent("80%", 4),
        GaugePercent("100%", 5),
        GaugeLabel(1752, 6),
        Label(IDC_WORK_STATUS_LABEL, 286, 101, 56),
        Picture(1665, kGaugeLeft, 96),
        Label(1753, 370, 101, 30),
        Picture(1666, 404, 96),
        Label(1754, 428, 101, 30),
        Picture(1667, 462, 96),
        Label(1755, 486, 101, 50),
    },
    .captions = {
        {1738, g_strSystem},
        {1723, g_strPrinterSerialNo},
        {1739, g_strPrinterFirmwareVersion},
        {1740, g_strMainBoardFirmware},
        {1741, g_strMainBoardFpga},
        {1742, g_strSpoolUsage},
        {1730, g_strTotalPrintedLength},
        {1476, g_strTotalPrintedTime},
        {1743, g_strOptionalEquipment},
        {1744, g_strDryer},
        {1745, g_strStatusDisplay},
        {IDC_SUB_TANK_LABEL, g_strSubTank},
        {IDC_MAIN_TANK_LABEL, g_strMainTank},
        {IDC_WORK_STATUS_LABEL, g_strWorkStatus},
        {1749, g_strLittle},
        {1750, g_strFull},
        {1751, g_strEmpty},
        {1752, g_strError},
        {1753, g_strOff},
        {1754, g_strOn},
        {1755, g_strError},
        {1790, g_strInkInformation},
        {1791, g_strKindInk},
    },
});

} // namespace

double DriveGigabytes(ULONGLONG nBytes)
{
    // Whole mebibytes first, then 1024 of them to the unit: 1610612736 bytes give 1536, then 1.5.
    // A part of a mebibyte is dropped, and the DWORD holds the count for drives below 4 PiB.
    return static_cast<DWORD>(nBytes / 1048576) / 1024.0;
}

CString SpoolUsageText(double dFreeGB, double dTotalGB)
{
    const double dUsedGB = dTotalGB - dFreeGB;
    // A total of zero gives 0% instead of a division by zero. The percentage is cut, not rounded:
    // 125 free of 500 shows "375.0GB / 500.0GB (75%)".
    const int nPercent = dTotalGB > 0.0 ? static_cast<int>(dUsedGB / dTotalGB * 100) : 0;
    CString s;
    s.Format("%.1fGB / %.1fGB (%d%%)", dUsedGB, dTotalGB, nPercent);
    return s;
}

CString TotalPrintedLengthText(ULONGLONG nTotalMm, int nUnitSystem)
{
    CString s;
    // The total comes in millimetres. Yards keep two decimals, so the division is done in double;
    // metres are whole and rounded down, 1234999 mm showing as "1234 [m]".
    if (nUnitSystem == 1)
        s.Format("%.2lf [yd]", MeterToYard(static_cast<double>(nTotalMm) / 1000.0));
    else
        s.Format("%llu [m]", nTotalMm / 1000);
    return s;
}

CPrinterInformationTab::CPrinterInformationTab(CWnd* pParent) : CScreenPage(IDD_PRINTER_INFORMATION_TAB, pParent)
{
}

BOOL CPrinterInformationTab::OnInitDialog()
{
    CScreenPage::OnInitDialog();
    SetDlgItemText(IDC_INFO_SERIAL_NO, Host().ShipTab().m_strPrinterSerialNo);
    SetDlgItemText(IDC_INFO_INK_KIND, KindOfInkName(Host().ShipTab().m_nKindOfInk));
    for (const LegendPicture& picture : kLegend)
        static_cast<CStatic*>(GetDlgItem(static_cast<int>(picture.nID)))->SetBitmap(Host().StatusImage(picture.nImage));
    for (const UINT nID : {IDC_INFO_DRYER, IDC_INFO_FIRMWARE, IDC_INFO_FPGA, IDC_INFO_PRINTED_TIME})
        SetDlgItemText(static_cast<int>(nID), "");
    UpdateDiskAndTotals();
    return TRUE;
}

void CPrinterInformationTab::ScanFixedDrives()
{
    ULONGLONG nFree = 0;
    ULONGLONG nTotal = 0;
    // The first figure is the space free to the calling user, which a disk quota can make smaller
    // than the drive's. On failure the members keep the previous measurement, so a drive that
    // drops out later still shows its last known usage.
    if (!GetDiskFreeSpaceEx("D:\\", &nFree, &nTotal, nullptr))
        return;
    m_dDataDriveFreeGB = DriveGigabytes(nFree);
    m_dDataDriveTotalGB = DriveGigabytes(nTotal);
    m_bDataDriveMeasured = true;
}

void CPrinterInformationTab::UpdateDiskAndTotals()
{
    ScanFixedDrives();
    // Until the drive has once been measured there is nothing to show.
    SetDlgItemText(IDC_INFO_SPOOL_USAGE,
                   m_bDataDriveMeasured ? SpoolUsageText(m_dDataDriveFreeGB, m_dDataDriveTotalGB) : CString());
    // The unit system is read at each call, so a changed unit appears with the next update.
    SetDlgItemText(IDC_INFO_PRINTED_LENGTH,
                   TotalPrintedLengthText(Host().MainSettings().m_nTotalPrintedLength, g_nUnitSystem));
}
