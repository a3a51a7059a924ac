/*
 * Formats seconds as hours, minutes and seconds in the current language.
 */
#include "link/total_print_time.h"

#include "text/texts.h"

CString TotalPrintTimeText(unsigned uSeconds)
{
    CString strTime;
    strTime.Format(g_strHMS[g_nLanguage], static_cast<int>(uSeconds / 3600), static_cast<int>(uSeconds / 60 % 60),
                   static_cast<int>(uSeconds % 60));
    return strTime;
}

CString ConvertTotalPrintTime(ShipTabReplies& ship)
{
    // Divides in place, so call it once per reply: 37259 becomes 3725, shown as 1, 2, 5.
    ship.m_nTotalPrintTime /= 10;
    return TotalPrintTimeText(static_cast<unsigned>(ship.m_nTotalPrintTime));
}
