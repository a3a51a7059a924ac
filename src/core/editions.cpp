/*
 * Looks up edition strings by model; with four strings per group, position 3 of the second group
 * is entry 1 * 4 + 3 = 7.
 */
#include "core/editions.h"

namespace {
// Outlives every call, so EditionString can return a reference to it.
const CString kNoEdition;
} // namespace

CString g_strWindowTitle;
int g_nModelType = 0;

const CString& EditionString(int nModelType, EditionPosition position)
{
    for (int i = 0; i < g_nEditionGroups; ++i)
        if (g_anEditionModel[i] == nModelType)
            return g_astrEdition[i * kEditionStrings + position];
    return kNoEdition;
}
