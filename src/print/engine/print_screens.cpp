#include "print/engine/print_screens.h"

PrintTabJobValues g_printTab;

namespace {
JobRowPrintValues s_curJobRow;
}

JobRowPrintValues* g_pCurJobRow = &s_curJobRow;

void SetCurrentJobRow(const JobRowPrintValues& row)
{
    s_curJobRow = row;
    g_pCurJobRow = &s_curJobRow;
}

CalibrationTabPatternValues g_calibrationTabPattern;

CPrintScreensHost* g_pPrintScreensHost = nullptr;

void PumpPrintScreensMessage()
{
    if (g_pPrintScreensHost)
        g_pPrintScreensHost->PumpOneMessage();
}

void ResetPrintTabProgress(DWORD nTotalBands)
{
    g_printTab.m_nProgressMax = static_cast<int>(nTotalBands);
    g_printTab.m_nProgressPos = 0;
    g_printTab.m_strProgressPercent.Format("%d%%", 0);
    if (g_pPrintScreensHost)
        g_pPrintScreensHost->UpdatePrintTabControls();
    g_printTab.m_nCopyCount = 0;
}
