/*
 * Decides whether a head-side action may start by running a table of conditions through
 * RunReadyChecks; each row pairs its test with the text of the refusal, and a non-zero result
 * means refused.
 */
#include "screens/machine/head_side_checks.h"

#include "screens/host/ready_checks.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_link.h"
#include "text/texts.h"

namespace {

const ReadyCheck<> kHeadSideChecks[] = {
    {[] { return Machine().m_bHeadUp != 0; }, RefuseWith, TextOf<g_strHeadUpState>},
    {[] { return Host().ShipTab().m_nSafetySensor != 0 && Machine().m_bCoverOpen != 0; }, RefuseWith,
     TextOf<g_strCoverOpened>, "Cover Opened\n"},
};

} // namespace

bool RefusesHeadSideAction()
{
    return RunReadyChecks(kHeadSideChecks) != 0;
}
