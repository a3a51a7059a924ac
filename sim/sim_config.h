#pragma once
// How the simulated controller is started.

#include "machine.h"

#include <string>
#include <vector>

struct SimConfig {
    std::string address = "127.0.0.1"; // a loopback address; any other is refused
    int portOffset = 0;                // added to every port that is not 0
    // 0: any free port (tests read the port bound).
    int commandPort = 5508;
    int noticePort = 8000;
    int firmwarePort = 6000;
    int printDataPort = 8001;
    SimTimings timings;
    std::string imageFolder; // empty: no images
    int heads = 8;
    std::vector<SimFaultRule> faults; // scripted from the start

    // Every port 0.
    static SimConfig AnyPorts()
    {
        SimConfig c;
        c.commandPort = c.noticePort = c.firmwarePort = c.printDataPort = 0;
        return c;
    }
};
