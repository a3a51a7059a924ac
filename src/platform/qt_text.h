#pragma once
// Inside the layer: CString (UTF-8, positions in code points) to and from Qt's UTF-16 text.

#include "platform/cstring.h"

#include <QString>

namespace platform::detail {

// clang-format off
inline QString ToQ(const CString& s) { return QString::fromUtf8(s.GetString(), s.GetByteLength()); }
inline QString ToQ(const char* psz) { return QString::fromUtf8(psz ? psz : ""); }
inline CString FromQ(const QString& s) { return CString(s.toUtf8().toStdString()); }
// clang-format on

// UTF-16 index of the code point at nChar (clamped to the end).
inline int Utf16Index(const QString& s, int nChar)
{
    int i = 0;
    for (int n = 0; n < nChar && i < s.size(); ++n)
        i += (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
    return i;
}

// Code points before UTF-16 index i.
inline int CodePointIndex(const QString& s, int i)
{
    int n = 0;
    for (int k = 0; k < i && k < s.size(); ++n)
        k += (s.at(k).isHighSurrogate() && k + 1 < s.size()) ? 2 : 1;
    return n;
}

} // namespace platform::detail
