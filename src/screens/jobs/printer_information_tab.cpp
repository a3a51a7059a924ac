#include "screens/jobs/printer_information_tab.h"

#include "text/texts.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control,
// and its caption table names them.
const DialogTemplateRegistrar kRegisterPrinterInformationTab({
    .id = IDD_PRINTER_INFORMATION_TAB,
    .cx = 556,
    .cy = 296,
    .pointSize = 8,
    .style = WS_CHILD,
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
        {1746, g_strSubTank},
        {1747, g_strMainTank},
        {1748, g_strWorkStatus},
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

CPrinterInformationTab::CPrinterInformationTab(CWnd* pParent) : CScreenPage(IDD_PRINTER_INFORMATION_TAB, pParent)
{
}
