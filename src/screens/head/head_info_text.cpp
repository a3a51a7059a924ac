#include "screens/head/head_info_text.h"

#include "platform/csv_field.h"

namespace {

constexpr char kContinuance[] = "CONTINUANCE";
constexpr char kStop[] = "STO        ";

// A character of the wide format: the value as a 16-bit character, as a signed byte passed
// to "%c" becomes one. False for the zero that ends the cell.
bool AppendWideChar(CString& str, int nValue)
{
    const auto ch = static_cast<char16_t>(nValue);
    if (ch == 0)
        return false;
    str += static_cast<char32_t>(ch);
    return true;
}

CString CharCells(const std::int8_t* pValues, int nCount, int nOffset, const char* pszSeparator)
{
    CString str;
    for (int i = 0; i < nCount; ++i) {
        if (i > 0 && pszSeparator)
            str += pszSeparator;
        if (!AppendWideChar(str, pValues[i] + nOffset))
            break;
    }
    return str;
}

CString UnitVoltText(const BYTE (&abyUnitVolt)[4])
{
    CString str;
    str.Format("%.1f  %.1f  %.1f  %.1f", abyUnitVolt[0] / 10.0, abyUnitVolt[1] / 10.0, abyUnitVolt[2] / 10.0,
               abyUnitVolt[3] / 10.0);
    return str;
}

CString AdjVoltText(std::int8_t chAdjVolt)
{
    CString str;
    str.Format("%2.1f[V]", chAdjVolt / 10.0);
    return str;
}

} // namespace

const char kHeadInfoCsvHeader[] = "Head,Serial No,Adj.Volt,Dly Sel,Stop Func.,Drive No.,Unit Volt\n";

HeadInfoRow FormatHeadInfoRow(const char* pszHead, const HeadInfoRecord& record)
{
    HeadInfoRow row;
    row[0] = pszHead;
    row[1] = CharCells(reinterpret_cast<const std::int8_t*>(record.szSerialNo), 8, 0, nullptr);
    row[2] = AdjVoltText(record.chAdjVolt);
    // Each delay select as the digit it stands for: 10 shows ':'.
    row[3] = CharCells(record.achDelaySel, 4, '0', "/");
    row[4] = (record.byStopFunc & 1) == 0 ? kContinuance : kStop;
    row[5].Format("%llu", record.ullDriveNo);
    row[6] = UnitVoltText(record.abyUnitVolt);
    return row;
}

std::string HeadInfoCsvLine(const char* pszHead, const HeadInfoRecord& record)
{
    std::string line = pszHead;
    line += ',';
    // The serial is the controller's text: written whole, byte for byte, as a text field.
    line += platform::CsvTextField(std::string_view(record.szSerialNo, sizeof record.szSerialNo));
    line += ',';
    line += AdjVoltText(record.chAdjVolt).str();
    line += ',';
    CString strDelay;
    strDelay.Format("%d/%d/%d/%d", record.achDelaySel[0], record.achDelaySel[1], record.achDelaySel[2],
                    record.achDelaySel[3]);
    line += strDelay.str();
    line += ',';
    // The export tests the whole byte where the list tests bit 0.
    line += record.byStopFunc == 0 ? kContinuance : kStop;
    line += ',';
    CString strDrive;
    strDrive.Format("%llu", record.ullDriveNo);
    line += strDrive.str();
    line += ',';
    line += UnitVoltText(record.abyUnitVolt).str();
    line += '\n';
    return line;
}
