// Timers, posted messages and nested loops: what the register link and the wait dialogs rely on.

#include "support/ui_fixture.h"
#include "support/ui_scripted_dialog.h"

#include "platform/message_loop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <atomic>
#include <csignal>
#include <thread>

using namespace helmo_test;
using platform::test::OnNextModal;

namespace {

class MessageLoopTest : public UiTest {};

// A modeless pop-up that stands for the main dialog while a test runs.
struct Owner {
    ScriptedDialog dlg;
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    Owner() { EXPECT_TRUE(dlg.Create(kScriptedTemplate)); }
};

TEST_F(MessageLoopTest, TimerAndPostedMessageRunInsideAModalAndItsBlockingWait)
{
    Owner owner;
    int ticks = 0;
    std::vector<std::pair<WPARAM, LPARAM>> posted;
    owner.dlg.onTimer = [&](ScriptedDialog&, UINT_PTR id) {
        if (id == 7)
            ++ticks;
    };
    owner.dlg.onMessage = [&](ScriptedDialog&, WPARAM w, LPARAM l) {
        posted.emplace_back(w, l);
        return 0;
    };
    ASSERT_EQ(owner.dlg.SetTimer(7, 10), 7u);

    bool waited = false;
    int depthInWait = 0;
    // The action runs inside the modal's loop. It posts to the owner and then waits in a loop of
    // its own, so both timer and message must get through two levels.
    OnNextModal([&](CDialog& modal) {
        owner.dlg.PostMessage(WM_TEST_MESSAGE, 11, -22);
        waited = platform::WaitUntil(
            [&] {
                // The depth is noted inside the condition because it has to be read while the wait
                // is running.
                depthInWait = platform::MessageLoopDepth();
                return ticks >= 5 && !posted.empty();
            },
            10000);
        modal.EndDialog(IDOK);
    });
    ScriptedDialog modal;
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_TRUE(waited);
    EXPECT_EQ(depthInWait, 2); // the modal's loop and, inside it, the wait
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], std::make_pair(WPARAM(11), LPARAM(-22)));
}

TEST_F(MessageLoopTest, PostedMessagesArriveInOrderAcrossWindowsAndThreads)
{
    Owner a;
    Owner b;
    std::vector<WPARAM> order;
    // Both windows share this recorder, so order shows the sequence across windows and not just
    // within one.
    auto record = [&](ScriptedDialog&, WPARAM w, LPARAM) {
        order.push_back(w);
        // Posted while handling: after everything queued before it.
        if (w == 0)
            a.dlg.PostMessage(WM_TEST_MESSAGE, 1000, 0);
        return 0;
    };
    a.dlg.onMessage = record;
    b.dlg.onMessage = record;
    // Even numbers go to a and odd ones to b, so neighbouring messages have different targets.
    for (WPARAM i = 0; i < 100; ++i)
        (i % 2 ? b : a).dlg.PostMessage(WM_TEST_MESSAGE, i, 0);
    // The thread gets a copy of the window handle and posts through the free function, without
    // touching the dialog object.
    std::thread worker([hwnd = b.dlg.m_hWnd] {
        for (WPARAM i = 100; i < 150; ++i)
            ::PostMessage(hwnd, WM_TEST_MESSAGE, i, 0);
    });
    // This thread handles no messages until the wait below, so after the join all 150 are queued.
    // Message 0 is handled next and posts 1000, which therefore comes last. With a later join,
    // 1000 could land among the worker's numbers.
    worker.join();
    // 100 messages from here, 50 from the worker and the one posted while handling make 151.
    EXPECT_TRUE(platform::WaitUntil([&] { return order.size() == 151; }, 10000));
    std::vector<WPARAM> expected;
    for (WPARAM i = 0; i < 150; ++i)
        expected.push_back(i);
    expected.push_back(1000);
    EXPECT_EQ(order, expected);
}

