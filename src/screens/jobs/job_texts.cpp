/*
 * Builds the display strings for a job's list row, header information and settings panel. The row
 * and header functions open the job's file through a reader local to the call, so the readers used
 * for printing are not touched; the settings come from the job item alone. Translated words are
 * picked by the current language at the moment of the call, so strings made earlier must be built
 * again after a language change. A unit system of 1 gives inches, any other value millimetres.
 */
#include "screens/jobs/job_texts.h"

#include "platform/message_box.h"
#include "print/engine/rip_file.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"
#include "screens/input/select_choices.h"
#include "units/unit_conversion.h"

namespace {

// Indexed directly by the job's status, so the order here must follow the JOB_ constants.
constexpr const char* const* kStatusTexts[] = {
    g_strReceived, g_strStandby, g_strPrintWait, g_strPrinting, g_strPause, g_strPrinted, g_strAbort,
};

// The head is a table with one text per language; the tail is the same in all of them.
struct DotTypeParts {
    const char* const* pszHead;
    const char* pszTail;
};
constexpr DotTypeParts kDotTypeParts[4] = {
    {g_strFixed, " 1 [dpd]"},
    {g_strFixed, " 2 [dpd]"},
    {g_strFixed, " 3 [dpd]"},
    {g_strVariableMax, " 3"},
};

struct SizeUnit {
    double dBytes;
    const char* pszFormat;
};
// Largest unit first, because FileSizeText takes the first one that fits.
constexpr SizeUnit kSizeUnits[] = {
    {1073741824.0, "%.1f GB"},
    {1048576.0, "%.1f MB"},
    {1024.0, "%.1f KB"},
};

CString Text(const char* const* pszTable)
{
    return pszTable[g_nLanguage];
}

// A whole-millimetre setting: "%d" mm, or "%.2lf" inches.
CString MillimetresText(int nMm, int nUnitSystem)
{
    return nUnitSystem == 1 ? Formatted("%.2lf", MillimeterToInch(nMm)) : Formatted("%d", nMm);
}

// The argument's type picks the overload: a double keeps two decimals in millimetres, an int shows
// none.
CString MillimetresText(double dMm, int nUnitSystem)
{
    return nUnitSystem == 1 ? Formatted("%.2lf", MillimeterToInch(dMm)) : Formatted("%.2f", dMm);
}

// The job file's header in a reader of its own: false when it cannot be read, and then the
// reader's values are not the file's.
bool ReadHeader(CRipFile& rip, const JobItem& job)
{
    // The path has to be set before ReadJobInfo, which gets no other hint of the file.
    rip.m_strFilePath = job.strFilePath;
    return rip.ReadJobInfo() == 0;
}

CString UnreadableHeaderText()
{
    return Text(g_strColorRtlFileError);
}

} // namespace

void ShowMaxPrintWidthMessage(double dMargin, double dWidth, double dTotal)
{
    // Every language's text must take one int and then three doubles, in this order. The cast
    // drops a fraction of the limit, so 1850.5 would show as 1850.
    CString strMessage;
    strMessage.Format(g_strMaximumPrintWidthExceededMm[g_nLanguage], static_cast<int>(Host().Limits().m_dMaxPrintWidth),
                      dMargin, dWidth, dTotal);
    AfxMessageBox(strMessage, MB_OK);
}

CString JobStatusText(int nStatus)
{
    // The range test guards the table index; a status outside it gives an empty text.
    return nStatus >= JOB_RECEIVED && nStatus <= JOB_ABORT ? Text(kStatusTexts[nStatus]) : CString();
}

CString PrintModeText(int nPrintMode)
{
    // The pop-up's button of the mode says it; the pop-up's first button is Normal.
    for (const PrintModeChoice& choice : kPrintModeChoices)
        if (choice.nPrintMode == nPrintMode)
            return PrintModeChoiceText(choice);
    // A mode without a button still gets a text, that of the first choice.
    return PrintModeChoiceText(kPrintModeChoices[0]);
}

CString DotTypeText(int nDotType)
{
    if (nDotType < 0 || nDotType > 3)
        return CString();
    return Text(kDotTypeParts[nDotType].pszHead) + kDotTypeParts[nDotType].pszTail;
}

CString FileSizeText(ULONGLONG nBytes)
{
    for (const SizeUnit& unit : kSizeUnits) {
        const double dValue = static_cast<double>(nBytes) / unit.dBytes;
        // Strictly above one: 1536 bytes give "1.5 KB", but exactly 1024 stay "1024 Byte".
        if (dValue > 1.0)
            return Formatted(unit.pszFormat, dValue);
    }
    // At most 1024 bytes get here, so the cast to int loses nothing.
    return Formatted("%d Byte", static_cast<int>(nBytes));
}

