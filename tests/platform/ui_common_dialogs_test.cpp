// The message box behind AfxMessageBox, the file dialogs and the folder dialog, answered
// through the test seam as the screens' tests will answer them.

#include "support/temp_dir.h"
#include "support/ui_fixture.h"
#include "support/ui_scripted_dialog.h"

#include "platform/event_loop.h"
#include "platform/file_dialog.h"
#include "platform/folder_browser.h"
#include "platform/message_loop.h"
#include "platform/virtual_keys.h"

#include <QDir>
#include <QFileDialog>
#include <QWidget>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace helmo_test;
using platform::test::AnswerNextModal;
using platform::test::OnNextModal;

namespace {

class CommonDialogsTest : public UiTest {};

QWidget* WidgetOf(CWnd& w)
{
    return platform::test::WidgetOf(w);
}

// Finds the Qt chooser inside the dialog's widget. It gives null when there is none, so it suits
// only the file and folder dialogs.
QFileDialog* ChooserOf(CDialog& d)
{
    return WidgetOf(d)->findChild<QFileDialog*>();
}

TEST_F(CommonDialogsTest, AMessageBoxIsAModalWithTheTextAndTheButtonsOfItsType)
{
    CString text, caption;
    bool rendered = false;
    // AfxMessageBox does not return before the box is answered, so the hook is set first, and the
    // box is examined inside it while it is on the screen.
    OnNextModal([&](CDialog& d) {
        text = platform::test::MessageBoxText(d);
        d.GetWindowText(caption);
        rendered = platform::test::RenderToPng(d, platform::test::OutputFolder() + "/message_box.png");
        platform::test::Click(d, IDOK);
    });
    EXPECT_EQ(AfxMessageBox("SetPriorityClass() error : 5", MB_OK | MB_ICONERROR), IDOK);
    EXPECT_TRUE(rendered);
    EXPECT_EQ(text, "SetPriorityClass() error : 5");
    EXPECT_EQ(caption, AfxGetAppName());
    // A message box is listed with id 0, where a dialog made from a template has its template id.
    EXPECT_EQ(platform::test::TakeOpenedModals(), (std::vector<UINT>{0}));

    AnswerNextModal(IDNO);
    EXPECT_EQ(AfxMessageBox("Replace?", MB_YESNO | MB_ICONQUESTION), IDNO);
}

// One row of the table of cases: the type of the box, the way it is dismissed, and the answer
// expected.
struct BoxKey {
    const char* name;
    UINT type;
    UINT how;   // VK_ESCAPE, or 0 for the close box
    int result; // 0: the box stays open
};

// Lets the test framework print a case by its name instead of its raw bytes. It must stay in the
// namespace of BoxKey to be found.
std::ostream& operator<<(std::ostream& os, const BoxKey& k)
{
    return os << k.name;
}

class MessageBoxKeys : public CommonDialogsTest, public ::testing::WithParamInterface<BoxKey> {};

// A box with Yes and No has no answer that Escape could stand for, so it must stay open. In that
// case ending is false, the hook clicks Yes, and the call returns IDYES.
TEST_P(MessageBoxKeys, EscapeAndTheCloseBoxAnswerOnlyWhereWindowsLetsThem)
{
    const BoxKey& k = GetParam();
    bool ending = false;
    OnNextModal([&](CDialog& d) {
        if (k.how)
            platform::test::PressKey(d, k.how);
        else
            platform::test::CloseBox(d);
        // Read before the fallback click below, which would itself end the box and hide the
        // result.
        ending = platform::test::EndRequested(d);
        // A box the key left open is answered by its Yes button.
        if (!ending)
            platform::test::Click(d, IDYES);
    });
    EXPECT_EQ(AfxMessageBox("Question", k.type), k.result == 0 ? IDYES : k.result);
    EXPECT_EQ(ending, k.result != 0);
}

// The last argument turns the name of the case into the end of the test's name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxKeys,
                         ::testing::Values(BoxKey{"OkEscape", MB_OK, VK_ESCAPE, IDOK},
                                           BoxKey{"OkCancelCloseBox", MB_OKCANCEL, 0, IDCANCEL},
                                           BoxKey{"YesNoEscape", MB_YESNO, VK_ESCAPE, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonDialogsTest, AMessageBoxIsCentredOnTheInnermostModalAndRunsOnTheUiThreadForWorkers)
{
    ScriptedDialog owner;
    QPoint boxCentre, ownerCentre;
    std::atomic<int> workerResult{-1};
    bool onUiThread = false;
    // Runs inside owner.DoModal, when the queued IDC_ACT answer presses the button. At that moment
    // the owner is the innermost modal, which is what the box has to be centred on.
    owner.onAct = [&](ScriptedDialog& d) {
        // Set only now that the owner is open, so the next modal is the worker's box and not the
        // owner itself. It must also come before the worker starts.
        OnNextModal([&](CDialog& box) {
            onUiThread = platform::detail::IsUiThread();
            boxCentre = WidgetOf(box)->frameGeometry().center();
            ownerCentre = WidgetOf(d)->frameGeometry().center();
            platform::test::Click(box, IDOK);
        });
        std::thread worker([&] { workerResult = AfxMessageBox("From a worker"); });
        // Handles events while it waits, so the worker's box can appear on this thread. The result
        // alone is not enough to wait for: a box with only OK may let the worker go on before it
        // has been shown.
        platform::WaitUntil([&] { return workerResult.load() != -1 && onUiThread; }, 10000);
        // The worker writes to a local of this test, so it has to end before the test does.
        worker.join();
        d.EndDialog(IDOK);
    };
    AnswerNextModal(IDC_ACT);
    EXPECT_EQ(owner.DoModal(), IDOK);
    EXPECT_EQ(workerResult.load(), IDOK);
    EXPECT_TRUE(onUiThread);
    // Two pixels allow for the rounding of the two centres.
    EXPECT_LE((boxCentre - ownerCentre).manhattanLength(), 2);
}

// A worker's box with OK alone never holds the worker: the user-interface thread may be
// waiting for it to end, and the box shows once that thread handles events again.
TEST_F(CommonDialogsTest, AWorkersOkBoxDoesNotHoldTheWorkerThatTheUiThreadJoins)
{
    CString strShown;
    OnNextModal([&](CDialog& box) {
        strShown = platform::test::MessageBoxText(box);
        platform::test::Click(box, IDOK);
    });
    std::atomic<int> workerResult{-1};
    std::thread worker([&] { workerResult = AfxMessageBox("File Read Error 6 ! - Device Line()"); });
    // A plain join handles no events. If AfxMessageBox waited here for the box to be answered, the
    // two threads would wait for each other for ever.
    worker.join();
    EXPECT_EQ(workerResult.load(), IDOK);
    // The worker already has its IDOK, yet the box has not been shown, as this thread has handled
    // no events since.
    EXPECT_TRUE(strShown.IsEmpty());
    platform::WaitUntil([&] { return !strShown.IsEmpty(); }, 10000);
    EXPECT_EQ(strShown, "File Read Error 6 ! - Device Line()");
}

TEST_F(CommonDialogsTest, WithoutAModalRunningTheMainWindowOwnsTheBox)
{
    ScriptedDialog main;
    // Create opens the window without a modal loop, so the box finds no running modal and has to
    // fall back on the main window.
    ASSERT_TRUE(main.Create(kScriptedTemplate));
    main.ShowWindow(SW_SHOW);
    AfxGetApp()->m_pMainWnd = &main;
    EXPECT_EQ(AfxGetMainWnd(), &main);
    QPoint boxCentre;
    OnNextModal([&](CDialog& box) {
        boxCentre = WidgetOf(box)->frameGeometry().center();
        box.EndDialog(IDOK);
    });
    EXPECT_EQ(AfxMessageBox("Was applied."), IDOK);
    // The window is a local of this test, so the application must not keep a pointer to it.
    AfxGetApp()->m_pMainWnd = nullptr;
    EXPECT_LE((boxCentre - WidgetOf(main)->frameGeometry().center()).manhattanLength(), 2);
}

TEST_F(CommonDialogsTest, AModalWithoutAnAnswerEndsAtOnceAndIsReported)
{
    // The result 0 is not the id of any button, so a caller can tell it from an answer. The box is
    // reported by its text.
    EXPECT_EQ(AfxMessageBox("Nobody answers"), 0);
    EXPECT_EQ(platform::test::TakeUnansweredModals(), (std::vector<CString>{"Nobody answers"}));
}

// Adds a sandbox whose folder stands for drive D, with an export folder that already holds one
// file to be replaced or opened.
class FileDialogTest : public CommonDialogsTest {
protected:
    void SetUp() override
    {
        CommonDialogsTest::SetUp();
        std::filesystem::create_directories(sandbox.driveD() + "/PX-7362/EXPORT");
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement.
        std::ofstream(sandbox.driveD() + "/PX-7362/EXPORT/old.csv") << "x";
    }
    SandboxEnvironment sandbox;
};

TEST_F(FileDialogTest, ASaveDialogStartsInItsFolderAndAddsTheDefaultExtension)
{
    // FALSE makes it a save dialog. The filter text is pairs of description and patterns separated
    // by bars, with two bars at the end.
    CFileDialog dlg(FALSE, "csv", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "CSV files(*.csv)|*.csv;*.csv|All files(*.*)|*.*||");
    dlg.m_ofn.lpstrInitialDir = "D:\\PX-7362\\EXPORT";
    QString startDir;
    QStringList filters;
    OnNextModal([&](CDialog& d) {
        QFileDialog* chooser = ChooserOf(d);
        startDir = chooser->directory().absolutePath();
        filters = chooser->nameFilters();
        // Typed without an extension, so that the "csv" given to the constructor has to be added.
        chooser->selectFile(QStringLiteral("report"));
        // Called by name because accept is protected in QFileDialog.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(startDir, QDir(QString::fromStdString(sandbox.driveD() + "/PX-7362/EXPORT")).absolutePath());
    // Each pair becomes one Qt filter: the description, then the patterns in brackets, with spaces
    // in place of semicolons.
    EXPECT_EQ(filters, (QStringList{"CSV files(*.csv) (*.csv *.csv)", "All files(*.*) (*.*)"}));
    // The chooser works in the sandbox folder, but callers get the path back in its Windows form.
    EXPECT_EQ(dlg.GetPathName(), "D:\\PX-7362\\EXPORT\\report.csv");
    EXPECT_EQ(dlg.GetFileName(), "report.csv");
    EXPECT_EQ(dlg.GetFileTitle(), "report");
    EXPECT_EQ(dlg.GetFileExt(), "csv");
    EXPECT_EQ(dlg.GetFolderPath(), "D:\\PX-7362\\EXPORT");
}

TEST_F(FileDialogTest, ReplacingAFileIsAskedAndNoReturnsToTheDialog)
{
    CFileDialog dlg(FALSE, "csv", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV files(*.csv)|*.csv||");
    dlg.m_ofn.lpstrInitialDir = "D:\\PX-7362\\EXPORT";
    bool openAfterNo = false;
    CString question;
    // The three answers are used up in the order the modals open: the save dialog, the first
    // question, the second question. Their order here therefore matters.
    OnNextModal([&](CDialog& d) {
        QFileDialog* chooser = ChooserOf(d);
        chooser->selectFile(QStringLiteral("old.csv"));
        // The question opens inside this call, so by the next line it has been answered and
        // closed. The save dialog must then be the active modal again.
        QMetaObject::invokeMethod(chooser, "accept"); // answered No
        openAfterNo = platform::test::ActiveModal() == &d;
        chooser->selectFile(QStringLiteral("old.csv"));
        QMetaObject::invokeMethod(chooser, "accept"); // answered Yes
    });
    OnNextModal([&](CDialog& box) {
        question = platform::test::MessageBoxText(box);
        platform::test::Click(box, IDNO);
    });
    AnswerNextModal(IDYES);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(openAfterNo);
    EXPECT_NE(question.Find("old.csv"), -1);
    EXPECT_EQ(dlg.GetPathName(), "D:\\PX-7362\\EXPORT\\old.csv");
}

TEST_F(FileDialogTest, AnOpenDialogReturnsTheChosenFileOrNothingOnCancel)
{
    CFileDialog open(TRUE, "rtl", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                     "rtl files(*.rtl,*.bmp)|*.rtl;*.bmp|All fIles(*.*)|*.*||");
    platform::test::AnswerNextFileDialog("D:\\PX-7362\\EXPORT\\old.csv");
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), "D:\\PX-7362\\EXPORT\\old.csv");
    platform::test::AnswerNextFileDialog("");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    // The same object was used for the first choice, so this shows that cancelling does not leave
    // the earlier path in place.
    EXPECT_EQ(open.GetPathName(), "");
}

// A global, because the callback is a plain function and cannot capture anything. The test clears
// it before use.
std::vector<UINT> g_callbackMessages;

// Receives the lParam of the BROWSEINFO as its last argument. The TRUE sent with BFFM_SETSELECTION
// says that the value is a path text and not an item id list.
int CALLBACK_StartIn(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    g_callbackMessages.push_back(uMsg);
    if (uMsg == BFFM_INITIALIZED)
        ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, lpData);
    return 0;
}

TEST_F(FileDialogTest, TheFolderDialogStartsWhereItsCallbackSaysAndGivesTheWindowsPath)
{
    std::filesystem::create_directories(sandbox.driveD() + "/PX-7362/CONFIG");
    g_callbackMessages.clear();
    char name[MAX_PATH] = "";
    // Its address travels through an LPARAM, so the text has to stay alive until the folder dialog
    // has returned.
    static const char kStart[] = "D:\\PX-7362\\CONFIG";
    BROWSEINFO bi;
    bi.lpszTitle = "Select Directory";
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.pszDisplayName = name;
    bi.lpfn = CALLBACK_StartIn;
    bi.lParam = reinterpret_cast<LPARAM>(kStart);
    QString shown;
    OnNextModal([&](CDialog& d) {
        QFileDialog* chooser = ChooserOf(d);
        shown = chooser->directory().absolutePath();
        // Accepted without choosing anything, so the result is the folder the callback selected.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolder(&bi);
    ASSERT_NE(pidl, nullptr);
    // Setting the selection from inside the callback must not bring a further message.
    EXPECT_EQ(g_callbackMessages, (std::vector<UINT>{BFFM_INITIALIZED}));
    EXPECT_EQ(shown, QDir(QString::fromStdString(sandbox.driveD() + "/PX-7362/CONFIG")).absolutePath());
    char path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_STREQ(path, "D:\\PX-7362\\CONFIG");
    // The display name is the last part of the path only; the full path comes from the item id
    // list.
    EXPECT_STREQ(name, "CONFIG");
    // The list belongs to the caller, who frees it. After that it no longer yields a path.
    CoTaskMemFree(pidl);
    EXPECT_FALSE(SHGetPathFromIDList(pidl, path));
    CoTaskMemFree(pidl); // freed once only

    bi.lpfn = nullptr;
    platform::test::AnswerNextFolderDialog("");
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
}

} // namespace