TEST_F(MessageLoopTest, SendMessageRunsTheHandlerAtOnceAndReturnsItsResult)
{
    Owner owner;
    bool inside = false;
    owner.dlg.onMessage = [&](ScriptedDialog&, WPARAM w, LPARAM l) -> LRESULT {
        inside = true;
        // The result depends on both parameters: 4 and 2 give 42, and 5 and 1 from the worker give
        // 51.
        return static_cast<LRESULT>(w) * 10 + l;
    };
    EXPECT_EQ(owner.dlg.SendMessage(WM_TEST_MESSAGE, 4, 2), 42);
    EXPECT_TRUE(inside);
    // From another thread it waits for the user-interface thread to handle it.
    std::atomic<LRESULT> fromWorker{0};
    std::thread worker([&, hwnd = owner.dlg.m_hWnd] { fromWorker = ::SendMessage(hwnd, WM_TEST_MESSAGE, 5, 1); });
    // This wait must come before the join: the worker is held in SendMessage until this thread
    // handles its message, so joining first would block both. 0 can stand for "not yet" because
    // the expected result is 51.
    EXPECT_TRUE(platform::WaitUntil([&] { return fromWorker.load() != 0; }, 10000));
    worker.join();
    EXPECT_EQ(fromWorker.load(), 51);
}

TEST_F(MessageLoopTest, TimersAreKeptPerWindowAndIdAndRearmingRestarts)
{
    Owner a;
    Owner b;
    std::vector<std::pair<HWND, UINT_PTR>> fired;
    auto record = [&](ScriptedDialog& d, UINT_PTR id) {
        fired.emplace_back(d.m_hWnd, id);
        // Timers repeat until they are killed, so without this the count of two below would not
        // hold.
        d.KillTimer(id);
    };
    a.dlg.onTimer = record;
    b.dlg.onTimer = record;
    a.dlg.SetTimer(1, 60000);
    a.dlg.SetTimer(1, 10); // re-armed: the long period is gone
    b.dlg.SetTimer(1, 10);
    b.dlg.SetTimer(2, 10);
    EXPECT_TRUE(b.dlg.KillTimer(2));
    // The first call removed the timer, so the second finds none and reports failure.
    EXPECT_FALSE(b.dlg.KillTimer(2));
    EXPECT_TRUE(platform::WaitUntil([&] { return fired.size() >= 2; }, 10000));
    // Time for several periods of 10 ms, so that a tick from the killed timer 2, or a second one
    // from a timer that fired, would show up in the count.
    platform::test::Pump(50);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NE(std::find(fired.begin(), fired.end(), std::make_pair(a.dlg.m_hWnd, UINT_PTR(1))), fired.end());
    EXPECT_NE(std::find(fired.begin(), fired.end(), std::make_pair(b.dlg.m_hWnd, UINT_PTR(1))), fired.end());
}

TEST_F(MessageLoopTest, TimersEndWithTheirWindow)
{
    int ticks = 0;
    {
        Owner owner;
        owner.dlg.onTimer = [&](ScriptedDialog&, UINT_PTR) { ++ticks; };
        owner.dlg.SetTimer(3, 10);
        EXPECT_TRUE(owner.dlg.DestroyWindow());
        // Once the window is destroyed a new timer is refused, which the return value 0 tells.
        EXPECT_EQ(owner.dlg.SetTimer(3, 10), 0u);
    }
    // The counter is declared outside the block, so it can still be checked here after the owner
    // is gone. A timer that outlived its window would have about six periods to tick.
    platform::test::Pump(60);
    EXPECT_EQ(ticks, 0);
}

TEST_F(MessageLoopTest, WaitUntilTimesOutAndSeesFlagsOfOtherThreads)
{
    // The condition cannot become true, so the wait has to end by its limit of 30 ms and return
    // false.
    EXPECT_FALSE(platform::WaitUntil([] { return false; }, 30));
    std::atomic<bool> flag{false};
    // The worker sets the flag without posting a message, so the wait has to find the change by
    // checking its condition.
    std::thread worker([&] { flag = true; });
    EXPECT_TRUE(platform::WaitUntil([&] { return flag.load(); }, 10000));
    worker.join();
}

TEST_F(MessageLoopTest, PumpMessageHandlesWhatIsWaiting)
{
    Owner owner;
    int handled = 0;
    owner.dlg.onMessage = [&](ScriptedDialog&, WPARAM, LPARAM) {
        ++handled;
        return 0;
    };
    owner.dlg.PostMessage(WM_TEST_MESSAGE);
    // One call may handle some other waiting event, so it is repeated until the message has
    // arrived, at most 100 times.
    for (int i = 0; i < 100 && handled == 0; ++i)
        EXPECT_TRUE(AfxPumpMessage());
    EXPECT_EQ(handled, 1);
}

