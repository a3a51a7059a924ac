/*
 * Holds text as UTF-8 bytes but counts and indexes it in code points. utf8::Next, which reads one
 * code point and moves the byte index on, and utf8::Append, which writes one, carry the rest.
 * ByteOffset turns a character index into a byte offset, from which the cutting and editing
 * methods work on bytes; searches turn a byte position back into a character index by counting.
 * Methods that take a character set decode it first and treat a null set as empty. UTF-16 text and
 * fixed little-endian fields are converted at the end.
 */
#include "platform/cstring.h"

#include "platform/byte_order.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace utf8 {

// Decodes the code point at i, which must be below s.size(), and moves i past it. A bad or cut-off
// sequence gives U+FFFD and moves i by one byte only, so a loop over the string still advances and
// resumes at the next byte. The lead byte tells how many bytes follow: E2 starts with the value 2
// and two more bytes, and 82 and AC add six bits each, which makes 0x20AC.
char32_t Next(std::string_view s, std::size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int nExtra = 0;
    char32_t cp = 0;
    // clang-format off
    if ((b0 & 0xE0) == 0xC0) { nExtra = 1; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { nExtra = 2; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { nExtra = 3; cp = b0 & 0x07; }
    else { ++i; return 0xFFFD; }
    if (i + nExtra >= s.size()) { ++i; return 0xFFFD; }
    // clang-format on
    for (int k = 1; k <= nExtra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += 1 + nExtra;
    return cp;
}

// Writes cp in as few bytes as its value needs: 0xE9 is above 0x7F and becomes C3 A9. A value of
// 0x110000 or more is written as U+FFFD.
void Append(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        Append(out, 0xFFFD);
    }
}

int CountCodePoints(std::string_view s)
{
    int n = 0;
    // Continuation bytes have the form 10xxxxxx; leaving them out counts one byte for each
    // character of well-formed text.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace utf8

namespace {

bool IsAscii(const std::string& s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

std::u32string ToCodePoints(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
        out += utf8::Next(s, i);
    return out;
}

std::string FromCodePoints(std::u32string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s)
        utf8::Append(out, c);
    return out;
}

bool InSet(char32_t ch, const std::u32string& set)
{
    return set.find(ch) != std::u32string::npos;
}

// clang-format off
char32_t AsciiLower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
char32_t AsciiUpper(char32_t c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }
// clang-format on

std::string ToStringChar(char32_t ch)
{
    std::string s;
    utf8::Append(s, ch);
    return s;
}

} // namespace

CString::CString(char32_t ch)
{
    utf8::Append(m_str, ch);
}

int CString::GetLength() const
{
    return utf8::CountCodePoints(m_str);
}

// Walks from the start, so the cost grows with the index. A negative index gives 0 and one past
// the end gives the size in bytes, so the result is a valid start for substr.
std::size_t CString::ByteOffset(int nChar) const
{
    if (nChar <= 0)
        return 0;
    std::size_t i = 0;
    int n = 0;
    while (i < m_str.size() && n < nChar) {
        utf8::Next(m_str, i);
        ++n;
    }
    return i;
}

// An index outside the string, the one just past the end included, yields 0.
char32_t CString::GetAt(int nIndex) const
{
    if (nIndex < 0)
        return 0;
    std::size_t i = ByteOffset(nIndex);
    if (i >= m_str.size())
        return 0;
    return utf8::Next(m_str, i);
}

void CString::SetAt(int nIndex, char32_t ch)
{
    if (nIndex < 0)
        return;
    std::size_t i = ByteOffset(nIndex);
    if (i >= m_str.size())
        return;
    // j ends up behind the old character, so the new one may take a different number of bytes.
    std::size_t j = i;
    utf8::Next(m_str, j);
    m_str.replace(i, j - i, ToStringChar(ch));
}

CString CString::Left(int nCount) const
{
    return CString(m_str.substr(0, ByteOffset(std::max(nCount, 0))));
}

CString CString::Right(int nCount) const
{
    const int nLen = GetLength();
    if (nCount >= nLen)
        return *this;
    // A negative count becomes 0 here and gives the empty string.
    return Mid(nLen - std::max(nCount, 0));
}

CString CString::Mid(int nFirst) const
{
    return CString(m_str.substr(ByteOffset(std::max(nFirst, 0))));
}

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = std::max(nFirst, 0);
    nCount = std::max(nCount, 0);
    const std::size_t a = ByteOffset(nFirst);
    // The offset stops at the end of the string, so Mid(3, 10) on five characters returns the last
    // two.
    const std::size_t b = ByteOffset(nFirst + nCount);
    return CString(m_str.substr(a, b - a));
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
    const std::u32string set = ToCodePoints(pszCharSet ? pszCharSet : "");
    std::size_t i = 0;
    while (i < m_str.size()) {
        // j runs ahead, and i follows only if the character is in the set, so i ends at the first
        // one that is not.
        std::size_t j = i;
        if (!InSet(utf8::Next(m_str, j), set))
            break;
        i = j;
    }
    return CString(m_str.substr(0, i));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    const std::u32string set = ToCodePoints(pszCharSet ? pszCharSet : "");
    std::size_t i = 0;
    while (i < m_str.size()) {
        std::size_t j = i;
        if (InSet(utf8::Next(m_str, j), set))
            break;
        i = j;
    }
    return CString(m_str.substr(0, i));
}

// Returns the next token from character index iStart and moves iStart past the delimiter behind
// it; the caller passes iStart back unchanged. Delimiters in a row are skipped, so they produce no
// empty tokens. For "a,,b" split at "," iStart goes from 0 to 2 with "a", to 4 with "b", and then
// to -1 with an empty string, which marks the end.
CString CString::Tokenize(const char* pszTokens, int& iStart) const
{
    const std::u32string set = ToCodePoints(pszTokens ? pszTokens : "");
    const std::u32string cps = ToCodePoints(m_str);
    if (iStart < 0) {
        iStart = -1;
        return CString();
    }
    std::size_t i = static_cast<std::size_t>(iStart);
    while (i < cps.size() && InSet(cps[i], set))
        ++i;
    if (i >= cps.size()) {
        iStart = -1;
        return CString();
    }
    std::size_t j = i;
    while (j < cps.size() && !InSet(cps[j], set))
        ++j;
    iStart = static_cast<int>(j < cps.size() ? j + 1 : j);
    return CString(FromCodePoints(cps.substr(i, j - i)));
}

int CString::Find(char32_t ch, int nStart) const
{
    return Find(ToStringChar(ch).c_str(), nStart);
}

int CString::Find(const char* pszSub, int nStart) const
{
    if (!pszSub || nStart < 0)
        return -1;
    const std::size_t from = ByteOffset(nStart);
    if (nStart > 0 && from >= m_str.size() && *pszSub)
        return -1;
    const std::size_t pos = m_str.find(pszSub, from);
    if (pos == std::string::npos)
        return -1;
    // The match is a byte offset, and counting the code points before it gives the character
    // index: in "éa" the "a" is at byte 2 but at index 1.
    return utf8::CountCodePoints(std::string_view(m_str).substr(0, pos));
}

int CString::ReverseFind(char32_t ch) const
{
    const std::size_t pos = m_str.rfind(ToStringChar(ch));
    if (pos == std::string::npos)
        return -1;
    return utf8::CountCodePoints(std::string_view(m_str).substr(0, pos));
}

int CString::FindOneOf(const char* pszCharSet) const
{
    const std::u32string set = ToCodePoints(pszCharSet ? pszCharSet : "");
    int n = 0;
    for (std::size_t i = 0; i < m_str.size(); ++n)
        if (InSet(utf8::Next(m_str, i), set))
            return n;
    return -1;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    if (!pszOld || !*pszOld)
        return 0;
    const std::string from(pszOld);
    const std::string to(pszNew ? pszNew : "");
    int nCount = 0;
    std::string out;
    std::size_t i = 0;
    for (;;) {
        const std::size_t pos = m_str.find(from, i);
        if (pos == std::string::npos)
            break;
        out.append(m_str, i, pos - i);
        out += to;
        // The search goes on behind the match in the old string, so inserted text is not searched
        // again: replacing "a" with "aa" in "aba" gives "aabaa" and returns 2.
        i = pos + from.size();
        ++nCount;
    }
    if (nCount) {
        out.append(m_str, i, std::string::npos);
        m_str.swap(out);
    }
    return nCount;
}

int CString::Replace(char32_t chOld, char32_t chNew)
{
    return Replace(ToStringChar(chOld).c_str(), ToStringChar(chNew).c_str());
}

int CString::Remove(char32_t ch)
{
    return Replace(ToStringChar(ch).c_str(), "");
}

int CString::Insert(int nIndex, const char* psz)
{
    const int nLen = GetLength();
    // A position before the start or past the end is moved to that end instead of being refused.
    nIndex = std::clamp(nIndex, 0, nLen);
    m_str.insert(ByteOffset(nIndex), psz ? psz : "");
    return GetLength();
}

int CString::Insert(int nIndex, char32_t ch)
{
    return Insert(nIndex, ToStringChar(ch).c_str());
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0)
        nIndex = 0;
    if (nCount > 0) {
        const std::size_t a = ByteOffset(nIndex);
        const std::size_t b = ByteOffset(nIndex + nCount);
        if (a < m_str.size())
            m_str.erase(a, b - a);
    }
    return GetLength();
}

// clang-format off
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::TrimLeft() { return TrimLeft(" \t\r\n\v\f"); }
CString& CString::TrimRight() { return TrimRight(" \t\r\n\v\f"); }
CString& CString::Trim(const char* pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }
CString& CString::Trim(char32_t ch) { return Trim(ToStringChar(ch).c_str()); }
CString& CString::TrimLeft(char32_t ch) { return TrimLeft(ToStringChar(ch).c_str()); }
CString& CString::TrimRight(char32_t ch) { return TrimRight(ToStringChar(ch).c_str()); }
// clang-format on

CString& CString::TrimLeft(const char* pszTargets)
{
    const std::u32string set = ToCodePoints(pszTargets ? pszTargets : "");
    std::size_t i = 0;
    while (i < m_str.size()) {
        std::size_t j = i;
        if (!InSet(utf8::Next(m_str, j), set))
            break;
        i = j;
    }
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight(const char* pszTargets)
{
    // In pure ASCII a byte is a character, so the cut needs no decoding. npos means that there is
    // nothing to keep.
    if (IsAscii(m_str) && pszTargets && IsAscii(pszTargets)) {
        const std::size_t pos = m_str.find_last_not_of(pszTargets);
        m_str.erase(pos == std::string::npos ? 0 : pos + 1);
        return *this;
    }
    const std::u32string set = ToCodePoints(pszTargets ? pszTargets : "");
    std::u32string cps = ToCodePoints(m_str);
    while (!cps.empty() && InSet(cps.back(), set))
        cps.pop_back();
    m_str = FromCodePoints(cps);
    return *this;
}

CString& CString::MakeUpper()
{
    // Only a to z change. Bytes of multi-byte characters are 0x80 or above and pass through, so
    // the UTF-8 stays intact.
    for (char& c : m_str)
        c = static_cast<char>(AsciiUpper(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_str)
        c = static_cast<char>(AsciiLower(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeReverse()
{
    // Reversing the bytes would tear multi-byte characters apart, so the decoded code points are
    // reversed.
    std::u32string cps = ToCodePoints(m_str);
    std::reverse(cps.begin(), cps.end());
    m_str = FromCodePoints(cps);
    return *this;
}

int CString::Compare(const char* psz) const
{
    const int r = std::strcmp(m_str.c_str(), psz ? psz : "");
    // strcmp promises only a sign, which is brought to -1, 0 or 1.
    return (r > 0) - (r < 0);
}

// Folds only A to Z. If one string is the beginning of the other, the shorter comes first: "ab"
// against "ABC" gives -1.
int CString::CompareNoCase(const char* psz) const
{
    const std::u32string a = ToCodePoints(m_str);
    const std::u32string b = ToCodePoints(psz ? psz : "");
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t ca = AsciiLower(a[i]);
        const char32_t cb = AsciiLower(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

CString& CString::operator+=(char32_t ch)
{
    utf8::Append(m_str, ch);
    return *this;
}

// Formats into a separate string before it changes this one, so an argument that points into this
// string stays valid while it is read. A null format counts as empty.
void CString::FormatImpl(bool bAppend, const char* pszFormat, ...)
{
    if (!pszFormat)
        pszFormat = "";
    // Windows' 64-bit length prefix.
    std::string fmt;
    // "%I64d" becomes "%lld". The changed copy must live until the last vsnprintf, because
    // pszFormat then points into it.
    if (std::strstr(pszFormat, "I64")) {
        fmt = pszFormat;
        for (std::size_t p = fmt.find("I64"); p != std::string::npos; p = fmt.find("I64", p))
            fmt.replace(p, 3, "ll");
        pszFormat = fmt.c_str();
    }
    char local[512];
    va_list ap;
    va_start(ap, pszFormat);
    va_list ap2;
    // The first vsnprintf uses up ap; the copy serves the second pass, when the text is too long
    // for the local buffer.
    va_copy(ap2, ap);
    const int n = std::vsnprintf(local, sizeof local, pszFormat, ap);
    va_end(ap);
    std::string out;
    if (n < 0) {
        out.clear();
    } else if (static_cast<std::size_t>(n) < sizeof local) {
        out.assign(local, static_cast<std::size_t>(n));
    } else {
        // n leaves out the terminating zero: 511 characters still fit the local buffer, while 512
        // come here and get 513 bytes.
        std::vector<char> big(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), pszFormat, ap2);
        out.assign(big.data(), static_cast<std::size_t>(n));
    }
    va_end(ap2);
    if (bAppend)
        m_str += out;
    else
        m_str.swap(out);
}

std::u16string CString::ToUtf16() const
{
    std::u16string out;
    out.reserve(m_str.size());
    for (std::size_t i = 0; i < m_str.size();) {
        char32_t cp = utf8::Next(m_str, i);
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its upper bits, 0x3D, give D83D and its lower ten,
            // 0x200, give DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

CString CString::FromUtf16(const char16_t* p, std::size_t nUnits)
{
    std::string out;
    out.reserve(nUnits);
    for (std::size_t i = 0; i < nUnits; ++i) {
        char32_t cp = p[i];
        // A high surrogate is joined with a low one right behind it, and both units are used up;
        // any other surrogate becomes U+FFFD.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < nUnits && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (p[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        utf8::Append(out, cp);
    }
    return CString(std::move(out));
}

// Fills a field of nUnits UTF-16 units, for which pDest must have room for nUnits * 2 bytes.
// Clearing it first removes old text and supplies the terminating zero, for which one unit stays
// reserved.
void WriteUtf16Field(unsigned char* pDest, std::size_t nUnits, const CString& s)
{
    std::memset(pDest, 0, nUnits * 2);
    if (nUnits == 0)
        return;
    std::u16string w = s.ToUtf16();
    // In a field of 4 units, two plain units and a surrogate pair are first cut to 3, which splits
    // the pair, and then to 2.
    std::size_t n = std::min(w.size(), nUnits - 1);
    // Never leave half of a surrogate pair.
    if (n > 0 && n < w.size() && w[n - 1] >= 0xD800 && w[n - 1] < 0xDC00)
        --n;
    for (std::size_t i = 0; i < n; ++i)
        StoreLE16(pDest + 2 * i, w[i]);
}

// Stops at the first zero unit or at the end of the field, so a field filled without a terminator
// is read whole.
CString ReadUtf16Field(const unsigned char* pSrc, std::size_t nUnits)
{
    std::u16string w;
    for (std::size_t i = 0; i < nUnits; ++i) {
        const char16_t u = LoadLE16(pSrc + 2 * i);
        if (u == 0)
            break;
        w += u;
    }
    return CString::FromUtf16(w);
}
