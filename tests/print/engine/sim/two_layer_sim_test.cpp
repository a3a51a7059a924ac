// A two-layer job from BeginJob through the job state machine, the card's pump and the DMA
// sender into the simulated controller, which writes what every head received as images: read
// back from those images, every pixel of both layers is where its layer's rule puts it.

#include "band_pass_decoder.h"
#include "print_output_sim_fixture.h"
#include "print_stream_reader.h"

#include "head_image_writer.h"

#include "print/engine/band_engine_c1a.h"
#include "print/engine/band_engine_c1b.h"
#include "print/engine/print_globals.h"
#include "text/texts.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>

using namespace printsim;

namespace {

// The head data of one image: slot s of line x in bits 2 (s mod 4) of byte s / 4, its shade
// white for 0 and darker for the bigger drops.
bool HeadDataOfImage(const std::string& path, std::vector<std::uint8_t>& data)
{
    const QImage image(QString::fromStdString(path));
    if (image.isNull() || image.height() != kHeadLinePixels)
        return false;
    data.assign(static_cast<std::size_t>(image.width()) * kHeadLineBytes, 0);
    for (int s = 0; s < image.height(); ++s)
        for (int x = 0; x < image.width(); ++x) {
            const int nShade = qGray(image.pixel(x, s));
            const int v = nShade >= 213 ? 0 : nShade >= 128 ? 1 : nShade >= 43 ? 2 : 3;
            data[static_cast<std::size_t>(x) * kHeadLineBytes + s / 4] |= static_cast<std::uint8_t>(v << (2 * (s % 4)));
        }
    return true;
}

class TwoLayerJob : public PrintOutputSimTest {
protected:
    ~TwoLayerJob() override
    {
        g_bandEngineC1B.FreeBuffers();
        g_mainDlgPrint = MainDialogPrintValues{};
    }
};

TEST_F(TwoLayerJob, ReachesTheControllerWithBothLayersInItsImages)
{
    engine_test::EngineJob job;
    job.nPrintMode = 100;
    job.nResolutionCode = 1; // 600 x 1200: two passes of half a head
    job.nWidth = 20;
    job.nHeight = 1300;
    job.nPrintDir = 0;
    job.chLayerMask = 'A';

    ConnectNotices();
    OpenInterface(false);
    const std::string images = sandbox.dir().file("images");
    Machine([&](CSimMachine& m) { m.PrintInput().SetImageFolder(images); });
    engine_test::OpenEngineJob(job, folder);
    const std::vector<int> trace = RunJob();

    EXPECT_EQ(trace, (std::vector<int>{257, 513, 769, 770, 0xE000, 8, 0}));
    EXPECT_EQ(messages.texts, (std::vector<std::string>{g_strPrintingCompleted[g_nLanguage]}));
    const SimStreamStats stats = Stats();
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    ASSERT_EQ(stats.jobs.size(), 1u);
    const SimJobStats& got = stats.jobs[0];
    EXPECT_TRUE(got.ended);
    EXPECT_EQ(got.Register('C'), 100u);
    // As many bands as both engines count, each one a step of both.
    ASSERT_EQ(got.bandPasses.size(), g_bandEngineC1A.m_nTotalBands);
    EXPECT_EQ(got.bandPasses.size(), g_bandEngineC1B.m_nBandTotal);
    EXPECT_EQ(g_bandEngineC1A.m_nBandsDone, got.bandPasses.size());

    engine_test::StreamRead received;
    for (std::size_t k = 0; k < got.bandPasses.size(); ++k) {
        received.bandPasses.emplace_back();
        for (int h = 0; h < 8; ++h) {
            engine_test::HeadBlockRead block;
            block.chHead = static_cast<char>('A' + h);
            const std::string file
                = images + "/" + CSimHeadImageWriter::FileName(1, static_cast<int>(k) + 1, block.chHead);
            ASSERT_TRUE(HeadDataOfImage(file, block.data)) << file;
            received.bandPasses.back().push_back(std::move(block));
        }
    }
    const engine_test::LineIdCheck check = engine_test::CheckLineIds(job, received);
    EXPECT_EQ(check.nFaults, 0);
    for (const std::string& e : check.errors)
        ADD_FAILURE() << e;
    EXPECT_GT(check.nPixelsPrinted, 0);
}

} // namespace
