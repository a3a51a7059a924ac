// The application object: AfxWinMain creates the Qt application, runs InitInstance and, when
// that returns TRUE, the outermost loop until a quit request. Each case needs a process of
// its own (ctest runs them so); run together with other cases they are skipped.

#include "support/ui_scripted_dialog.h"

#include "platform/message_loop.h"
#include "platform/test_seam.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace helmo_test;

namespace {

class ShellApp : public CWinApp {
public:
    bool runLoop = false;
    INT_PTR modalResult = 0;
    bool mainWndWasDialog = false;
    bool exited = false;

    BOOL InitInstance() override
    {
        platform::test::App(); // the seam answers the modal below
        if (runLoop) {
            owner = new ScriptedDialog;
            owner->Create(kScriptedTemplate);
            owner->onTimer = [](ScriptedDialog& d, UINT_PTR) {
                d.KillTimer(1);
                PostQuitMessage(5);
            };
            owner->SetTimer(1, 10);
            return TRUE;
        }
        ScriptedDialog dlg;
        m_pMainWnd = &dlg;
        platform::test::OnNextModal([this](CDialog& d) {
            mainWndWasDialog = AfxGetMainWnd() == &d;
            d.EndDialog(IDOK);
        });
        modalResult = dlg.DoModal();
        m_pMainWnd = nullptr;
        return FALSE;
    }
    int ExitInstance() override
    {
        exited = true;
        return CWinApp::ExitInstance();
    }
    ScriptedDialog* owner = nullptr;
};

char g_arg0[] = "/opt/helmo/Helmo.exe";

TEST(WinAppTest, InitInstanceRunsTheMainDialogModallyAndTheProgramEnds)
{
    if (QCoreApplication::instance())
        GTEST_SKIP() << "needs a process of its own";
    auto* app = new ShellApp; // lives as long as the Qt application it owns
    char* argv[] = {g_arg0, nullptr};
    EXPECT_EQ(AfxWinMain(1, argv), 0);
    EXPECT_EQ(app->modalResult, IDOK);
    EXPECT_TRUE(app->mainWndWasDialog);
    EXPECT_TRUE(app->exited);
    EXPECT_STREQ(AfxGetAppName(), "Helmo");
    EXPECT_EQ(AfxGetApp(), app);
}

TEST(WinAppTest, RunLoopsUntilAQuitRequestAndReturnsItsCode)
{
    if (QCoreApplication::instance())
        GTEST_SKIP() << "needs a process of its own";
    auto* app = new ShellApp;
    app->runLoop = true;
    char* argv[] = {g_arg0, nullptr};
    EXPECT_EQ(AfxWinMain(1, argv), 5);
    EXPECT_TRUE(app->exited);
    EXPECT_EQ(platform::MessageLoopDepth(), 0);
}

} // namespace
