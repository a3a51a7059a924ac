#pragma once
// The checks before a print or a machine action, run over the caller's own table in its
// order: what each row finds, and how it answers the operator when it finds it. The first row
// whose answer stops the run ends it; a warning, or a Yes to a question, goes on to the next.
//
//   const ReadyCheck<> kChecks[] = {
//       {[] { return Machine().m_bHeadUp != 0; }, RefuseWith, TextOf<g_strHeadUpState>},
//       {[] { return Machine().m_bWinderManual != 0; }, AskYesNo, WinderQuestion},
//       {[] { return Machine().m_bMainInkEmpty != 0; }, WarnWith, TextOf<g_strMainInkEmpty>},
//   };
//   if (RunReadyChecks(kChecks) != 0)
//       return -1;
//
// A row whose condition needs the caller takes it as its context: ReadyCheck<CPrintTab> with
// conditions of CPrintTab&, run with RunReadyChecks(kChecks, *this).

#include "platform/captions.h"
#include "platform/cstring.h"
#include "text/language.h"

#include <cstddef>
#include <type_traits>

// A row's answer to its message: true when the run goes on.
using ReadyAnswer = bool (*)(const CString& strMessage);

// The message in the console's box, and the run stops.
bool RefuseWith(const CString& strMessage);
// The message in the console's box, and the run goes on.
bool WarnWith(const CString& strMessage);
// The condition has shown its own message: the run stops without another.
bool Refused(const CString& strMessage);

// The message of a row: a text table at the current language.
template <TextTable Text>
CString TextOf()
{
    return Text[g_nLanguage];
}

// The question of the print starts while the winder is not in its automatic mode.
CString WinderQuestion();

// The command link to the controller is down: lost, closed by the controller, or not up yet.
bool IsLinkDown();
// The first check of whatever needs the controller (a machine action, a print start): the
// disconnect message while the command link is down, as a press would otherwise do nothing.
// 0 when it is up; -1 after the message.
int CheckLinkUp();

// One print at a time: a job-list job or a print-tab job (a test print among them) runs or is
// paused.
bool IsAnotherPrintActive();
// The first checks of every print start (job list, print tab, test print, calibration and test
// patterns), before the start asks, writes or frees anything: the link up (CheckLinkUp), then
// "Another print is running." while another print runs or is paused. 0 when the print may
// start; -1 after the message.
int CheckPrintMayStart();

namespace ready_checks_detail {
template <class Context>
struct Condition {
    using type = bool (*)(Context&);
};
template <>
struct Condition<void> {
    using type = bool (*)();
};
} // namespace ready_checks_detail

template <class Context = void>
struct ReadyCheck {
    typename ready_checks_detail::Condition<Context>::type pfnFinds;
    ReadyAnswer pfnAnswer;
    CString (*pfnMessage)() = nullptr; // none for Refused
    const char* pszLog = nullptr;      // a log line written before the answer
};

namespace ready_checks_detail {
// Writes the row's log line and gives its answer.
bool GoesOn(ReadyAnswer pfnAnswer, CString (*pfnMessage)(), const char* pszLog);
} // namespace ready_checks_detail

// 0 when the run went through the table; -1 when a row stopped it (after its answer).
template <std::size_t N>
int RunReadyChecks(const ReadyCheck<> (&checks)[N])
{
    for (const ReadyCheck<>& check : checks)
        if (check.pfnFinds() && !ready_checks_detail::GoesOn(check.pfnAnswer, check.pfnMessage, check.pszLog))
            return -1;
    return 0;
}

template <class Context, std::size_t N>
int RunReadyChecks(const ReadyCheck<Context> (&checks)[N], std::type_identity_t<Context>& context)
{
    for (const ReadyCheck<Context>& check : checks)
        if (check.pfnFinds(context) && !ready_checks_detail::GoesOn(check.pfnAnswer, check.pfnMessage, check.pszLog))
            return -1;
    return 0;
}