CString JobNameOf(const CString& strFileName)
{
    // Drops the last four characters whatever they are: "job1.rtl" becomes "job1", and a name of
    // four or fewer becomes empty.
    const int nKeep = strFileName.GetLength() - 4;
    return strFileName.Left(nKeep > 0 ? nKeep : 0);
}

CString JobRowStatusText(const JobItem& job)
{
    if (job.strFilePath.IsEmpty())
        return JobStatusText(job.nStatus);
    CRipFile rip;
    // The error text only replaces what is shown; the stored status stays. Each call reads the
    // header again, so refreshing all rows costs one read per row.
    return ReadHeader(rip, job) ? JobStatusText(job.nStatus) : UnreadableHeaderText();
}

std::array<CString, kJobListColumns> JobListRowTexts(const JobItem& job, int nRow)
{
    CRipFile rip;
    // One read serves the status, width and length cells. The order of the texts is the column
    // order: status must stay at index 4 and progress at 6, where the job tab rewrites them.
    const bool bRead = ReadHeader(rip, job);
    return {
        Formatted("%d", nRow + 1),
        JobNameOf(job.strFileName),
        FormatFileTime(job.ftCreationTime),
        FormatFileTime(job.ftLastWriteTime),
        bRead ? JobStatusText(job.nStatus) : UnreadableHeaderText(),
        Formatted("%d", job.nOrderNo),
        Formatted("%d %%", job.nProgress),
        bRead ? Formatted("%.2f", rip.m_dWidthMm / 1000.0) : CString(),
        bRead ? Formatted("%.2f", rip.m_dLengthMm / 1000.0) : CString(),
        job.strMemo,
    };
}

RtlInfoTexts MakeRtlInfoTexts(const JobItem& job, int nUnitSystem)
{
    CRipFile rip;
    RtlInfoTexts t;
    // The texts below are filled in even when the read fails, so the caller must look at
    // bHeaderRead before showing those taken from the header.
    t.bHeaderRead = ReadHeader(rip, job);
    t.strJobName = JobNameOf(job.strFileName);
    t.strDpiAcross = Formatted("%d DPI", rip.m_nDpiAcross);
    t.strDpiAlong = Formatted("%d DPI", rip.m_nDpiAlong);
    t.strWidth = Formatted("%d ", rip.m_nRasterWidth) + Text(g_strPixel);
    t.strHeight = Formatted("%d ", rip.m_nRasterHeight) + Text(g_strPixel);
    t.strFileSize = FileSizeText(job.nFileSize);
    if (nUnitSystem == 1)
        t.strImageSize.Format("%.2lf x %.2lf", MillimeterToInch(rip.m_dWidthMm), MillimeterToInch(rip.m_dLengthMm));
    else
        t.strImageSize.Format("%.2f x %.2f", rip.m_dWidthMm, rip.m_dLengthMm);
    t.strStatus = JobStatusText(job.nStatus);
    t.strMemo = job.strMemo;
    return t;
}

JobSettingsTexts MakeJobSettingsTexts(const JobItem& job, int nUnitSystem)
{
    JobSettingsTexts t;
    t.strStatus = JobStatusText(job.nStatus);
    // Any repeat mode but 0 shows main and sub as lengths in the chosen unit; 0 shows them as
    // plain copy counts.
    t.bLengthMode = job.nRepeatMode != 0;
    if (t.bLengthMode) {
        t.strMain = MillimetresText(job.nMainLength, nUnitSystem);
        t.strSub = MillimetresText(job.nSubLength, nUnitSystem);
    } else {
        t.strMain = Formatted("%d", job.nMainCopyNo);
        t.strSub = Formatted("%d", job.nSubCopyNo);
    }
    t.strSpecifiedWidth = MillimetresText(job.dSpecifiedWidth, nUnitSystem);
    t.strSpecifiedLength = MillimetresText(job.dSpecifiedLength, nUnitSystem);
    t.strRightMargin = MillimetresText(job.nRightMargin, nUnitSystem);
    t.strDirection = Text(job.nDirection != 0 ? g_strSingle : g_strBidirectional);
    t.strPrintMode = PrintModeText(job.nPrintMode);
    t.strDotType = DotTypeText(job.nDotType);
    t.strColorBand = Text(job.bColorBand != 0 ? g_strOn : g_strOff);
    t.strLocation = MillimetresText(job.nColorBandPos, nUnitSystem);
    return t;
}
