// The firmware download port of the simulated controller.

#include "firmware_store.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using simtest::CRecordingSocket;
using simtest::RunUntil;

namespace {

std::vector<BYTE> FwFrame(BYTE command, DWORD offset = 0, BYTE fill = 0)
{
    // Six fixed bytes and the command given twice make up the 8-byte header. Apart from the
    // program command, a frame ends there.
    std::vector<BYTE> f{0x55, 0xAA, 0x5A, 0xA5, 0x12, 0x34, command, command};
    if (command == CSimFirmwareStore::kCmdProgram) {
        // The offset goes low byte first, then 256 data bytes follow: 8 + 4 + 256 = 268 in all.
        for (int i = 0; i < 4; ++i)
            f.push_back(static_cast<BYTE>(offset >> (8 * i)));
        // The data counts up from fill and wraps at 256: with fill 0x80 it runs 80 to FF, then 00
        // to 7F. Blocks with different fills can therefore be told apart in the image.
        for (int i = 0; i < 256; ++i)
            f.push_back(static_cast<BYTE>(fill + i));
    }
    return f;
}

// Gives each test a fresh simulator and a client connected to its firmware port. The fixture
// stands before the client, so it outlives it.
class FirmwarePort : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(client.ConnectTo(fx.sim.FirmwarePort())); }

    // Sends the frame in the pieces given and returns its echo.
    std::vector<BYTE> Echo(const std::vector<BYTE>& frame, std::size_t firstPiece = 0)
    {
        client.received.clear();
        if (firstPiece) {
            client.SendBytes(std::vector<BYTE>(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(firstPiece)));
            // The pause lets the first piece go out alone; without it both pieces could arrive as
            // one, and the reassembly would not be tried.
            simtest::RunFor(20);
            client.SendBytes(std::vector<BYTE>(frame.begin() + static_cast<std::ptrdiff_t>(firstPiece), frame.end()));
        } else {
            client.SendBytes(frame);
        }
        // On a timeout the bytes received so far are returned, and the caller's comparison with
        // the frame fails.
        RunUntil([&] { return client.received.size() >= static_cast<qsizetype>(frame.size()); });
        return simtest::Bytes(client.received);
    }

    simtest::SimFixture fx;
    CRecordingSocket client;
};

} // namespace

TEST_F(FirmwarePort, EveryFrameIsEchoedByteForByteAndTheImageKept)
{
    // One whole download in its order: commands 0 and 1, two blocks at offsets 0 and 256, then
    // command 3. The blocks meet without a gap, which gives an image of 512 bytes.
    const std::vector<BYTE> frames[] = {FwFrame(0), FwFrame(1), FwFrame(2, 0, 0x10), FwFrame(2, 256, 0x80), FwFrame(3)};
    for (const std::vector<BYTE>& f : frames)
        EXPECT_EQ(Echo(f, f.size() > 8 ? 100 : 0), f) << "command " << int(f[6]);

    fx.sim.WithMachine([&](CSimMachine& m) {
        const CSimFirmwareStore& fw = m.Firmware();
        EXPECT_TRUE(fw.Completed());
        EXPECT_EQ(fw.Frames(CSimFirmwareStore::kCmdProgram), 2);
        ASSERT_EQ(fw.Image().size(), 512u);
        // The block's data starts at byte 12, after the 8-byte header and the 4-byte offset.
        EXPECT_TRUE(std::equal(fw.Image().begin(), fw.Image().begin() + 256, frames[2].begin() + 12));
        EXPECT_TRUE(std::equal(fw.Image().begin() + 256, fw.Image().end(), frames[3].begin() + 12));
    });
}

TEST_F(FirmwarePort, AnEchoIsCorruptedWhenTold)
{
    // The corruption is bound to the program command, so the frame with command 0 must neither be
    // hit nor use up the single count.
    fx.sim.WithMachine([](CSimMachine& m) { m.Firmware().CorruptNextEchoes(1, CSimFirmwareStore::kCmdProgram); });
    EXPECT_EQ(Echo(FwFrame(0)), FwFrame(0)) << "another command's echo stays intact";
    const std::vector<BYTE> block = FwFrame(2, 0, 1);
    const std::vector<BYTE> corrupted = Echo(block);
    ASSERT_EQ(corrupted.size(), block.size());
    // Adds 1 for each position where the two differ, so the echo has to be wrong in exactly one
    // byte.
    EXPECT_EQ(std::inner_product(block.begin(), block.end(), corrupted.begin(), 0, std::plus<>(),
                                 [](BYTE a, BYTE b) { return a != b ? 1 : 0; }),
              1);
    EXPECT_EQ(Echo(block), block) << "only the next one";
}

TEST(FirmwareStore, NoiseIsSkippedAndBlocksBeyondTheImageAreRefused)
{
    CSimFirmwareStore store;
    // 55 AA begins like a real frame and 01 breaks it off. All four bytes must be dropped without
    // losing the start of the frame behind them.
    std::vector<BYTE> in{0x00, 0x55, 0xAA, 0x01};
    const std::vector<BYTE> test = FwFrame(0);
    in.insert(in.end(), test.begin(), test.end());
    EXPECT_EQ(store.Feed(in.data(), in.size()), test);
    EXPECT_EQ(store.DroppedBytes(), 4u);

    // An offset equal to kImageMax is the first one outside. The block is counted as rejected and
    // leaves the image empty, though its echo looks normal.
    const std::vector<BYTE> beyond = FwFrame(2, CSimFirmwareStore::kImageMax);
    EXPECT_EQ(store.Feed(beyond.data(), beyond.size()), beyond) << "echoed all the same";
    EXPECT_EQ(store.RejectedBlocks(), 1);
    EXPECT_TRUE(store.Image().empty());
    // This block ends exactly at kImageMax, so it is the last that fits. The image grows to full
    // size at once, with the part before the block filled in.
    const std::vector<BYTE> last = FwFrame(2, CSimFirmwareStore::kImageMax - 256);
    store.Feed(last.data(), last.size());
    EXPECT_EQ(store.Image().size(), CSimFirmwareStore::kImageMax);
    EXPECT_EQ(store.Image()[0], 0xFF) << "unwritten bytes";
}
