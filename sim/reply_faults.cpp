/*
 * Hands out the first rule that fits a request, so the order of adding decides between overlapping
 * rules.
 */
#include "reply_faults.h"

std::optional<SimFaultRule> CSimFaultScript::Take(BYTE command, WORD address)
{
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): each is checked just before it is read
        if ((it->address && *it->address != address) || (it->command && *it->command != command))
            continue;
        // Copied first, since the erase destroys the rule; a count of -1 stays.
        SimFaultRule rule = *it;
        if (it->count > 0 && --it->count == 0)
            m_rules.erase(it);
        return rule;
    }
    return std::nullopt;
}
