// The firmware update dialog against the simulated controller's firmware port.

#include "link/async_gui_socket.h"
#include "link/controller_address.h"
#include "screens/shell/firmware_dlg.h"
#include "link/firmware_downloader.h"
#include "link_sim_fixture.h"
#include "platform/message_loop.h"
#include "platform/test_seam.h"
#include "platform/virtual_keys.h"
#include "text/texts.h"

#include <QTimer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

namespace pt = platform::test;
using Bytes = std::vector<BYTE>;

constexpr UINT IDC_FILE_OPEN = 1147;
constexpr UINT IDC_DOWNLOAD_START = 1004;

// Each test gets its own dialog, a connected command link and no leftover modal answers. The
// downloader is a global that outlives the fixture, so the state a test leaves in it has to be
// undone here.
class FirmwareDlgTest : public linktest::LinkSimTest {
protected:
    FirmwareDlgTest()
    {
        g_nLanguage = 0;
        pt::ClearModalAnswers();
        ConnectLink();
    }
    ~FirmwareDlgTest() override
    {
        pt::ClearModalAnswers();
        // Some tests end with the state at 4; without this the next test would begin from there.
        g_fwDownloader.m_nDownloadState = 0;
    }

    std::string WriteFile(const std::string& name, const std::string& text)
    {
        std::string path = sandbox.dir().file(name);
        FILE* fp = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), fp);
        std::fclose(fp);
        return path;
    }
    // A firmware file of these bytes, written as hexadecimal numbers after the start byte.
    std::string WriteFirmware(const Bytes& image)
    {
        // Each byte becomes two hex digits and a space: {3, 10} gives the start byte and then "03
        // 0a ". With the terminator that is four characters, which fit in sz.
        std::string text = "\x02";
        char sz[8];
        for (BYTE b : image) {
            std::snprintf(sz, sizeof sz, "%02x ", b);
            text += sz;
        }
        return WriteFile("main.hex", text);
    }

    // Opens the dialog, chooses the file and starts the download; then runs `during` inside
    // the dialog. The dialog's result.
    INT_PTR RunDownload(const std::string& path, const std::function<void(CDialog&)>& during)
    {
        // Both answers must be in place before DoModal, because it returns only when the dialog
        // has closed. The click on the open button runs inside DoModal, so the file answer set
        // further down is ready for it.
        pt::OnNextModal([&](CDialog& dlg) {
            pt::Click(dlg, IDC_FILE_OPEN);
            pt::Click(dlg, IDC_DOWNLOAD_START);
            during(dlg);
        });
        pt::AnswerNextFileDialog(CString(path));
        return dlg.DoModal();
    }

    // Waits inside the dialog for a message box, then closes the dialog.
    static std::function<void(CDialog&)> UntilMessageThenClose(linktest::CMessageBoxCapture& boxes, const char* psz)
    {
        // The wait gives up after 5000 ms and the dialog is closed all the same, so a message that
        // never comes fails the caller's count instead of hanging the test. The captured boxes and
        // text must still exist when the dialog runs.
        return [&boxes, psz](CDialog& d) {
            platform::WaitUntil([&] { return boxes.Count(psz) > 0; }, 5000);
            pt::CloseBox(d);
        };
    }

    // Message boxes that tell of a failure (the chosen file's path is shown too).
    int ErrorBoxes() const
    {
        return static_cast<int>(std::count_if(boxes.texts.begin(), boxes.texts.end(),
                                              [](const CString& t) { return t.Find("Error") >= 0; }));
    }

    static Bytes Pattern(int n)
    {
        // The value wraps at 256: index 36 gives 255 and index 37 gives 262, stored as 6. As 7 is
        // odd, 256 bytes in a row hold each value once; then the run repeats, so byte 256 equals
        // byte 0.
        Bytes b(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            b[static_cast<std::size_t>(i)] = static_cast<BYTE>(i * 7 + 3);
        return b;
    }

    CFirmwareDlg dlg;
};

