#pragma once
// Scripted faults of the command link's replies: each rule acts on the next requests that
// match it, as many times as it says.

#include "platform/win_types.h"

#include <optional>
#include <vector>

enum class SimReplyFault {
    NoReply,         // the request is not answered
    LateReply,       // answered after delayMs
    BadChecksum,     // answered with a wrong checksum
    SplitBytes,      // answered one byte at a time
    WrongAddress,    // answered for the next address up
    CloseConnection, // the controller closes the link instead of answering
};

struct SimFaultRule {
    SimReplyFault fault = SimReplyFault::NoReply;
    std::optional<WORD> address; // any address when empty
    std::optional<BYTE> command; // any request when empty
    int count = 1;               // -1: every matching request
    int delayMs = 0;             // LateReply
};

class CSimFaultScript {
public:
    void Add(const SimFaultRule& rule) { m_rules.push_back(rule); }
    void Clear() { m_rules.clear(); }
    // The first rule that matches, used once.
    std::optional<SimFaultRule> Take(BYTE command, WORD address);

private:
    std::vector<SimFaultRule> m_rules;
};
