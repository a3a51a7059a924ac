/*
 * Turns the font and rectangle of a dialog template into pixels. DialogFont makes a pixel height
 * from the point size, DialogBaseUnits measures the resulting font, and MapDialogRect scales
 * template coordinates by those two measures.
 */
#include "platform/dialog_units.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QList>
#include <QStringList>

#include <cstdlib>

namespace platform::detail {

int MulDivRound(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product is formed in 64 bits so that two large ints cannot overflow it. Rounding works
    // on magnitudes and the sign is put back last: -3 * 1 / 2 gives (3 + 1) / 2 = 2, hence -2.
    const long long n = static_cast<long long>(a) * b;
    const long long q
        = (std::llabs(n) + std::llabs(static_cast<long long>(c)) / 2) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(((n < 0) != (c < 0)) ? -q : q);
}

QString SubstituteFamily()
{
    // Looked up on the first call and kept, so fonts installed later go unnoticed.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* f : {"Noto Sans CJK KR", "Noto Sans CJK SC", "Noto Sans CJK JP", "Noto Sans CJK TC"})
            if (installed.contains(QString::fromLatin1(f)))
                return QString::fromLatin1(f);
        // Any sans-serif that writes both Korean and Chinese.
        for (const QString& f : QFontDatabase::families(QFontDatabase::Korean))
            if (QFontDatabase::writingSystems(f).contains(QFontDatabase::SimplifiedChinese))
                return f;
        return QStringLiteral("sans-serif");
    }();
    return family;
}

QFont SubstituteFont(const char*, int nPixelHeight)
{
    QFont f(SubstituteFamily());
    f.setPixelSize(nPixelHeight > 0 ? nPixelHeight : 1);
    return f;
}

QFont DialogFont(const char* pszFace, int nPointSize)
{
    // 9 points give 12 pixels; a size of zero or less counts as 8 points, which is 10.67 and
    // rounds to 11.
    return SubstituteFont(pszFace, MulDivRound(nPointSize > 0 ? nPointSize : 8, 96, 72));
}

BaseUnits DialogBaseUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return BaseUnits{(width / 26 + 1) / 2, fm.height()};
}

RECT MapDialogRect(const RECT& dlu, const BaseUnits& u)
{
    return RECT{MulDivRound(dlu.left, u.cx, 4), MulDivRound(dlu.top, u.cy, 8), MulDivRound(dlu.right, u.cx, 4),
                MulDivRound(dlu.bottom, u.cy, 8)};
}

} // namespace platform::detail
