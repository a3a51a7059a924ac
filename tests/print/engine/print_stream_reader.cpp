/*
 * Parses a command stream strictly front to back and stops at the first piece that is out of form.
 * Cursor holds the one read position; ReadPrintStream moves it through job start, registers, band
 * passes and job end, and puts the place of a mismatch into the error text. What was read before a
 * failure stays in the result, so the error has to be looked at before the rest. The two pixel
 * functions stand apart from the parser and work on packed 2-bit data.
 */
#include "print_stream_reader.h"

#include <bit>
#include <cstring>

namespace engine_test {

namespace {

const std::string kEsc(1, '\x1b');
const char kRegisters[] = "RYWHQDCABPTEF";
const std::string kTrailer("\x34\x12\xDD\xFF\xCD\xAB\x78\x56", 8);

// The position stays at or below the string's size, so a compare near the end sees a shorter piece
// and answers unequal instead of throwing. A call that returns false leaves the position where it
// was.
class Cursor {
public:
    explicit Cursor(const std::string& s) : m_s(s) {}
    bool Take(const std::string& expected)
    {
        if (m_s.compare(m_pos, expected.size(), expected) != 0)
            return false;
        m_pos += expected.size();
        return true;
    }
    bool Hex8(std::uint32_t& value)
    {
        if (m_pos + 8 > m_s.size())
            return false;
        // Eight digits, capitals for A to F, high digit first: 0000001A gives 26. A bad digit
        // leaves a partial value behind, so value counts after true alone.
        value = 0;
        for (int i = 0; i < 8; ++i) {
            const char c = m_s[m_pos + i];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0)
                return false;
            value = value << 4 | static_cast<std::uint32_t>(d);
        }
        m_pos += 8;
        return true;
    }
    bool Bytes(std::size_t n, std::vector<std::uint8_t>& out)
    {
        if (m_pos + n > m_s.size())
            return false;
        out.assign(m_s.begin() + static_cast<std::ptrdiff_t>(m_pos),
                   m_s.begin() + static_cast<std::ptrdiff_t>(m_pos + n));
        m_pos += n;
        return true;
    }
    bool Peek(const std::string& expected) const { return m_s.compare(m_pos, expected.size(), expected) == 0; }
    bool AtEnd() const { return m_pos == m_s.size(); }
    std::size_t Pos() const { return m_pos; }

private:
    // A reference, not a copy: the string has to outlive the cursor.
    const std::string& m_s;
    std::size_t m_pos = 0;
};

std::string At(const Cursor& c, const std::string& what)
{
    // A failed Take does not move, so this is the place behind the last piece that matched.
    return what + " at byte " + std::to_string(c.Pos());
}

// ESC # D, the letter, 8 hex digits, four blanks.
bool BlockHeader(Cursor& c, char chHead, std::uint32_t& n)
{
    return c.Take(kEsc + "#D" + std::string(1, chHead)) && c.Hex8(n) && c.Take("    ");
}

} // namespace

StreamRead ReadPrintStream(const std::string& bytes, int nHeads, bool bExpectEnd)
{
    StreamRead r;
    Cursor c(bytes);
    if (!c.Take(" " + kEsc + "&S") || !c.Take(" " + kEsc + "&M")) {
        r.error = At(c, "no job start and job mode");
        return r;
    }
    for (const char* p = kRegisters; *p; ++p) {
        std::uint32_t v;
        if (!c.Take(std::string(1, *p) + kEsc + "#R") || !c.Hex8(v)) {
            r.error = At(c, std::string("bad register line ") + *p);
            return r;
        }
        r.registers[*p] = v;
    }
    if (!c.Take(" " + kEsc + "&X")) {
        r.error = At(c, "no header end");
        return r;
    }
    while (c.Peek(kEsc + "#D")) {
        std::vector<HeadBlockRead> pass;
        for (int h = 0; h < nHeads; ++h) {
            const char chHead = static_cast<char>('A' + h);
            std::uint32_t n1 = 0;
            std::uint32_t n2 = 0;
            HeadBlockRead block;
            block.chHead = chHead;
            // The header stands twice, and both must name the same count before it is used to take
            // data.
            if (!BlockHeader(c, chHead, n1) || !BlockHeader(c, chHead, n2) || n1 != n2) {
                r.error = At(c, std::string("bad block header of head ") + chHead);
                return r;
            }
            if (!c.Bytes(n1, block.data) || !c.Take(kTrailer)) {
                r.error = At(c, std::string("bad data or trailer of head ") + chHead);
                return r;
            }
            pass.push_back(std::move(block));
        }
        // Added once its heads are complete: a failure in head C drops A and B of that pass but
        // keeps the earlier passes.
        r.bandPasses.push_back(std::move(pass));
    }
    // The close may be missing here, bExpectEnd decides on that below; once it is there, the job
    // end must follow directly.
    if (c.Take(" " + kEsc + "&C")) {
        if (!c.Take(" " + kEsc + "&E")) {
            r.error = At(c, "job close without job end");
            return r;
        }
        r.bJobEnd = true;
    }
    if (!c.AtEnd())
        r.error = At(c, "bytes after the stream");
    else if (bExpectEnd && !r.bJobEnd)
        r.error = "no job end";
    return r;
}

int PixelOf(const std::uint8_t* pLine, int nPixel)
{
    std::uint32_t w;
    // Sixteen pixels to a 32-bit word in host byte order, pixel 0 in the lowest two bits. Pixel 21
    // is in the word at byte 4, shifted down by 10. memcpy, because pLine need not be aligned.
    std::memcpy(&w, pLine + nPixel / 16 * 4, 4);
    return static_cast<int>(w >> (2 * (nPixel % 16)) & 3u);
}

long long NonzeroPixels(const std::vector<std::uint8_t>& data)
{
    const std::uint8_t* p = data.data();
    const std::size_t n = data.size();
    long long nPixels = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        // Folds the high bit of a pixel onto its low bit and counts the low bits. Byte 0xE4 holds
        // the pixels 0, 1, 2, 3: 0xE4 | 0x72 is 0xF6, masked 0x54, three bits. What the shift
        // brings in from the neighbour falls on a masked bit.
        nPixels += std::popcount((w | w >> 1) & 0x5555555555555555ull);
    }
    // The last one to seven bytes, which a whole 8-byte load would read past.
    for (; i < n; ++i)
        nPixels += std::popcount(static_cast<unsigned>((p[i] | p[i] >> 1) & 0x55));
    return nPixels;
}

} // namespace engine_test