TEST_F(MessageLoopTest, EndDialogTakesEffectWhenTheHandlerReturns)
{
    ScriptedDialog dlg;
    bool openAfterEnd = false;
    // Starts at -1 so that a handler that did not run cannot be taken for one that saw 0
    // destructions.
    int destroyedInHandler = -1;
    dlg.onAct = [&](ScriptedDialog& d) {
        d.EndDialog(IDOK);
        // The dialog is still there, hidden at once as Windows hides it, and its loop still
        // runs nested waits.
        openAfterEnd = platform::test::ActiveModal() == &d && d.m_hWnd != nullptr && !d.IsWindowVisible();
        // Runs events while the dialog is ended but its handler is still active; a destruction in
        // here would show in nDestroy.
        platform::test::Pump(20);
        destroyedInHandler = d.nDestroy;
        d.EndDialog(IDOK); // harmless
    };
    // Answering with IDC_ACT runs onAct once the dialog is open, so it must be arranged before
    // DoModal.
    platform::test::AnswerNextModal(IDC_ACT);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(openAfterEnd);
    EXPECT_EQ(destroyedInHandler, 0);
    EXPECT_EQ(dlg.nDestroy, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(MessageLoopTest, EndDialogInOnInitDialogEndsWithoutALoop)
{
    ScriptedDialog dlg;
    dlg.onInit = [](ScriptedDialog& d) { d.EndDialog(IDCANCEL); };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The list of opened modals stays empty because the dialog ended before its loop would have
    // begun.
    EXPECT_TRUE(platform::test::TakeOpenedModals().empty());
    EXPECT_EQ(dlg.nDestroy, 1);
}

TEST_F(MessageLoopTest, AWindowDestroyedInsideANestedLoopGoesWhenItsHandlerReturns)
{
    Owner other;
    // On the heap, so that the test itself chooses when the object goes: after its window is
    // destroyed and before the last pump.
    auto* page = new ScriptedDialog;
    ASSERT_TRUE(page->Create(kScriptedTemplate));
    page->ShowWindow(SW_SHOW);
    // The request comes from another window's handler, which runs in the nested pump while the
    // page's own handler is still on the stack.
    other.dlg.onMessage = [&](ScriptedDialog&, WPARAM, LPARAM) {
        page->DestroyWindow();
        return 0;
    };
    bool aliveAfterWait = false;
    bool hiddenAfterWait = false;
    int destroyedDuringHandler = -1;
    page->onAct = [&](ScriptedDialog& d) {
        other.dlg.PostMessage(WM_TEST_MESSAGE);
        platform::test::Pump(30); // the destroy request arrives in here
        aliveAfterWait = ::IsWindow(d.m_hWnd) != FALSE;
        hiddenAfterWait = !d.IsWindowVisible();
        destroyedDuringHandler = d.nDestroy;
        // Still usable until the handler returns.
        d.SetDlgItemText(IDC_EDIT, "after");
        d.SetTimer(5, 10);
    };
    EXPECT_TRUE(platform::test::Click(*page, IDC_ACT));
    EXPECT_TRUE(aliveAfterWait);
    EXPECT_TRUE(hiddenAfterWait);
    EXPECT_EQ(destroyedDuringHandler, 0);
    // By the time Click returns the handler is finished, and the delayed destruction has taken
    // place exactly once.
    EXPECT_EQ(page->nDestroy, 1);
    EXPECT_EQ(page->m_hWnd, nullptr);
    delete page;
    platform::test::Pump(30); // deferred deletion of the widgets runs here
}

TEST_F(MessageLoopTest, AModalDestroyedDuringABlockingWaitInItsHandlerGoesAfterTheHandler)
{
    Owner other;
    ScriptedDialog modal;
    bool destroyRequested = false;
    other.dlg.onMessage = [&](ScriptedDialog&, WPARAM, LPARAM) {
        modal.DestroyWindow();
        destroyRequested = true;
        return 0;
    };
    bool waited = false;
    bool aliveAfterWait = false;
    int destroyedDuringHandler = -1;
    modal.onAct = [&](ScriptedDialog& d) {
        // Posted and not sent, so that it is handled in the wait below and not right here.
        other.dlg.PostMessage(WM_TEST_MESSAGE);
        // The link's wait: the destroy request is handled in here, below the modal's loop.
        waited = platform::WaitUntil([&] { return destroyRequested; }, 10000);
        aliveAfterWait = ::IsWindow(d.m_hWnd) != FALSE;
        destroyedDuringHandler = d.nDestroy;
        // Still usable until the handler returns (AddressSanitizer watches these).
        d.SetDlgItemText(IDC_EDIT, "after");
        d.GetDlgItem(IDC_EDIT)->EnableWindow(FALSE);
        d.SetTimer(5, 10);
    };
    platform::test::AnswerNextModal(IDC_ACT);
    // The modal was destroyed without EndDialog, so it has no result of its own and DoModal
    // returns -1.
    EXPECT_EQ(modal.DoModal(), -1);
    EXPECT_TRUE(waited);
    EXPECT_TRUE(aliveAfterWait);
    EXPECT_EQ(destroyedDuringHandler, 0);
    EXPECT_EQ(modal.nDestroy, 1);
    EXPECT_EQ(modal.m_hWnd, nullptr);
    platform::test::Pump(30);
}

TEST_F(MessageLoopTest, AModalDestroyedFromOutsideItsLoopReturnsMinusOne)
{
    Owner other;
    ScriptedDialog modal;
    other.dlg.onTimer = [&](ScriptedDialog& d, UINT_PTR) {
        // Stops the repeating timer first, so that it does not ask for the destruction a second
        // time.
        d.KillTimer(1);
        modal.DestroyWindow();
    };
    // The timer is started once the modal is open, so the destruction comes while its loop runs
    // and none of its test handlers is active.
    OnNextModal([&](CDialog&) { other.dlg.SetTimer(1, 10); });
    EXPECT_EQ(modal.DoModal(), -1);
    EXPECT_EQ(modal.nDestroy, 1);
}

TEST_F(MessageLoopTest, AQuitInsideANestedLoopIsKeptForTheOutermost)
{
    ScriptedDialog outer;
    INT_PTR innerResult = 0;
    bool innerKeptRunning = false;
    bool waitEndedByItsFlag = false;
    outer.onAct = [&](ScriptedDialog&) {
        ScriptedDialog inner;
        OnNextModal([&](CDialog& d) {
            PostQuitMessage(3);
            int n = 0;
            // True at the fourth check. The quit is already pending, so a result of true shows
            // that the wait ran on to its own condition.
            waitEndedByItsFlag = platform::WaitUntil([&] { return ++n > 3; }, 10000);
            innerKeptRunning = platform::test::ActiveModal() == &d;
            d.EndDialog(IDOK);
        });
        innerResult = inner.DoModal();
    };
    platform::test::AnswerNextModal(IDC_ACT);
    EXPECT_EQ(outer.DoModal(), -1);
    EXPECT_TRUE(waitEndedByItsFlag);
    EXPECT_TRUE(innerKeptRunning);
    // The inner dialog keeps the result given to EndDialog, while the outer one returns -1 because
    // the quit reaches its loop.
    EXPECT_EQ(innerResult, IDOK);
    // The code passed to PostQuitMessage comes back as the program's exit code.
    EXPECT_EQ(AfxGetApp()->ExitInstance(), 3);
}

TEST_F(MessageLoopTest, AQuitFromTheWindowSystemBecomesAQuitRequest)
{
    ScriptedDialog dlg;
    OnNextModal([](CDialog&) {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    });
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST_F(MessageLoopTest, AQuitSignalEndsEveryNestedLoopAndEveryLoopBegunAfterIt)
{
    for (const int nSignal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(nSignal);
        // Clears the signal state at the end of each pass, also when a pass is left early. It is
        // declared before the dialogs and so is destroyed after them.
        struct Reset {
            ~Reset() { platform::test::ResetQuitSignal(); }
        } reset;
        ScriptedDialog outer;
        bool bWaitEnded = false;
        // This and the results below start at values other than the expected ones, so a step that
        // did not run is noticed.
        BOOL bPumped = TRUE;
        INT_PTR innerResult = 0;
        INT_PTR laterResult = 0;
        outer.onAct = [&](ScriptedDialog&) {
            ScriptedDialog inner;
            OnNextModal([&](CDialog&) {
                ::raise(nSignal);
                // The condition stays false, so false is returned both on a quit and on a timeout.
                // The time check below tells them apart: a timeout would take 20000 ms, and less
                // than 5000 is allowed.
                bWaitEnded = !platform::WaitUntil([] { return false; }, 20000);
            });
            innerResult = inner.DoModal();
            // What the handler does on its way out neither waits nor shows a dialog.
            bPumped = AfxPumpMessage();
            ScriptedDialog later;
            // The action does not end the dialog, so the result -1 has to come from the standing
            // quit.
            OnNextModal([](CDialog&) {});
            laterResult = later.DoModal();
        };
        platform::test::AnswerNextModal(IDC_ACT);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(outer.DoModal(), -1);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(bWaitEnded);
        EXPECT_EQ(innerResult, -1);
        EXPECT_FALSE(bPumped);
        EXPECT_EQ(laterResult, -1);
        EXPECT_TRUE(platform::QuitSignalled());
        EXPECT_EQ(platform::MessageLoopDepth(), 0);
        // A signal leaves the exit code at 0, unlike a quit posted with a code of its own.
        EXPECT_EQ(AfxGetApp()->ExitInstance(), 0);
    }
}

// The program's last steps after a quit signal: they run once every loop has ended, with loops
// and waits working again; a second signal skips them before they begin and ends their waits
// while they run.
TEST_F(MessageLoopTest, AQuitSignalsLastStepsRunOnceEveryLoopHasEndedWithLoopsWorking)
{
    enum SecondSignal { kNone, kBeforeTheSteps, kDuringTheSteps };
    for (const SecondSignal second : {kNone, kBeforeTheSteps, kDuringTheSteps}) {
        SCOPED_TRACE(second);
        struct Reset {
            ~Reset() { platform::test::ResetQuitSignal(); }
        } reset;
        std::vector<std::string> seen;
        bool bInnerEnded = false;
        qint64 nStepWaitMs = -1;
        // The steps refer to variables of this pass, so they are set anew for each of the three
        // cases.
        platform::SetQuitSignalSteps([&] {
            seen.push_back("steps");
            EXPECT_TRUE(bInnerEnded) << "the steps ran inside a loop";
            EXPECT_EQ(platform::MessageLoopDepth(), 0);
            // The quit does not stand while the steps run, otherwise their dialog and wait would
            // end at once. After DoModal the test expects it to stand again.
            EXPECT_FALSE(platform::QuitSignalled());
            ScriptedDialog step;
            OnNextModal([&](CDialog& d) {
                if (second == kDuringTheSteps)
                    ::raise(SIGTERM);
                QElapsedTimer wait;
                wait.start();
                // Without a second signal the wait must last its full 300 ms. With one, its 20000
                // ms must be cut short.
                platform::WaitUntil([] { return false; }, second == kDuringTheSteps ? 20000 : 300);
                nStepWaitMs = wait.elapsed();
                d.EndDialog(IDOK);
            });
            // IDOK is 1, so an undisturbed step dialog is logged as "step dialog 1".
            seen.push_back("step dialog " + std::to_string(step.DoModal()));
        });
        ScriptedDialog outer;
        outer.onAct = [&](ScriptedDialog&) {
            ScriptedDialog inner;
            OnNextModal([&](CDialog&) {
                ::raise(SIGTERM);
                platform::WaitUntil([] { return false; }, 20000);
                if (second == kBeforeTheSteps) {
                    // Read by whatever handles events next, on the way out.
                    ::raise(SIGTERM);
                    QCoreApplication::processEvents();
                }
            });
            inner.DoModal();
            // Set after the inner DoModal has returned, so steps that started inside the inner
            // loop would find it still false.
            bInnerEnded = true;
        };
        platform::test::AnswerNextModal(IDC_ACT);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(outer.DoModal(), -1);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(platform::QuitSignalled()) << "the quit stands after the steps";
        switch (second) {
        case kNone:
            EXPECT_EQ(seen, (std::vector<std::string>{"steps", "step dialog 1"}));
            // The bound lies 50 ms below the 300 asked for, to allow for inexact timing.
            EXPECT_GE(nStepWaitMs, 250) << "the wait of the steps did not run its time";
            break;
        // The second signal came before the steps began, so neither entry may be in the log.
        case kBeforeTheSteps: EXPECT_TRUE(seen.empty()); break;
        case kDuringTheSteps:
            // The second signal ended the step dialog's loop: its result is the quit's.
            EXPECT_EQ(seen, (std::vector<std::string>{"steps", "step dialog -1"}));
            EXPECT_LT(nStepWaitMs, 5000);
            break;
        }
    }
}

} // namespace
