/*
 * Takes the job's snapshot of the screens' values. Numbers and the job row are copied, but each
 * side only points to the print tab's reader, so those readers must outlive the snapshot.
 */
#include "print/engine/print_job_settings.h"

#include "print/engine/print_globals.h"
#include "print/engine/rip_file.h"

namespace {

PrintJobSide SideOf(CRipFile& rip)
{
    // The braces fill PrintJobSide in declaration order, so reordering its fields means changing
    // this line too.
    return {&rip, rip.m_nPrintDir, rip.m_nDoubleStrike, rip.m_bVertMirror};
}

} // namespace

PrintJobSettings PrintJobSettingsOfScreens()
{
    const PrintTabJobValues& tab = g_printTab;
    PrintJobSettings s;
    s.nPrintMode = g_nPrintMode;
    s.nPassMode = g_nPassMode;
    s.bPrintFromPrintTab = g_bPrintFromPrintTab;
    s.nHeadNum = g_nHeadNum;
    s.nHeadNumFeed = g_nHeadNumFeed;
    s.nHeadBlockSlots = g_nHeadBlockSlots;
    s.bLayerMaskA = g_mainDlgPrint.m_bLayerMaskA;
    s.bLayerMaskB = g_mainDlgPrint.m_bLayerMaskB;
    s.bLayerMaskC = g_mainDlgPrint.m_bLayerMaskC;
    s.nBackCopyNumber = tab.m_nBackCopyNumber;
    s.bMultiBackCopy = tab.m_bMultiBackCopy;
    s.nSideCopyNumber = tab.m_nSideCopyNumber;
    s.nSideCopyMarginDots600 = tab.m_nSideCopyMarginDots600;
    s.nSideCopyMarginDots300 = tab.m_nSideCopyMarginDots300;
    s.bPrintByLength = tab.m_bPrintByLength;
    s.nWidthLines = tab.m_nWidthLines;
    s.nLengthLines = tab.m_nLengthLines;
    // Copies the row itself, so g_pCurJobRow must point to a row at this moment, a blank one
    // included.
    s.row = *g_pCurJobRow;
    s.sideA = SideOf(g_printTab.m_ripFileC1A);
    s.sideB = SideOf(g_printTab.m_ripFileC1B);
    return s;
}

const PrintJobSettings& NoPrintJobSettings()
{
    // Function-local statics, built on the first call and kept until the program ends, so the
    // returned reference and both reader pointers stay valid.
    static CRipFile s_noFileA;
    static CRipFile s_noFileB;
    static const PrintJobSettings s_settings = [] {
        PrintJobSettings s;
        s.sideA.pRipFile = &s_noFileA;
        s.sideB.pRipFile = &s_noFileB;
        return s;
    }();
    return s_settings;
}
