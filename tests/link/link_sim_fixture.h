#pragma once
// The console's link against the simulated controller: a simulator on a free port offset,
// installation settings (in a sandbox) that point the links at it, and a test main dialog.

#include "link_test_host.h"
#include "message_box_capture.h"
#include "sim_controller.h"
#include "support/event_loop.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>

namespace linktest {

using helmo_test::RunFor;
using helmo_test::RunUntil;

// Points the links at this port offset from the default ports.
void UsePortOffset(int nOffset);
// A loopback port that nothing listens on (bound and let go again).
int UnusedPort();

class LinkSimTest : public ::testing::Test {
protected:
    LinkSimTest();
    ~LinkSimTest() override;

    // Connects the command link (and with it the notification link) to the simulator.
    void ConnectLink();

    template <class F>
    auto Machine(F&& fn)
    {
        return sim.WithMachine(std::forward<F>(fn));
    }
    int Requests(BYTE command, WORD address)
    {
        return Machine([&](CSimMachine& m) { return m.CountRequests(command, address); });
    }
    void AddFault(const SimFaultRule& rule)
    {
        Machine([&](CSimMachine& m) { m.Faults().Add(rule); });
    }

    helmo_test::SandboxEnvironment sandbox;
    CSimController sim;
    CTestLinkHost host;
    CGuiProtocol& protocol = host.protocol;
    CMessageBoxCapture boxes;

private:
    ScopedLinkHost m_scoped{host};
};

// Puts the global sockets back as built, closed.
void ResetLinkSockets();

} // namespace linktest