// 300 bytes need two blocks of 256. The second carries the last 44, and its other 212 bytes read
// 0xFF, which makes the flashed image 512 bytes.
TEST_F(FirmwareDlgTest, ImageGoesOutInBlocksAndTheConsoleStopsItsLink)
{
    const Bytes image = Pattern(300);
    const std::string path = WriteFirmware(image);
    std::set<int> progressAfterFirstBlock;
    int nLastProgress = -1;
    QTimer watch;
    // A timer of interval 0 fires whenever the event loop is idle, so once started it samples the
    // dialog from inside DoModal. It can also fire while the window does not exist, hence the
    // check of m_hWnd.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!dlg.m_hWnd)
            return;
        nLastProgress = dlg.m_ctrlProgress.GetPos();
        // The set keeps the distinct positions seen at this point. Comparing it with {1} fails
        // both when no sample was caught here and when the bar showed another value.
        if (g_fwDownloader.m_nOffset == 256 && g_fwDownloader.m_nDownloadState == 14)
            progressAfterFirstBlock.insert(nLastProgress);
    });
    watch.start(0);

    // The dialog closes itself once the download has ended.
    EXPECT_EQ(RunDownload(path, [](CDialog&) {}), IDCANCEL);

    const Bytes flashed = Machine([](CSimMachine& m) { return m.Firmware().Image(); });
    // ASSERT, not EXPECT: the iterators below reach begin() + 300 and would run past the end of a
    // shorter image.
    ASSERT_EQ(flashed.size(), 512u);
    EXPECT_EQ(Bytes(flashed.begin(), flashed.begin() + 300), image);
    EXPECT_EQ(Bytes(flashed.begin() + 300, flashed.end()), Bytes(212, 0xFF));
    EXPECT_EQ(Machine([](CSimMachine& m) { return m.Firmware().Frames(CSimFirmwareStore::kCmdProgram); }), 2);
    EXPECT_TRUE(Machine([](CSimMachine& m) { return m.Firmware().Completed(); }));
    EXPECT_EQ(progressAfterFirstBlock, (std::set<int>{1}));
    EXPECT_EQ(nLastProgress, 3328);

    EXPECT_EQ(boxes.Count("Download Complete."), 1);
    EXPECT_EQ(host.run.m_bFirmwareDownloadEnded, 1);
    EXPECT_EQ(host.run.m_bFirmwareUpdating, 0);
    EXPECT_EQ(g_guiSocket.m_bAutoConnect, 0);
    EXPECT_EQ(g_guiSocket.m_bConnected, 0);
    EXPECT_EQ(protocol.ReadRegister(0x7014, 4), 3) << "the command link stays closed";
}

TEST_F(FirmwareDlgTest, CorruptedBlockEchoStopsTheDownload)
{
    Machine([](CSimMachine& m) { m.Firmware().CorruptNextEchoes(1, CSimFirmwareStore::kCmdProgram); });
    // 600 bytes take three blocks (two full ones and 88 bytes), so a count of 1 below shows that
    // the download stopped at the first.
    const std::string path = WriteFirmware(Pattern(600));
    BOOL bButtonsBack = FALSE;

    RunDownload(path, [&](CDialog& d) {
        platform::WaitUntil([&] { return boxes.Count("Program Download Error.") > 0; }, 5000);
        bButtonsBack
            = d.GetDlgItem(IDC_FILE_OPEN)->IsWindowEnabled() && d.GetDlgItem(IDC_DOWNLOAD_START)->IsWindowEnabled();
        pt::CloseBox(d);
    });

    EXPECT_EQ(boxes.Count("Program Download Error."), 1);
    EXPECT_TRUE(bButtonsBack);
    EXPECT_EQ(Machine([](CSimMachine& m) { return m.Firmware().Frames(CSimFirmwareStore::kCmdProgram); }), 1)
        << "no block is sent again";
    EXPECT_EQ(host.run.m_bFirmwareDownloadEnded, 0);
    EXPECT_EQ(g_guiSocket.m_bConnected, 1);
}

TEST_F(FirmwareDlgTest, WrongCompletionEchoStillEndsTheConsole)
{
    // Only the echo of the completion command is wrong, after the single block has gone out. The
    // run therefore still counts as ended, unlike after a bad block echo, and the dialog closes
    // without a click.
    Machine([](CSimMachine& m) { m.Firmware().CorruptNextEchoes(1, CSimFirmwareStore::kCmdComplete); });
    RunDownload(WriteFirmware(Pattern(10)), [](CDialog&) {});

    EXPECT_EQ(boxes.Count("FLASH Download Complete Error."), 1);
    EXPECT_EQ(host.run.m_bFirmwareDownloadEnded, 1);
    EXPECT_EQ(g_guiSocket.m_bAutoConnect, 1);
}

