/*
 * Turns stored integers into display texts, with HeadGapInInches choosing the unit for the length
 * functions.
 */
#include "screens/head/head_value_texts.h"

#include "screens/host/program_settings.h"
#include "units/unit_conversion.h"

CString TenthsText(int nTenths)
{
    CString str;
    // Dividing by 10.0 and not 10 keeps the decimal: 127 gives 12.7.
    str.Format("%.1f", nTenths / 10.0);
    return str;
}

bool HeadGapInInches()
{
    return g_nUnitSystem == 1;
}

CString GapText(int nTenths)
{
    if (!HeadGapInInches())
        return TenthsText(nTenths);
    CString str;
    str.Format("%.3lf", MillimeterToInch(nTenths / 10.0));
    return str;
}

CString BasePositionText(int nMillimetres)
{
    CString str;
    if (HeadGapInInches())
        str.Format("%.2lf", MillimeterToInch(nMillimetres));
    else
        str.Format("%d", nMillimetres);
    return str;
}

CString JogCaption(int nMillimetres)
{
    // Only the millimetre form forces a plus sign; in inches a jog of -100 still shows its minus,
    // "-3.94 Inch".
    CString str;
    if (HeadGapInInches())
        str.Format("%.2lf Inch", MillimeterToInch(nMillimetres));
    else
        str.Format("%+d mm", nMillimetres);
    return str;
}

CString LengthUnitText()
{
    return HeadGapInInches() ? "Inch" : "mm";
}
