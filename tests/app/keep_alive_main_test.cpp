// The main dialog's keep-alive against the simulated controller: status replies with a wrong
// checksum keep the link, the next request goes out with the poll and none of them is decoded;
// bytes that form no frame, for ever, lose the link after 25 requests as silence does.

#include "fault_proxy_fixture.h"
#include "main_dialog_fixture.h"

#include "link/link_timing.h"
#include "text/texts.h"

#include <algorithm>
#include <utility>

namespace {

using helmo_test::ProxyFault;

// A main dialog that notes each keep-alive step that asks the controller: the timer that ran
// it, the misses counted before it and the status value decoded by then.
class KeepAliveDlg : public CHelmoDlg {
public:
    struct Step {
        UINT_PTR nTimer;
        int nMisses;
        DWORD dwDioStatus;
    };
    std::vector<Step> steps;
    // Runs once, at the next step, before its request goes out; steps are noted from then on.
    std::function<void()> atNextStep;

protected:
    void OnTimer(UINT_PTR nIDEvent) override
    {
        const bool bStep = nIDEvent == TIMER_STATUS_POLL || nIDEvent == TIMER_STATUS_TIMEOUT;
        if (bStep && m_guiProtocol.m_bBusy == 0 && m_bLinkRun == 1) {
            if (atNextStep) {
                std::exchange(atNextStep, nullptr)();
                m_bNoting = true;
            }
            if (m_bNoting)
                steps.push_back({nIDEvent, m_nAliveRetry, m_dwDioStatus});
        }
        CHelmoDlg::OnTimer(nIDEvent);
    }

private:
    bool m_bNoting = false;
};

class KeepAliveTest : public MainDialogTest {
protected:
    bool LinkLostShown() const
    {
        return std::find(boxTexts.begin(), boxTexts.end(), CString(g_strGuiCommunicationHasBeenDisconnected[0]))
               != boxTexts.end();
    }
};

TEST_F(KeepAliveTest, StatusRepliesWithAWrongChecksumKeepTheLinkAreFollowedByThePollAndAreNotDecoded)
{
    constexpr int kBadReplies = 40; // well past the 25 misses that lose the link
    constexpr DWORD kNewIoStatus = 0x00C0FFEE;
    KeepAliveDlg dlg;
    RunMainDialog(dlg, [&](CHelmoDlg& d) {
        ASSERT_NE(d.m_dwDioStatus, kNewIoStatus);
        // From the next request on, the controller reports a new value, spoilt 40 times.
        dlg.atNextStep = [&] {
            sim.WithMachine([&](CSimMachine& m) {
                SimStatusBlock b = m.GetStatusBlock();
                b.ioStatus = kNewIoStatus;
                m.SetStatusBlock(b);
                m.Faults().Add({SimReplyFault::BadChecksum, std::nullopt, sim::kCmdStatus, kBadReplies});
            });
        };
        EXPECT_TRUE(WaitFor([&] { return dlg.steps.size() >= kBadReplies + 2u; }, 30000));
        EXPECT_EQ(d.m_dwDioStatus, kNewIoStatus);
        EXPECT_EQ(d.m_bLinkRun, 1);
        d.CloseProgram(0);
    });
    EXPECT_FALSE(LinkLostShown());
    // Steps 1 to 40 got spoilt replies and step 41 the first whole one, decoded by step 42.
    ASSERT_GE(dlg.steps.size(), static_cast<std::size_t>(kBadReplies + 2));
    const auto firstDecoded = std::find_if(dlg.steps.begin(), dlg.steps.end(),
                                           [&](const KeepAliveDlg::Step& s) { return s.dwDioStatus == kNewIoStatus; });
    EXPECT_EQ(firstDecoded - dlg.steps.begin(), kBadReplies + 1) << "a spoilt block was decoded";
    for (std::size_t i = 0; i < dlg.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_EQ(dlg.steps[i].nTimer, static_cast<UINT_PTR>(TIMER_STATUS_POLL)) << "the request's time-out ran";
        EXPECT_EQ(dlg.steps[i].nMisses, 0) << "each reply shows the controller alive";
    }
}

class KeepAliveProxyTest : public WithFaultProxy<KeepAliveTest> {};

TEST_F(KeepAliveProxyTest, BytesThatFormNoFrameForEverLoseTheLinkAfter25Requests)
{
    KeepAliveDlg dlg;
    RunMainDialog(dlg, [&](CHelmoDlg&) {
        dlg.atNextStep = [&] {
            ForgetRequests();
            proxy.SetFault(ProxyFault::Garbage);
        };
        // The loss's message, then the exit question, ends the console.
    });
    EXPECT_TRUE(LinkLostShown());
    EXPECT_EQ(StatusRequests(), 25);
    // The poll sends the first request; each later one follows the time-out of the one before,
    // and the 26th step finds 25 misses.
    ASSERT_EQ(dlg.steps.size(), 26u);
    for (std::size_t i = 0; i < dlg.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_EQ(dlg.steps[i].nTimer, static_cast<UINT_PTR>(i == 0 ? TIMER_STATUS_POLL : TIMER_STATUS_TIMEOUT));
        EXPECT_EQ(dlg.steps[i].nMisses, static_cast<int>(i));
    }
}

} // namespace
