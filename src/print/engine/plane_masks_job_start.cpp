// The plane masks a two-layer job starts with, chosen by the main dialog's layer masks as the
// job screens set them before the start.

#include "print/engine/plane_masks.h"
#include "print/engine/print_globals.h"

void PreparePlaneMasksA(int nResolutionCode)
{
    if (g_mainDlgPrint.m_bLayerMaskA) {
        FillPlaneMaskSources();
        CopyPlaneMaskRowsHalf(nResolutionCode);
    } else if (g_mainDlgPrint.m_bLayerMaskB) {
        FillPlaneMasksUniform();
    }
}

void PreparePlaneMasksB(int nResolutionCode)
{
    if (g_mainDlgPrint.m_bLayerMaskA) {
        FillPlaneMaskSources();
        CopyPlaneMaskRowsValid(nResolutionCode);
    } else if (g_mainDlgPrint.m_bLayerMaskB) {
        FillPlaneMasksUniform();
    }
}
