// The prints an operator waits for, started, answered and followed on the screen through the X
// server: the box that a finished test print brings up over its wait dialog closes with Enter,
// OK, Escape and its close box, and once a print has ended (its box answered, or its wait
// dialog closed by itself) the main window takes the next click at once.

#include "console_journey.h"

#include "platform/virtual_keys.h"
#include "screens/calibration/adjustment_tab_layout.h"
#include "screens/calibration/calib_print_dlg.h"
#include "screens/calibration/calibration_tab.h"
#include "screens/input/message_dlg.h"
#include "screens/jobs/test_print_tab.h"
#include "screens/machine/control_tab.h"
#include "screens/machine/error_disp_dlg.h"
#include "text/texts.h"

namespace pt = platform::test;

namespace {

constexpr DWORD kPrintMs = 30000;
// What the operator's next click is given to answer, at once for an operator.
constexpr DWORD kAnswerMs = 2000;
// The time the operator takes to read a box.
constexpr DWORD kReadMs = 3000;
// Each reply of the controller while the print's wait dialog is tried, so that its setting up
// lasts beyond the keys.
constexpr int kSlowReplyMs = 200;
constexpr UINT IDC_NOZZLE_TEST = 1617;
constexpr UINT IDC_ERROR = 1003;
constexpr int kCalibrationUserPage = 0;
constexpr int kCalibrationFactoryPage = 1;

// How the operator answers the box that a test print's end brings up.
enum class Answer { None, Enter, OkClick, Escape, CloseBox };

const char* Describe(Answer a)
{
    switch (a) {
    case Answer::Enter: return "Enter";
    case Answer::OkClick: return "OK";
    case Answer::Escape: return "Escape";
    case Answer::CloseBox: return "close box";
    default: return "no box";
    }
}

struct FinishedPrint {
    const char* pszName;
    int nLevel;
    int nTab; // -1: a button of the main dialog
    int nCalibrationPage;
    UINT nButton;
    Answer answer;         // a test print's completion box, else None: a pattern print brings none up
    bool bTryKeys = false; // Escape and the close box on the print's wait dialog too
};

// Level by level, as the operator reaches them.
const FinishedPrint kPrints[] = {
    {"Nozzle Test", 0, -1, -1, IDC_NOZZLE_TEST, Answer::None, true},
    {"adjustment: Main Scan Apply Print", 0, 5, -1, IDC_ADJ_HORI_APPLY_PRINT, Answer::None},
    {"adjustment: Bidirectional Apply Print", 0, 5, -1, IDC_ADJ_BIDIR_APPLY_PRINT, Answer::None},
    {"adjustment: Feed Apply Print", 0, 5, -1, IDC_ADJ_FEED_APPLY_PRINT, Answer::None},
    {"adjustment: Tilt Print", 0, 5, -1, IDC_ADJ_TILT_PRINT, Answer::None},
    {"test print: Color Bar", 1, 7, -1, IDC_TEST_PRINT_COLOR_BAR, Answer::Enter},
    {"test print: Color Bar", 1, 7, -1, IDC_TEST_PRINT_COLOR_BAR, Answer::OkClick},
    {"test print: Color Bar", 1, 7, -1, IDC_TEST_PRINT_COLOR_BAR, Answer::Escape},
    {"test print: Color Bar", 1, 7, -1, IDC_TEST_PRINT_COLOR_BAR, Answer::CloseBox},
    {"test print: Full Color", 1, 7, -1, IDC_TEST_PRINT_FULL_COLOR, Answer::Enter},
    {"control: Prime", 3, 6, -1, IDC_CONTROL_PRIME, Answer::None},
    {"control: Horizontal", 3, 6, -1, IDC_CONTROL_HORIZONTAL, Answer::None},
    {"control: Bidirectional", 3, 6, -1, IDC_CONTROL_BIDIRECTIONAL, Answer::None},
    {"control: Horizontal Interleave", 3, 6, -1, IDC_CONTROL_HORI_INTERLEAVE, Answer::None},
    {"control: Bidirectional Interleave", 3, 6, -1, IDC_CONTROL_BIDIR_INTERLEAVE, Answer::None},
    {"calibration: Prime", 3, 9, kCalibrationUserPage, IDC_CALIB_USER_PRIME, Answer::None},
    {"calibration: Horizontal", 3, 9, kCalibrationUserPage, IDC_CALIB_USER_HORIZONTAL, Answer::None},
    {"calibration: Bidirectional", 3, 9, kCalibrationUserPage, IDC_CALIB_USER_BIDIRECTIONAL, Answer::None},
    {"calibration: Bidirectional Interleave", 3, 9, kCalibrationUserPage, IDC_CALIB_USER_BIDIR_INTERLEAVE,
     Answer::None},
    {"calibration: Horizontal Interleave", 3, 9, kCalibrationUserPage, IDC_CALIB_USER_HORI_INTERLEAVE, Answer::None},
    {"calibration: Slant Level", 3, 9, kCalibrationFactoryPage, IDC_FACTORY_SLANT_LEVEL, Answer::None},
    {"calibration: Level", 3, 9, kCalibrationFactoryPage, IDC_FACTORY_LEVEL, Answer::None},
    {"calibration: Feed Test", 3, 9, kCalibrationFactoryPage, IDC_FACTORY_FEED_TEST, Answer::None},
    {"calibration: Feed Apply", 3, 9, kCalibrationFactoryPage, IDC_FACTORY_FEED_APPLY, Answer::None},
};

bool IsCompletionBox(CDialog& dlg)
{
    return dlg.GetTemplateID() == 0 && pt::MessageBoxText(dlg) == g_strPrintingCompleted[g_nLanguage];
}

bool IsStopQuestion(CDialog& dlg)
{
    return dlg.GetTemplateID() == IDD_MESSAGE_DLG
           && static_cast<CMessageDlg&>(dlg).m_strMessage == g_strPrintingCancel[g_nLanguage];
}

} // namespace

