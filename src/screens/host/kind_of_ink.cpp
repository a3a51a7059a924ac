/*
 * Gives an ink kind's name in the current language: 1 gives g_strDisperse1, and a number outside 0
 * to 2 an empty string.
 */
#include "screens/host/kind_of_ink.h"

#include "text/texts.h"

#include <iterator>

CString KindOfInkName(int nKindOfInk)
{
    const char* const* const apszNames[] = {g_strReactive1, g_strDisperse1, g_strAcid1};
    if (nKindOfInk < 0 || nKindOfInk >= static_cast<int>(std::size(apszNames)))
        return {};
    return apszNames[nKindOfInk][g_nLanguage];
}
