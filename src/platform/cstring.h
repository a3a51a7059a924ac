#pragma once
// CString: UTF-8 text. Lengths and positions count characters (code points), as the
// screens count them; GetByteLength gives the storage size. Format follows printf,
// with CString and std::string arguments passed as their text.

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

class CString {
public:
    CString() = default;
    CString(const char* psz) : m_str(psz ? psz : "") {}
    CString(const char* p, int nBytes) : m_str(p, p + (nBytes > 0 ? nBytes : 0)) {}
    CString(std::string s) : m_str(std::move(s)) {}
    CString(std::string_view s) : m_str(s) {}
    CString(char ch, int nRepeat) : m_str(nRepeat > 0 ? static_cast<std::size_t>(nRepeat) : 0u, ch) {}
    explicit CString(char32_t ch);

    // Characters (code points).
    int GetLength() const;
    int GetByteLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // The text of string resource nID (string_table.h); false, and no change, when there is none.
    bool LoadString(unsigned int nID);

    const char* GetString() const { return m_str.c_str(); }
    operator const char*() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }
    std::string& str() { return m_str; }

    char32_t GetAt(int nIndex) const;
    char32_t operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, char32_t ch);

    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString SpanIncluding(const char* pszCharSet) const;
    CString SpanExcluding(const char* pszCharSet) const;
    CString Tokenize(const char* pszTokens, int& iStart) const;

    int Find(char32_t ch, int nStart = 0) const;
    int Find(const char* pszSub, int nStart = 0) const;
    int ReverseFind(char32_t ch) const;
    int FindOneOf(const char* pszCharSet) const;

    int Replace(const char* pszOld, const char* pszNew);
    int Replace(char32_t chOld, char32_t chNew);
    int Remove(char32_t ch);
    int Insert(int nIndex, const char* psz);
    int Insert(int nIndex, char32_t ch);
    int Delete(int nIndex, int nCount = 1);

    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(const char* pszTargets);
    CString& TrimLeft(const char* pszTargets);
    CString& TrimRight(const char* pszTargets);
    CString& Trim(char32_t ch);
    CString& TrimLeft(char32_t ch);
    CString& TrimRight(char32_t ch);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    int Compare(const char* psz) const;
    int CompareNoCase(const char* psz) const;

    // clang-format off
    CString& operator=(const char* psz) { m_str = psz ? psz : ""; return *this; }
    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(const char* psz) { if (psz) m_str += psz; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }
    // clang-format on
    CString& operator+=(char32_t ch);
    void Append(const char* psz) { *this += psz; }
    void AppendChar(char32_t ch) { *this += ch; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    // clang-format off
    friend CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
    friend CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }
    friend auto operator<=>(const CString& a, const CString& b) { return a.m_str <=> b.m_str; }
    // clang-format on

    template <class... Args>
    void Format(const char* pszFormat, const Args&... args)
    {
        FormatImpl(false, pszFormat, FormatArg(args)...);
    }
    template <class... Args>
    void Format(const CString& strFormat, const Args&... args)
    {
        FormatImpl(false, strFormat.GetString(), FormatArg(args)...);
    }
    template <class... Args>
    void AppendFormat(const char* pszFormat, const Args&... args)
    {
        FormatImpl(true, pszFormat, FormatArg(args)...);
    }

    // UTF-16 for the file formats that store wide-character fields.
    std::u16string ToUtf16() const;
    static CString FromUtf16(const char16_t* p, std::size_t nUnits);
    static CString FromUtf16(const std::u16string& s) { return FromUtf16(s.data(), s.size()); }

private:
    template <class T>
    static auto FormatArg(const T& v)
    {
        if constexpr (std::is_same_v<T, CString>)
            return v.GetString();
        else if constexpr (std::is_same_v<T, std::string>)
            return v.c_str();
        else if constexpr (std::is_enum_v<T>)
            return static_cast<std::underlying_type_t<T>>(v);
        else if constexpr (std::is_same_v<T, bool>)
            return static_cast<int>(v);
        else if constexpr (std::is_array_v<T>)
            return static_cast<const std::remove_extent_t<T>*>(v);
        else
            return v;
    }
    void FormatImpl(bool bAppend, const char* pszFormat, ...);

    std::size_t ByteOffset(int nChar) const;

    std::string m_str;
};

// Writes s as a fixed field of nUnits UTF-16 code units, little-endian, zero-filled;
// text that does not fit is cut at a character boundary, leaving a terminating zero.
void WriteUtf16Field(unsigned char* pDest, std::size_t nUnits, const CString& s);
// Reads a fixed UTF-16 field up to its first zero unit.
CString ReadUtf16Field(const unsigned char* pSrc, std::size_t nUnits);

// UTF-8 helpers shared by the layer.
namespace utf8 {
int CountCodePoints(std::string_view s);
void Append(std::string& out, char32_t cp);
// Decodes one code point at s[i], advancing i; invalid bytes decode as U+FFFD.
char32_t Next(std::string_view s, std::size_t& i);
} // namespace utf8