TEST_F(FirmwareDlgTest, FilesThatAreNoFirmwareAreRefusedBeforeConnecting)
{
    std::string strTooLong = "\x02";
    // The <= writes one number more than the image can hold.
    for (DWORD i = 0; i <= kFirmwareImageSize; ++i)
        strTooLong += "1 ";
    // The first file differs from a good one by the space before its start byte. The space after
    // \x02 ends the escape; a hex digit there would be read as part of it.
    struct Case {
        std::string path;
        const char* pszMessage;
    } cases[] = {
        {WriteFile("blank.hex", " \x02 00 01"), "Hex File Error !!!"},
        {WriteFile("big.hex", strTooLong), "Hex File Size Error !!!"},
    };
    for (const Case& c : cases) {
        RunDownload(c.path, UntilMessageThenClose(boxes, c.pszMessage));
        EXPECT_EQ(boxes.Count(c.pszMessage), 1);
    }
    EXPECT_EQ(Machine([](CSimMachine& m) { return m.Firmware().Frames(CSimFirmwareStore::kCmdTest); }), 0);
}

TEST_F(FirmwareDlgTest, DownloadWithoutAFileOrAControllerTellsTheOperator)
{
    pt::OnNextModal([&](CDialog& d) {
        pt::Click(d, IDC_DOWNLOAD_START);
        pt::CloseBox(d);
    });
    dlg.DoModal();
    EXPECT_EQ(boxes.Count("The file was not opened."), 1);

    // The offset is a difference: added to kFirmwarePort it gives the unused port, where no
    // listener answers. The command link is already up, because the constructor connected it.
    linktest::UsePortOffset(linktest::UnusedPort() - static_cast<int>(kFirmwarePort));
    RunDownload(WriteFirmware(Pattern(4)), UntilMessageThenClose(boxes, "Connect Error !"));
    EXPECT_EQ(boxes.Count("Connect Error !"), 1);
}

// A loopback port whose accept queue is full: a new connection neither succeeds nor fails.
class CStalledListener {
public:
    CStalledListener()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, so the system picks a free one; getsockname then writes it into this
        // address, which the fillers connect to and Port() reports.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        // With a backlog of 0 Linux still queues one connection, so fillers are needed before the
        // next attempt hangs.
        EXPECT_EQ(::listen(m_listen, 0), 0);
        socklen_t n = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &n);
        m_nPort = ntohs(a.sin_port);
        // These fill the queue; nobody accepts them.
        for (int& fd : m_fillers) {
            fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            // A non-blocking connect is still under way when it returns.
            (void)::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        }
    }
    ~CStalledListener()
    {
        for (int fd : m_fillers)
            ::close(fd);
        ::close(m_listen);
    }
    int Port() const { return m_nPort; }

private:
    int m_listen = -1;
    int m_fillers[2] = {-1, -1};
    int m_nPort = 0;
};

TEST_F(FirmwareDlgTest, ControllerNotAcceptingWithinTheConnectTimeIsAConnectError)
{
    // The listener must live until the dialog has closed; without its socket the port would refuse
    // the connection at once instead of leaving it waiting.
    CStalledListener listener;
    linktest::UsePortOffset(listener.Port() - static_cast<int>(kFirmwarePort));
    BOOL bButtonsBack = FALSE;
    int nStateWhileWaiting = -1;

    RunDownload(WriteFirmware(Pattern(4)), [&](CDialog& d) {
        // Still connecting well before the time-out: the attempt neither ended nor failed.
        platform::WaitUntil([] { return false; }, 1000);
        nStateWhileWaiting = g_fwDownloader.m_nDownloadState;
        platform::WaitUntil([&] { return boxes.Count("Connect Error !") > 0; }, 5000);
        bButtonsBack
            = d.GetDlgItem(IDC_FILE_OPEN)->IsWindowEnabled() && d.GetDlgItem(IDC_DOWNLOAD_START)->IsWindowEnabled();
        pt::CloseBox(d);
    });

    EXPECT_EQ(nStateWhileWaiting, 2);
    EXPECT_EQ(boxes.Count("Connect Error !"), 1);
    EXPECT_TRUE(bButtonsBack);
    EXPECT_EQ(Machine([](CSimMachine& m) { return m.Firmware().Frames(CSimFirmwareStore::kCmdTest); }), 0);
}

