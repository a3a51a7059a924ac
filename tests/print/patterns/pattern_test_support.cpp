/*
 * Runs pattern jobs on a private print output engine and checks the bytes they stage against
 * rasters taken while they were being drawn. A capture has to be attached before the build, since
 * it is called during it; it keeps either whole rasters or fingerprints of their conversion. After
 * the build, ReadStagedJob checks the framing and cuts the stream into one view per pass and head,
 * which IsConverted or Matches compares with the conversion repeated by ConvertAlone. Those views
 * point into the engine's staging buffer and are valid only as long as it is unchanged. The
 * remaining helpers read pixels, nozzles and text straight from raster lines of 664 bytes.
 */
#include "pattern_test_support.h"

#include "print/patterns/pattern_font.h"
#include "platform/test_seam.h"
#include "print/pack/arrange_head_lines.h"
#include "print/pack/mirror_head_lines.h"

#include <QImage>

#include <cstdio>
#include <cstring>

namespace pattern_test {

namespace {
const std::string kEsc(1, '\x1b');

// Always eight uppercase digits with leading zeros, so 12060 becomes 00002F1C. The fixed width
// keeps the header length constant.
std::string Hex8(DWORD v)
{
    char s[16];
    std::snprintf(s, sizeof s, "%08X", v);
    return s;
}
} // namespace

const std::string kBlockTrailer("\x34\x12\xDD\xFF\xCD\xAB\x78\x56", 8);
// Eight bytes, the length ReadStagedJob adds for a job end. It is built from kEsc, which therefore
// has to be defined earlier in this file.
const std::string kJobEnd = " " + kEsc + "&C" + " " + kEsc + "&E";

MessageCapture::MessageCapture()
{
    // The handler holds this object's address, so the object must stay in place until its
    // destructor puts the previous handler back. Nested captures have to end in reverse order.
    m_previous = platform::SetMessageBoxHandler([this](const CString& text, UINT) {
        texts.push_back(text.GetString());
        return IDOK;
    });
}

MessageCapture::~MessageCapture()
{
    platform::SetMessageBoxHandler(m_previous);
}

// Returns a view of the engine's current buffer, not a copy: any later allocation or append can
// make it stale. Without a buffer the view is empty.
std::string_view TestPatternJob::Staged() const
{
    const CPrintOutput& out = PatternEnv::output;
    if (!out.m_upPciDataCur)
        return {};
    return {reinterpret_cast<const char*>(out.m_upPciDataCur), out.m_nPciDataLen};
}

BYTE* TestPatternJob::AllocPatternBuffer(DWORD nBytes)
{
    // The index is taken before the request is recorded, so the first one is 0 and the default
    // nFailAt of -1 matches none. A request that is made to fail is recorded as well.
    const int n = static_cast<int>(requests.size());
    requests.push_back(nBytes);
    return n == nFailAt ? nullptr : CCalibPatternJob::AllocPatternBuffer(nBytes);
}

// Comes to 168 bytes: three commands of 4 bytes and thirteen registers of 12, each made of its
// letter, ESC # R and eight digits. The order of the registers counts, because the header is
// compared as one string.
std::string ExpectedJobHeader(const JobRegisters& reg)
{
    const std::pair<char, DWORD> lines[]
        = {{'R', reg.r}, {'Y', reg.y},      {'W', reg.w}, {'H', reg.h}, {'Q', reg.q}, {'D', reg.d}, {'C', 0},
           {'A', 0},     {'B', 0x00100000}, {'P', 0},     {'T', 1},     {'E', 1},     {'F', 0}};
    std::string s = " " + kEsc + "&S" + " " + kEsc + "&M";
    for (const auto& [letter, value] : lines)
        s += std::string(1, letter) + kEsc + "#R" + Hex8(value);
    return s + " " + kEsc + "&X";
}

// Sixteen bytes: ESC # D, the head letter, eight digits and four blanks. A block carries it twice,
// hence the 32 bytes before its data.
std::string ExpectedBlockHeader(char chHead, DWORD nSize)
{
    return kEsc + "#D" + std::string(1, chHead) + Hex8(nSize) + "    ";
}

::testing::AssertionResult ReadStagedJob(std::string_view staged, const JobRegisters& reg, int nPasses,
                                         DWORD nHeadDataSize, bool bJobEnd, std::vector<StagedPass>& passes)
{
    // Emptied first, so after a failure it holds only the passes that were read completely before
    // the mismatch.
    passes.clear();
    // Each block adds 40 bytes to its data, 32 of header and 8 of trailer. One pass of 8,270,784
    // bytes per head with a job end gives 168 + 8 * 8,270,824 + 8 = 66,166,768.
    const std::size_t nExpected
        = 168 + static_cast<std::size_t>(nPasses) * 8 * (40 + nHeadDataSize) + (bJobEnd ? 8 : 0);
    // Must come before the walk: substr throws when its start is past the end, and the exact
    // length keeps every later position in range. It also rules out extra bytes when no job end is
    // expected.
    if (staged.size() != nExpected)
        return ::testing::AssertionFailure() << "staged " << staged.size() << " bytes, the layout has " << nExpected;
    const std::string header = ExpectedJobHeader(reg);
    if (staged.substr(0, 168) != header)
        return ::testing::AssertionFailure() << "job header differs";
    std::size_t pos = 168;
    for (int p = 0; p < nPasses; ++p) {
        StagedPass pass;
        for (int h = 0; h < kHeadCount; ++h) {
            const std::string block = ExpectedBlockHeader(static_cast<char>('A' + h), nHeadDataSize);
            if (staged.substr(pos, 32) != block + block)
                return ::testing::AssertionFailure() << "block header of pass " << p << " head " << h << " at " << pos;
            pass[h] = staged.substr(pos + 32, nHeadDataSize);
            pos += 32 + nHeadDataSize;
            if (staged.substr(pos, 8) != kBlockTrailer)
                return ::testing::AssertionFailure() << "trailer of pass " << p << " head " << h << " at " << pos;
            pos += 8;
        }
        passes.push_back(pass);
    }
    if (bJobEnd && staged.substr(pos) != kJobEnd)
        return ::testing::AssertionFailure() << "no job end at " << pos;
    return ::testing::AssertionSuccess();
}

void CapturedRasters::Attach(CCalibPatternJob& job)
{
    job.SetRasterCapture([this](int nCycle, BYTE* const(&rasters)[kHeadCount], DWORD n) {
        nSize = n;
        // Sized to the current cycle, so a second build on the same capture drops the cycles of
        // the first when it starts again at 0. The rasters are copied because the buffers belong
        // to the job.
        cycles.resize(static_cast<std::size_t>(nCycle) + 1);
        for (int h = 0; h < kHeadCount; ++h)
            cycles[nCycle][h].assign(rasters[h], rasters[h] + n);
    });
}

std::vector<BYTE> ConvertAlone(const BYTE* raster, DWORD nSize, bool bMirror, PatternArrangeMap map, BYTE direction)
{
    const DWORD n = nSize / 664;
    // Mirroring changes its buffer in place, so it works on a copy and the captured raster stays
    // as drawn. Bytes after the last whole line are left out.
    std::vector<BYTE> drawn(raster, raster + 664u * n);
    if (bMirror)
        MirrorHeadLines(nullptr, drawn.data(), nSize);
    std::vector<BYTE> reversed(drawn.size());
    for (DWORD i = 0; i < n; ++i)
        std::memcpy(reversed.data() + 664u * (n - 1 - i), drawn.data() + 664u * i, 664);
    // Arranging spreads a line's pixels over later lines, so the output needs room to run out: 396
    // more lines for Y600, 198 otherwise. A Y600 raster of 12,060 lines becomes 12,456 lines, or
    // 8,270,784 bytes.
    const DWORD nFlush = map == PatternArrangeMap::Y600 ? 396 : 198;
    std::vector<BYTE> out(664u * (n + nFlush));
    const DWORD nOut = map == PatternArrangeMap::Y600
                           ? ArrangeHeadLinesY600(nullptr, out.data(), reversed.data(), 664u * n, direction)
                           : ArrangeHeadLinesY300(nullptr, out.data(), reversed.data(), 664u * n, direction);
    out.resize(nOut);
    return out;
}

bool IsConverted(std::string_view staged, const BYTE* raster, DWORD nSize, bool bMirror, PatternArrangeMap map,
                 BYTE direction)
{
    const std::vector<BYTE> expected = ConvertAlone(raster, nSize, bMirror, map, direction);
    return staged == std::string_view(reinterpret_cast<const char*>(expected.data()), expected.size());
}

// std::hash promises equal results only within one run of the program, so these values can be
// compared with each other but not stored as constants.
std::uint64_t Fingerprint(std::string_view bytes)
{
    return std::hash<std::string_view>{}(bytes);
}

void ExpectedConversions::Attach(CCalibPatternJob& job)
{
    job.SetRasterCapture([this](int nCycle, BYTE* const(&rasters)[kHeadCount], DWORD n) {
        // Leaves only this callback, not the build, but the failure is recorded and the plan is
        // not read past its end.
        ASSERT_LT(static_cast<std::size_t>(nCycle), plan.size()) << "more conversion cycles than the plan";
        const Cycle& c = plan[nCycle];
        // New entries start as zeros, and only the checked heads are filled in. Matches loops over
        // the same heads, so the zeros are never compared.
        fingerprints.resize(static_cast<std::size_t>(nCycle) + 1);
        for (int h : kCheckedHeads) {
            const std::vector<BYTE> out = ConvertAlone(rasters[h], n, c.bMirror, c.map, c.direction);
            fingerprints[nCycle][h] = Fingerprint({reinterpret_cast<const char*>(out.data()), out.size()});
        }
        if (check)
            check(nCycle, rasters, n);
    });
}

::testing::AssertionResult ExpectedConversions::Matches(const std::vector<StagedPass>& passes, int nCopies) const
{
    if (fingerprints.size() != plan.size() || passes.size() != plan.size() * nCopies)
        return ::testing::AssertionFailure() << fingerprints.size() << " cycles drawn and " << passes.size()
                                             << " passes staged for a plan of " << plan.size();
    for (std::size_t p = 0; p < passes.size(); ++p) {
        for (int h : kCheckedHeads) {
            // Passes of one cycle lie next to each other: with two copies, passes 0 and 1 belong
            // to cycle 0, and passes 2 and 3 to cycle 1.
            if (Fingerprint(passes[p][h]) != fingerprints[p / nCopies][h])
                return ::testing::AssertionFailure()
                       << "pass " << p << " head " << h << " is not its drawn raster converted";
        }
    }
    return ::testing::AssertionSuccess();
}

// Nozzle 0 is pixel 49 and nozzle 2557 is pixel 2606. A caller must stay in that range, as nothing
// is checked here.
int Nozzle(const BYTE* line, int n)
{
    const int p = n + 49;
    return (line[p / 4] >> (2 * (p % 4))) & 3;
}

std::vector<int> SetNozzles(const BYTE* line)
{
    std::vector<int> v;
    for (int n = 0; n < 2558; ++n) {
        if (Nozzle(line, n))
            v.push_back(n);
    }
    return v;
}

bool LineIsEmpty(const BYTE* line)
{
    for (int i = 0; i < 664; ++i) {
        if (line[i])
            return false;
    }
    return true;
}

// Text runs along the raster lines, one cell after another: full cells take 30 lines, half cells
// 15. Each cell is compared with every candidate's glyph until one fits completely, so a single
// stray pixel within the glyph's bytes gives '?'.
std::string ReadText(const BYTE* raster, DWORD nLine, DWORD nColumn, int nChars, bool bHalf)
{
    static const std::string kCandidates = " -0123456789:ABCDEFGHIJKLMNOPQRSTUVWXYZ[]kly";
    const DWORD nCell = bHalf ? 15 : 30;
    std::string text;
    for (int c = 0; c < nChars; ++c) {
        char found = '?';
        for (const char ch : kCandidates) {
            bool same = true;
            for (DWORD g = 0; g < nCell && same; ++g) {
                BYTE glyph[kGlyphBytes];
                GlyphLine(ch, bHalf ? 2 * g : g, glyph);
                const BYTE* at = raster + 664u * (nLine + nCell * c + g) + nColumn;
                same = std::memcmp(at, glyph, kGlyphBytes) == 0;
            }
            if (same) {
                found = ch;
                break;
            }
        }
        text += found;
    }
    return text;
}

void WriteRasterPng(const std::string& name, const BYTE* raster, DWORD nSize)
{
    // Level 0 is white and level 3 black, in equal steps of 85.
    static constexpr uchar kShade[4] = {255, 170, 85, 0};
    const int nLines = static_cast<int>(nSize / 664);
    // The picture is turned: its width is the number of raster lines and its height the 2,656
    // pixels of a line.
    QImage image(nLines, 2656, QImage::Format_Grayscale8);
    ASSERT_FALSE(image.isNull());
    for (int slot = 0; slot < 2656; ++slot) {
        uchar* row = image.scanLine(slot);
        for (int x = 0; x < nLines; ++x)
            row[x] = kShade[(raster[664u * x + slot / 4] >> (2 * (slot % 4))) & 3];
    }
    EXPECT_TRUE(
        image.save(QString::fromStdString(platform::test::OutputFolder() + "/pattern_" + name + ".png"), "PNG"));
}

} // namespace pattern_test
