#pragma once
// CPrinterInformationTab: the printer information page of the main dialog: the serial
// number, the controller's versions, the data drive's use, the total printed length and
// time, the dryer, a legend of the status panel's pictures and the kind of ink. The page
// measures the drive and shows the printed length each time its tab is selected; the other
// values are written into it by the parts that learn them.

#include "platform/cstring.h"
#include "platform/win_types.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_PRINTER_INFORMATION_TAB = 445;

constexpr UINT IDC_INFO_SERIAL_NO = 1721;
constexpr UINT IDC_INFO_INK_KIND = 1722;
constexpr UINT IDC_INFO_SPOOL_USAGE = 1681;
constexpr UINT IDC_INFO_DRYER = 1682;
constexpr UINT IDC_INFO_FIRMWARE = 1683;
constexpr UINT IDC_INFO_FPGA = 1684;
constexpr UINT IDC_INFO_PRINTED_TIME = 1685;
constexpr UINT IDC_INFO_PRINTED_LENGTH = 1686;

// Bytes as the page counts gigabytes: whole MiB (kept in 32 bits), then / 1024.
double DriveGigabytes(ULONGLONG nBytes);
// "%.1fGB / %.1fGB (%d%%)" of the used space, the total and the percentage used; a drive
// of no size shows 0 %.
CString SpoolUsageText(double dFreeGB, double dTotalGB);
// Whole metres ("%llu [m]"), or yards ("%.2lf [yd]") in imperial units.
CString TotalPrintedLengthText(ULONGLONG nTotalMm, int nUnitSystem);

class CPrinterInformationTab : public CScreenPage {
public:
    explicit CPrinterInformationTab(CWnd* pParent = nullptr);

    void OnTabActivated() override { UpdateDiskAndTotals(); }

    // Drive D: measured again, the spool usage and the printed length shown.
    void UpdateDiskAndTotals();
    // The free and total space of drive D: (the DriveD folder); a failed query keeps the
    // values measured before.
    void ScanFixedDrives();

    double m_dDataDriveFreeGB = 0.0;
    double m_dDataDriveTotalGB = 0.0;
    bool m_bDataDriveMeasured = false;

protected:
    BOOL OnInitDialog() override;
};