// 3000 bytes make 12 blocks (11 times 256 is 2816), so much is left to send when the close
// directly follows the start click. The second pass reopens the same dialog and starts from the
// state 4 that the first one left.
TEST_F(FirmwareDlgTest, ClosingDuringADownloadAbandonsItQuietly)
{
    // The close box needs a window manager; the Cancel button is there without one.
    const std::pair<const char*, std::function<void(CDialog&)>> kWays[] = {
        {"close box", [](CDialog& d) { pt::CloseBox(d); }},
        {"Cancel",
         [](CDialog& d) {
             EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled()) << "enabled while the download runs";
             pt::Click(d, IDCANCEL);
         }},
    };
    for (const auto& [pszWay, close] : kWays) {
        SCOPED_TRACE(pszWay);
        boxes.texts.clear();
        EXPECT_EQ(RunDownload(WriteFirmware(Pattern(3000)), close), IDCANCEL);
        // Late events get 100 ms to arrive, so an error box raised after the dialog closed would
        // still be counted.
        pt::Pump(100);

        EXPECT_EQ(g_fwDownloader.m_nDownloadState, 4);
        EXPECT_EQ(ErrorBoxes(), 0);
        EXPECT_EQ(host.run.m_bFirmwareDownloadEnded, 0);
        EXPECT_EQ(host.run.m_bFirmwareUpdating, 0);
    }
}

TEST_F(FirmwareDlgTest, APortThatClosesOrResetsAfterTheFirstFrameEndsTheDownload)
{
    const std::string path = WriteFirmware(Pattern(600));
    for (const SimFirmwareLinkEnd how :
         {SimFirmwareLinkEnd::Close, SimFirmwareLinkEnd::EchoThenClose, SimFirmwareLinkEnd::Reset}) {
        SCOPED_TRACE(static_cast<int>(how));
        boxes.texts.clear();
        // The link ends at the first frame, before a program block can go out. The zero count
        // after the loop covers all three passes.
        Machine([how](CSimMachine& m) { m.Firmware().EndLinkAtFrame(1, how); });
        BOOL bButtonsBack = FALSE;
        RunDownload(path, [&](CDialog& d) {
            platform::WaitUntil([&] { return boxes.Count("Receive Error !") > 0; }, 5000);
            bButtonsBack
                = d.GetDlgItem(IDC_FILE_OPEN)->IsWindowEnabled() && d.GetDlgItem(IDC_DOWNLOAD_START)->IsWindowEnabled();
            pt::CloseBox(d);
        });
        EXPECT_EQ(boxes.Count("Receive Error !"), 1);
        EXPECT_EQ(ErrorBoxes(), 1);
        EXPECT_TRUE(bButtonsBack);
        EXPECT_EQ(host.run.m_bFirmwareDownloadEnded, 0);
    }
    EXPECT_EQ(Machine([](CSimMachine& m) { return m.Firmware().Frames(CSimFirmwareStore::kCmdProgram); }), 0);
}

TEST_F(FirmwareDlgTest, APortThatFallsSilentKeepsTheWaitUntilTheDialogIsLeft)
{
    // The first frame is answered and the second is not, which holds the download in state 10. The
    // state has to be read before CloseBox, as leaving the dialog moves it to 4.
    Machine([](CSimMachine& m) { m.Firmware().EndLinkAtFrame(2, SimFirmwareLinkEnd::Silent); });
    int nStateWhileWaiting = -1;
    RunDownload(WriteFirmware(Pattern(600)), [&](CDialog& d) {
        pt::Pump(600);
        nStateWhileWaiting = g_fwDownloader.m_nDownloadState;
        pt::CloseBox(d);
    });
    pt::Pump(50);
    EXPECT_EQ(nStateWhileWaiting, 10) << "waiting for the erase echo";
    EXPECT_EQ(g_fwDownloader.m_nDownloadState, 4);
    EXPECT_EQ(ErrorBoxes(), 0);
}

TEST_F(FirmwareDlgTest, EnterAndEscapeDoNotCloseTheDialog)
{
    bool bStillOpen = false;
    pt::OnNextModal([&](CDialog& d) {
        pt::PressKey(d, VK_RETURN);
        pt::PressKey(d, VK_ESCAPE);
        // Gives the key presses time to take effect before the check that this same dialog is
        // still the active one.
        pt::Pump(20);
        bStillOpen = pt::ActiveModal() == &d;
        EXPECT_EQ(host.run.m_bFirmwareUpdating, 1);
        CString strCaption;
        d.GetWindowText(strCaption);
        EXPECT_EQ(strCaption, "Firmware Update");
        pt::CloseBox(d);
    });
    dlg.DoModal();
    EXPECT_TRUE(bStillOpen);
}

} // namespace
