/*
 * Appends one fixed set of caption rows to a page's own rows, so pages with this group share
 * control numbers and captions.
 */
#include "screens/jobs/rtl_file_information.h"

#include "text/texts.h"

namespace {
// Rows with two texts give the millimetre caption first, then the inch one. A page using them must
// not give these numbers to other controls.
const CaptionRow kRtlFileInformationCaptions[] = {
    {1758, g_strMainScanResolution},
    {1759, g_strSubScanResolution},
    {1760, g_strImageWidth},
    {1761, g_strImageLength},
    {1762, g_strImageFileSize},
    {1763, g_strImageSizeMm, g_strImageSizeInch},
    {1764, g_strPrintSet},
    {1765, g_strRepeat},
    {1018, g_strCounter},
    {1019, g_strLength},
    {1766, g_strMain},
    {1767, g_strSub},
    {1768, g_strSpecifiedWidth},
    {1769, g_strSpecifiedLength},
    {1398, g_strRightMarginMm, g_strRightMarginInch},
    {1770, g_strPrintDirection},
    {1391, g_strPrintMode_2},
    {1771, g_strDpd},
    {1772, g_strColorBand},
    {1773, g_strLocationMm, g_strLocationInch},
};
} // namespace

std::vector<CaptionRow> WithRtlFileInformation(std::initializer_list<CaptionRow> pageRows)
{
    std::vector<CaptionRow> rows(pageRows);
    // The page's own rows stay in front, in the order given.
    rows.insert(rows.end(), std::begin(kRtlFileInformationCaptions), std::end(kRtlFileInformationCaptions));
    return rows;
}
