// The firmware response handshake against the simulated controller: the handshake byte is
// written until the write is taken, then the answer is read until it is 0x55.

#include "screens/support/link_dialog_test.h"

#include "frame.h"
#include "link/link_messages.h"
#include "link/register_map.h"
#include "platform/test_seam.h"
#include "screens/machine/fw_response_wait_dlg.h"
#include "text/texts.h"

#include <QElapsedTimer>

namespace {

// Records the bar's position at the end of every step.
class RecordingFwResponseDlg : public CFwResponseWaitDlg {
public:
    std::vector<int> positions;

protected:
    void RunStep() override
    {
        CFwResponseWaitDlg::RunStep();
        positions.push_back(m_progress.GetPos());
    }
};

class FwResponseTest : public screentest::LinkDialogTest {
protected:
    FwResponseTest() { ConnectLink(); }

    template <class Dlg>
    INT_PTR Run(Dlg& dlg)
    {
        platform::test::OnNextModal([](CDialog&) {});
        return dlg.DoModal();
    }
    std::vector<BYTE> FirstPayload(WORD address)
    {
        return Machine([&](CSimMachine& m) {
            for (const SimRequest& r : m.Requests())
                if (r.command == sim::kCmdWrite && r.address == address)
                    return r.data;
            return std::vector<BYTE>{};
        });
    }
};

TEST_F(FwResponseTest, AnAnsweringFirmwareEndsTheWaitWithOk)
{
    host.status.m_byFwHandshake = 7; // left over; the dialog clears it
    RecordingFwResponseDlg dlg;
    EXPECT_EQ(Run(dlg), IDOK);
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_FW_HANDSHAKE_SEND), 1);
    EXPECT_EQ(Requests(sim::kCmdRead, REG_FW_HANDSHAKE_REPLY), 1);
    EXPECT_EQ(FirstPayload(REG_FW_HANDSHAKE_SEND), (std::vector<BYTE>{0x55, 0, 0, 0}));
    EXPECT_EQ(host.status.m_byFwHandshake, 0x55);
    EXPECT_EQ(dlg.positions, (std::vector<int>{1, 1})) << "the bar starts again with the read phase";
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(FwResponseTest, ARefusedHandshakeReconnectsTheLinkAndTriesAgain)
{
    // The first request and all its resends go unanswered.
    AddFault({SimReplyFault::NoReply, WORD{REG_FW_HANDSHAKE_SEND}, sim::kCmdWrite, 7});
    const int nConnectsBefore = host.Posted(WM_LINK_CONNECTED);
    CFwResponseWaitDlg dlg;
    EXPECT_EQ(Run(dlg), IDOK);
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_FW_HANDSHAKE_SEND), 8);
    EXPECT_EQ(Requests(sim::kCmdRead, REG_FW_HANDSHAKE_REPLY), 1);
    EXPECT_GT(host.Posted(WM_LINK_CONNECTED), nConnectsBefore) << "the command link was made again";
    EXPECT_TRUE(boxes.texts.empty());
}

// A controller that takes the link and never answers one of the phases: each unanswered
// request waits 400 ms for its reply and is sent again six times, so one step can wait 2.8 s,
// and the phase's fifty ticks of 100 ms must include those waits.
struct MuteCase {
    const char* name;
    WORD address;
    BYTE command;
    const char* const* pszMessage;
};

void PrintTo(const MuteCase& c, std::ostream* os)
{
    *os << c.name;
}

class FwResponseMute : public FwResponseTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(FwResponseMute, IsGivenUpAfterThePhasesFiftyTicksAndOneReplyTimeOut)
{
    constexpr qint64 kPhaseMs = 50 * 100 + 400;
    const MuteCase& c = GetParam();
    AddFault({SimReplyFault::NoReply, c.address, c.command, -1});
    RecordingFwResponseDlg dlg;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Run(dlg), IDCANCEL);
    const qint64 nElapsed = clock.elapsed();
    EXPECT_EQ(boxes.texts, (std::vector<CString>{c.pszMessage[g_nLanguage]}));
    // A reply time-out for each: no more requests than the phase has time for.
    EXPECT_LE(Requests(c.command, c.address), kPhaseMs / 400 + 1);
    // The phase, after at most the first tick of the handshake's, and a margin for a busy machine.
    EXPECT_LT(nElapsed, 100 + kPhaseMs + 1000);
    ASSERT_FALSE(dlg.positions.empty());
    EXPECT_GE(dlg.positions.back(), 25) << "the bar moves on by the ticks that the waits took";
}

INSTANTIATE_TEST_SUITE_P(Phases, FwResponseMute,
                         ::testing::Values(MuteCase{"HandshakeNeverTaken", REG_FW_HANDSHAKE_SEND, sim::kCmdWrite,
                                                    g_strFirmwareNotResponding},
                                           MuteCase{"AnswerNeverRead", REG_FW_HANDSHAKE_REPLY, sim::kCmdRead,
                                                    g_strFirmwareDoesNotWorkPlease}),
                         [](const ::testing::TestParamInfo<MuteCase>& info) { return std::string(info.param.name); });

} // namespace
