// The card calls over the simulated card, which hands its pieces to the simulated controller.

#include "platform/installation.h"
#include "platform/pci_dio14.h"
#include "platform/pci_dio14_sim.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using simtest::RunUntil;
using simtest::SyntheticJob;

namespace {

// The card is one shared instance, so it is reset before and after each test to keep armed states,
// switches and counters from leaking across. fx is a member, so the simulator is running before
// SetUp and stops only after TearDown.
class Card : public ::testing::Test {
protected:
    void SetUp() override { card().Reset(); }
    void TearDown() override { card().Reset(); }

    static CSimulatedPciDio14& card() { return CSimulatedPciDio14::Instance(); }

    // The first close needs no open board. An ASSERT here leaves only this helper, so the calling
    // test goes on after a failure.
    static void OpenAsTheConsoleDoes()
    {
        CloseDAQDevice(0);
        ASSERT_NE(OpenDAQDevice(0), -1);
        LOGIC_Close(0);
        ASSERT_NE(LOGIC_Init(0), 0);
    }

    static bool WaitReady()
    {
        return RunUntil([] { return LOGIC_CheckCompletion(0) != 0; });
    }

    ULONGLONG PiecesAtController()
    {
        return fx.sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Pieces(); });
    }

    simtest::SimFixture fx;
};

} // namespace

TEST_F(Card, OpensAndArmsAsTheCallersRelyOn)
{
    struct Case {
        const char* name;
        std::function<void()> script;
        int open;   // OpenDAQDevice(0)
        bool armed; // LOGIC_Init(0) non-zero
    };
    const Case cases[] = {
        {"plain", [] {}, 0, true},
        {"open fails", [] { card().SetOpenFails(true); }, -1, false},
        {"init fails", [] { card().SetInitFails(true); }, 0, false},
        {"no simulated back end", [] { CInstallationSettings::Instance().SetString("PrintDataBackend", "libusb"); }, -1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset comes before the script, which then sets the one fault of this case. The back end
        // is a setting and is put back separately, since the last case changes it.
        card().Reset();
        CInstallationSettings::Instance().SetString("PrintDataBackend", "simulated");
        c.script();
        EXPECT_EQ(CloseDAQDevice(0), 0) << "harmless on a closed board";
        EXPECT_EQ(OpenDAQDevice(0), c.open);
        LOGIC_Close(0);
        // A board that failed to open cannot be armed, and an opened board may still fail to arm,
        // as in "init fails", which opens with 0.
        EXPECT_EQ(LOGIC_Init(0) != 0, c.armed);
        EXPECT_EQ(LOGIC_CheckCompletion(0) != 0, c.armed);
        const BYTE piece[8] = {};
        EXPECT_EQ(LOGIC_SendDma(0, 0, sizeof piece, piece), c.armed ? 1 : 0);
        CloseDAQDevice(0);
    }
    CInstallationSettings::Instance().SetString("PrintDataBackend", "simulated");
    EXPECT_EQ(OpenDAQDevice(1), -1) << "only board 0 exists";
}

TEST_F(Card, APieceInFlightKeepsTheCardBusyUntilLogicCloseDropsIt)
{
    // One minute is far longer than the test runs, so the card can become ready again only through
    // LOGIC_Close and LOGIC_Init.
    card().SetBusyTime(std::chrono::minutes(1));
    OpenAsTheConsoleDoes();
    const std::vector<BYTE> header = SyntheticJob().Header();
    ASSERT_EQ(LOGIC_SendDma(0, 0, static_cast<DWORD>(header.size()), header.data()), 1);
    EXPECT_EQ(LOGIC_CheckCompletion(0), 0);
    EXPECT_EQ(LOGIC_SendDma(0, 0, static_cast<DWORD>(header.size()), header.data()), 0) << "one piece at a time";
    // The controller has the piece, but the piece's time has not passed.
    ASSERT_TRUE(RunUntil([&] { return PiecesAtController() == 1; }));
    EXPECT_EQ(LOGIC_CheckCompletion(0), 0);

    LOGIC_Close(0);
    EXPECT_EQ(LOGIC_CheckCompletion(0), 0) << "not armed";
    ASSERT_NE(LOGIC_Init(0), 0);
    EXPECT_NE(LOGIC_CheckCompletion(0), 0);
    // The one refusal is the second send above. It is still counted here, so closing and arming
    // again does not clear the counters.
    EXPECT_EQ(card().GetCounters().nRefused, 1u);
}

TEST_F(Card, EachPieceReachesTheControllerWholeAndUnsplit)
{
    OpenAsTheConsoleDoes();
    SyntheticJob job;
    job.bands = 2;
    // The first cut, at 100, falls inside the 168-byte header, and the second lies 5000 bytes into
    // the band data.
    const std::vector<BYTE> stream = job.All();
    // Pieces that cut through blocks: the card hands each over as it is.
    const std::size_t cuts[] = {0, 100, 168 + 5000, stream.size()};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WaitReady());
        ASSERT_EQ(LOGIC_SendDma(0, 0, static_cast<DWORD>(cuts[i + 1] - cuts[i]), stream.data() + cuts[i]), 1);
    }
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(PiecesAtController(), 3u);
    EXPECT_EQ(card().GetCounters().nBytes, stream.size());
    const SimStreamStats stats = fx.sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats(); });
    ASSERT_EQ(stats.jobs.size(), 1u);
    EXPECT_TRUE(stats.jobs[0].ended);
    EXPECT_EQ(stats.jobs[0].bandPasses.size(), 2u);

    // Beyond 16 MiB the card takes nothing.
    const std::vector<BYTE> tooBig(0x1000000 + 8);
    // The size is 16 MiB plus 8 bytes. The refusal must leave the card ready, not busy with a
    // piece it never took.
    EXPECT_EQ(LOGIC_SendDma(0, 0, static_cast<DWORD>(tooBig.size()), tooBig.data()), 0);
    EXPECT_NE(LOGIC_CheckCompletion(0), 0);
}

