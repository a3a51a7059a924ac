/*
 * Writes one refill as a line of text and reads such lines back for display, using the same field
 * order in both directions.
 */
#include "screens/head/ink_refill_log_file.h"

#include "screens/head/ink_list_file.h"
#include "screens/head/text_stream_fields.h"

namespace {

constexpr char kFieldDelimiters[] = ",;";

struct RefillLine {
    int nDate = 0;
    InkField szCode = {};
    int nNumber = 0;
    InkField szName = {};
};

bool ReadRefillLine(FILE* fp, RefillLine& line)
{
    // The end of the file also ends a field.
    const auto field = [fp](char* pSlot, std::size_t nSlot) {
        return ReadDelimitedField(fp, pSlot, nSlot, kFieldDelimiters, false) != FieldEnd::Nothing;
    };
    // The order of the calls is the format, as each one consumes input, and && stops at the first
    // mismatch. After the date and its comma, "7TWA3,i00000042,Q5-C," gives 7TWA3, 42 and Q5-C.
    return ReadDecimal(fp, line.nDate) == DecimalResult::Number && std::fgetc(fp) != EOF
           && field(line.szCode, sizeof line.szCode) && std::fgetc(fp) == 'i'
           && ReadDecimal(fp, line.nNumber) == DecimalResult::Number && std::fgetc(fp) != EOF
           && field(line.szName, sizeof line.szName);
}

} // namespace

std::string RefillLogLine(const CTime& time, const char* pszCode, int nNumber, const char* pszName)
{
    CString strLine;
    strLine.Format("%04d%02d%02d,%s,i%08d,%s,\n", time.GetYear(), time.GetMonth(), time.GetDay(), pszCode, nNumber,
                   pszName);
    return strLine.str();
}

std::vector<CString> ReadRefillLog(FILE* fp)
{
    std::vector<CString> lines;
    RefillLine line;
    while (ReadRefillLine(fp, line)) {
        CString strShown;
        // The number was read as a plain integer, so 42 gets its zeros back here: i00000042.
        strShown.Format("%d,%s,i%08d,%s,", line.nDate, line.szCode, line.nNumber, line.szName);
        lines.push_back(strShown);
    }
    return lines;
}
