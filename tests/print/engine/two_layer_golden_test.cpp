// The bytes of one two-layer band, four dots wide, for heads A to H: two header commands, the
// merged head data of both layers (engine B's layer in nozzle row 0, engine A's in nozzle row
// 1,278, each under its half of the uniform mask) and the trailer.

#include "engine_job_runner.h"

#include "print/engine/band_engine_c1b.h"
#include "print/engine/print_globals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace engine_test;

namespace {

constexpr int kWidth = 4;
constexpr int kLines = 1279; // one band of 1,278 lines and one line more
constexpr std::size_t kHeadData = (kWidth + 396) * 664;

// The one band in which both layers print: engine A's second, with line 1,278, merged with
// engine B's first, with line 0.
constexpr int kBand = 1;

struct NonzeroByte {
    std::size_t nOffset;
    unsigned nValue;
};

// By head A to H: the data bytes that are not zero. Engine B's line 0 keeps columns 0 and 3
// under its half of the mask, at band lines 0 and 3; engine A's line 1,278 columns 1 and 2.
const std::vector<NonzeroByte> kGolden[8] = {
    {{28, 0x30}, {2020, 0x30}, {99012, 0x01}, {99676, 0x02}}, {{28, 0x20}, {2020, 0x20}, {99012, 0x03}, {99676, 0x01}},
    {{28, 0x30}, {2020, 0x30}, {99012, 0x01}, {99676, 0x02}}, {{28, 0x20}, {2020, 0x20}, {99012, 0x03}, {99676, 0x01}},
    {{28, 0x10}, {2020, 0x10}, {99012, 0x02}, {99676, 0x03}}, {{28, 0x10}, {2020, 0x10}, {99012, 0x02}, {99676, 0x03}},
    {{28, 0x20}, {2020, 0x20}, {99012, 0x03}, {99676, 0x01}}, {{28, 0x10}, {2020, 0x10}, {99012, 0x02}, {99676, 0x03}},
};

std::string HeadBlockHeader(char chHead)
{
    char sz[17];
    std::snprintf(sz, sizeof sz, "\x1B#D%c%08X    ", chHead, static_cast<unsigned>(kHeadData));
    return std::string(sz, 16);
}

TEST(TwoLayerGoldenBand, HeadsAToH)
{
    EngineJob job;
    job.nPrintMode = 100;
    job.nResolutionCode = 0; // 600 x 600: one pass
    job.nWidth = kWidth;
    job.nHeight = kLines;
    job.nPrintDir = 1;
    job.chLayerMask = 'B';
    job.pixels = [](int nPlane, int nLine, int nColumn) {
        return nLine == 0 || nLine == kLines - 1 ? 1 + (nPlane + nColumn + nLine) % 3 : 0;
    };
    JobFolder folder;
    MessageCapture messages;
    const JobOutput out = RunEngineJob(job, folder);
    ASSERT_EQ(out.nStart, 0);
    ASSERT_EQ(out.nFeedError, 0);
    ASSERT_GT(out.steps.size(), static_cast<std::size_t>(kBand));

    // The job header, then one step's staged bytes a band.
    std::size_t nBandStart = 168;
    for (int k = 0; k < kBand; ++k)
        nBandStart += out.steps[static_cast<std::size_t>(k)];
    const std::string band = out.stream.substr(nBandStart, out.steps[kBand]);
    const std::string trailer("\x34\x12\xDD\xFF\xCD\xAB\x78\x56", 8);

    std::size_t nPos = 0;
    for (int h = 0; h < 8; ++h) {
        SCOPED_TRACE(std::string("head ") + static_cast<char>('A' + h));
        const std::string header = HeadBlockHeader(static_cast<char>('A' + h));
        ASSERT_EQ(band.substr(nPos, 16), header);
        ASSERT_EQ(band.substr(nPos + 16, 16), header);
        nPos += 32;
        std::vector<NonzeroByte> found;
        for (std::size_t i = 0; i < kHeadData; ++i)
            if (const unsigned char c = static_cast<unsigned char>(band[nPos + i]))
                found.push_back({i, c});
        nPos += kHeadData;
        std::string listed;
        for (const NonzeroByte& b : found)
            listed += "{" + std::to_string(b.nOffset) + ", 0x" +
                      [](unsigned v) {
                          char sz[8];
                          std::snprintf(sz, sizeof sz, "%02X", v);
                          return std::string(sz);
                      }(b.nValue)
                      + "}, ";
        EXPECT_EQ(found.size(), kGolden[h].size()) << listed;
        for (std::size_t i = 0; i < found.size() && i < kGolden[h].size(); ++i) {
            EXPECT_EQ(found[i].nOffset, kGolden[h][i].nOffset) << listed;
            EXPECT_EQ(found[i].nValue, kGolden[h][i].nValue) << listed;
        }
        ASSERT_EQ(band.substr(nPos, 8), trailer);
        nPos += 8;
    }
    EXPECT_EQ(nPos, band.size());
    g_bandEngineC1B.FreeBuffers();
    g_mainDlgPrint = MainDialogPrintValues{};
}

} // namespace