TEST_F(Card, AnUnreachableControllerHoldsThePiece)
{
    fx.sim.Stop();
    OpenAsTheConsoleDoes();
    const BYTE piece[8] = {};
    // The send returns 1 although no controller is running: acceptance says only that the card
    // took the piece, not that it was delivered.
    ASSERT_EQ(LOGIC_SendDma(0, 0, sizeof piece, piece), 1);
    simtest::RunFor(100);
    EXPECT_EQ(LOGIC_CheckCompletion(0), 0);
    LOGIC_Close(0);
    LOGIC_Init(0);
    EXPECT_NE(LOGIC_CheckCompletion(0), 0);
    EXPECT_EQ(card().GetCounters().nDropped, 1u);
}

TEST_F(Card, ADmaThreadAndTheUserInterfaceThreadShareTheCard)
{
    OpenAsTheConsoleDoes();
    std::atomic<int> accepted{0};
    std::atomic<bool> done{false};
    std::thread dma([&] {
        const BYTE piece[64] = {};
        for (int i = 0; i < 100; ++i) {
            while (!LOGIC_CheckCompletion(0) && !done)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            // A cancel can disarm the card between the check and the send. The send then returns
            // 0, adds nothing to accepted and shows up in nRefused instead.
            accepted += LOGIC_SendDma(0, 0, sizeof piece, piece);
        }
        done = true;
    });
    // Cancels as the print cancel does, while the pieces go.
    for (int i = 0; i < 5 && !done; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        LOGIC_Close(0);
        LOGIC_Init(0);
    }
    while (!done)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    dma.join();
    // The last piece must be settled before the counters are read, because a piece still in flight
    // is in neither nPieces nor nDropped.
    ASSERT_TRUE(WaitReady());
    const CSimulatedPciDio14::Counters c = card().GetCounters();
    // Each accepted piece ends as delivered or dropped, and each of the 100 sends ends as accepted
    // or refused, whatever the timing of the cancels.
    EXPECT_EQ(c.nPieces + c.nDropped, static_cast<ULONGLONG>(accepted.load()));
    EXPECT_EQ(c.nPieces + c.nDropped + c.nRefused, 100u);
}
