/*
 * Builds a QFont from the Windows font parameters and keeps it in m_font, which Font() hands out.
 * CreateFont and SetFont each replace the held font, and DeleteObject drops it, after which Font()
 * gives the shared default again.
 */
#include "platform/font.h"

#include "platform/dialog_units.h"

#include <QFont>
#include <QFontMetrics>

CFont::CFont() = default;
CFont::~CFont() = default;

BOOL CFont::CreateFont(int nHeight, int, int, int, int nWeight, BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE,
                       BYTE, BYTE, BYTE, BYTE, LPCTSTR lpszFacename)
{
    int pixels = 0;
    if (nHeight < 0) {
        pixels = -nHeight;
    } else if (nHeight > 0) {
        // A cell height: find the character height whose cell is that high.
        const QFont probe = platform::detail::SubstituteFont(lpszFacename, 100);
        // If the 100-pixel probe has a cell of 125, a requested cell height of 20 gives 20 * 100 /
        // 125 = 16 pixels.
        const int cell100 = QFontMetrics(probe).height();
        pixels = cell100 > 0 ? std::max(1, nHeight * 100 / cell100) : nHeight;
    } else {
        pixels = platform::detail::MulDivRound(8, 96, 72);
    }
    QFont f = platform::detail::SubstituteFont(lpszFacename, pixels);
    // Zero keeps the substitute font's own weight; 1000 is brought down to 900.
    if (nWeight > 0)
        f.setWeight(static_cast<QFont::Weight>(std::clamp(nWeight, 100, 900)));
    f.setItalic(bItalic != 0);
    f.setUnderline(bUnderline != 0);
    f.setStrikeOut(cStrikeOut != 0);
    m_font = std::make_unique<QFont>(f);
    return TRUE;
}

BOOL CFont::DeleteObject()
{
    const bool had = m_font != nullptr;
    m_font.reset();
    return had ? TRUE : FALSE;
}

const QFont& CFont::Font() const
{
    static const QFont fallback = platform::detail::DialogFont("Microsoft Sans Serif", 8);
    return m_font ? *m_font : fallback;
}

void CFont::SetFont(const QFont& font)
{
    m_font = std::make_unique<QFont>(font);
}