class BoxesAfterPrintsJourney : public ConsoleJourney {
protected:
    // What one print showed the operator.
    struct Seen {
        CDialog* pWait = nullptr;
        // Once its answer has returned, the wait dialog may be gone: pWait is not read then.
        bool bWaitLeft = false;
        INT_PTR nWaitResult = -1;
        bool bBox = false;
        INT_PTR nBoxResult = -1;
        bool bStopAsked = false;
        std::vector<CString> others;
    };

    // The print's wait dialog answers as R42 asks: while its Cancel is greyed (the print is
    // being set up, each reply slowed), Escape and the close box leave it open; once Cancel is
    // enabled, Escape is Cancel: the question whether to stop the print, answered No.
    void TryKeysOnThePrintDialog(CDialog& dlg, Seen& seen)
    {
        CWnd* cancel = dlg.GetDlgItem(IDCANCEL);
        ASSERT_TRUE(cancel && WaitShown(dlg));
        if (!cancel->IsWindowEnabled()) {
            PressKeyOnScreen(dlg, VK_ESCAPE);
            CloseBox(dlg);
            EXPECT_FALSE(pt::EndRequested(dlg)) << "Escape or the close box ended the print while Cancel was greyed";
        } else {
            ADD_FAILURE() << "Cancel was enabled before the print was set up";
        }
        ASSERT_TRUE(WaitUntil([&] { return cancel->IsWindowEnabled() != FALSE; }, kPrintMs));
        PressKeyOnScreen(dlg, VK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return seen.bStopAsked; }, kPrintMs)) << "Escape did not ask to stop the print";
    }

    // The box as the operator answers it once it has read it: meanwhile the wait dialog under
    // it sees the print's end and closes, unless the box came up inside its own step, which
    // then goes on once the box is answered.
    void AnswerBox(CDialog& box, Answer answer, Seen& seen)
    {
        seen.bBox = true;
        EXPECT_TRUE(ExpectOnScreen(box, IDOK));
        WaitUntil([&] { return seen.bWaitLeft || (seen.pWait && pt::EndRequested(*seen.pWait)); }, kReadMs);
        if (m_bFirstBox) {
            Screenshot("completion_box");
            m_bFirstBox = false;
        }
        switch (answer) {
        case Answer::Enter: PressKeyOnScreen(box, VK_RETURN); break;
        case Answer::Escape: PressKeyOnScreen(box, VK_ESCAPE); break;
        case Answer::OkClick: ClickOnScreen(box, IDOK); break;
        case Answer::CloseBox: CloseBox(box); break;
        case Answer::None: break;
        }
        if (WaitUntil([&] { return pt::EndRequested(box); }, kAnswerMs)) {
            seen.nBoxResult = pt::EndResult(box);
            return;
        }
        Screenshot(std::string("box_stuck_") + Describe(answer));
        box.EndDialog(IDOK);
    }

    // A click on button nID of dlg that must end it; a click that does not ends it from here, so
    // that the journey goes on to say so in place of waiting for ever.
    void ClickToEnd(CDialog& dlg, UINT nID)
    {
        if (ClickOnScreen(dlg, nID) && WaitUntil([&] { return pt::EndRequested(dlg); }, kAnswerMs))
            return;
        ADD_FAILURE() << "the click on " << nID << " did not end template " << dlg.GetTemplateID();
        dlg.EndDialog(static_cast<int>(nID));
    }

    // Starts the print of row p with a click on its button and follows it to its end.
    void PrintToItsEnd(CHelmoDlg& d, CWnd& holder, const FinishedPrint& p)
    {
        SCOPED_TRACE(std::string(p.pszName) + ", box answered with " + Describe(p.answer));
        Seen seen;
        pt::TakeOpenedModals();
        for (int i = 0; i < 6; ++i)
            AnswerNext([&](CDialog& dlg) {
                if (dlg.GetTemplateID() == IDD_CALIB_PRINT_DLG && !seen.pWait) {
                    seen.pWait = &dlg;
                    if (p.bTryKeys) {
                        TryKeysOnThePrintDialog(dlg, seen);
                        sim.WithMachine([](CSimMachine& m) { m.Timings().replyDelayMs = 0; });
                    }
                    WaitUntil([&] { return pt::EndRequested(dlg); }, kPrintMs);
                    seen.nWaitResult = pt::EndResult(dlg);
                    seen.bWaitLeft = true;
                } else if (IsCompletionBox(dlg)) {
                    AnswerBox(dlg, p.answer, seen);
                } else if (p.bTryKeys && IsStopQuestion(dlg)) {
                    seen.bStopAsked = true;
                    ClickToEnd(dlg, IDCANCEL);
                } else if (dlg.GetTemplateID() == 0 || dlg.GetTemplateID() == IDD_MESSAGE_DLG) {
                    seen.others.push_back(dlg.GetTemplateID() == 0 ? pt::MessageBoxText(dlg) : CString("question"));
                    ClickToEnd(dlg, IDOK);
                }
            });
        if (p.bTryKeys)
            sim.WithMachine([](CSimMachine& m) { m.Timings().replyDelayMs = kSlowReplyMs; });
        ASSERT_TRUE(ClickOnScreen(holder, p.nButton));
        // The box may come up after the wait dialog has closed, from the main window's print tick.
        const bool bEnded = WaitUntil(
            [&] { return seen.pWait && (seen.bBox || p.answer == Answer::None) && pt::ActiveModal() == &d; }, kPrintMs);
        std::string opened;
        for (const UINT nID : pt::TakeOpenedModals())
            opened += " " + std::to_string(nID);
        EXPECT_TRUE(bEnded) << "the print did not end; dialogs opened:" << opened;
        if (!bEnded)
            Screenshot("print_not_ended");
        pt::ClearModalAnswers();
        EXPECT_EQ(seen.nWaitResult, IDOK) << "the wait dialog did not see the print to its end";
        EXPECT_EQ(seen.bBox, p.answer != Answer::None) << "the completion box";
        if (p.answer != Answer::None) {
            EXPECT_EQ(seen.nBoxResult, IDOK) << "the completion box did not close as with OK";
        }
        for (const CString& other : seen.others)
            ADD_FAILURE() << "a box came up: " << other.GetString();
        ExpectTheMainWindowAnswers(d);
    }

    // The Error button opens its display, whose Cancel closes it.
    void ExpectTheMainWindowAnswers(CHelmoDlg& d)
    {
        bool bOpened = false;
        AnswerNext([&](CDialog& dlg) {
            bOpened = dlg.GetTemplateID() == IDD_ERROR_DISP_DLG;
            EXPECT_TRUE(bOpened) << "template " << dlg.GetTemplateID() << " opened in place of the error display";
            if (bOpened && WaitShown(dlg))
                ClickOnScreen(dlg, IDCANCEL);
            if (!WaitUntil([&] { return pt::EndRequested(dlg); }, kAnswerMs))
                dlg.EndDialog(IDCANCEL);
        });
        ASSERT_TRUE(ClickOnScreen(d, IDC_ERROR));
        EXPECT_TRUE(WaitUntil([&] { return bOpened && pt::ActiveModal() == &d; }, kAnswerMs))
            << "the main window did not answer the click on Error";
        pt::ClearModalAnswers();
    }

    bool m_bFirstBox = true;
};

TEST_P(BoxesAfterPrintsJourney, AfterEveryPrintItsBoxAnswersAndTheMainWindowTakesTheNextClick)
{
    Run([&](CHelmoDlg& d) {
        for (const FinishedPrint& p : kPrints) {
            ASSERT_TRUE(ReachPage(p.nLevel, p.nTab));
            CWnd* holder = p.nTab < 0 ? static_cast<CWnd*>(&d) : d.m_pActiveTab;
            if (p.nCalibrationPage >= 0) {
                ASSERT_TRUE(pt::ClickTab(d.m_tabCalibration, IDC_CALIB_SUB_TAB, p.nCalibrationPage));
                holder = d.m_tabCalibration.m_pCurPage;
            }
            PrintToItsEnd(d, *holder, p);
        }
    });
}

CONSOLE_JOURNEYS(BoxesAfterPrintsJourney);
