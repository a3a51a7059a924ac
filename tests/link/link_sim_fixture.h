#pragma once
// The console's link against the simulated controller: a simulator on a free port offset,
// installation settings (in a sandbox) that point the links at it, and a test main dialog.

#include "frame.h"
#include "link_test_host.h"
#include "message_box_capture.h"
#include "sim_controller.h"
#include "support/event_loop.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace linktest {

// One request the controller saw: its command and register.
struct Request {
    BYTE command;
    WORD address;
    bool operator==(const Request&) const = default;
};

inline void PrintTo(const Request& r, std::ostream* os)
{
    *os << (r.command == sim::kCmdWrite ? "W" : "R") << std::hex << r.address;
}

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
    // The requests the controller saw, status requests left out, repeats folded into one.
    std::vector<Request> Trace()
    {
        return Machine([](CSimMachine& m) {
            std::vector<Request> trace;
            for (const SimRequest& r : m.Requests()) {
                if (r.command == sim::kCmdStatus)
                    continue;
                const Request req{r.command, r.address};
                if (trace.empty() || !(trace.back() == req))
                    trace.push_back(req);
            }
            return trace;
        });
    }
    // The data of every write of the register, oldest first.
    std::vector<std::vector<BYTE>> Written(WORD address)
    {
        return Machine([address](CSimMachine& m) {
            std::vector<std::vector<BYTE>> out;
            for (const SimRequest& r : m.Requests())
                if (r.command == sim::kCmdWrite && r.address == address)
                    out.push_back(r.data);
            return out;
        });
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
