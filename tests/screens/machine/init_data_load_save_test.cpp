// The start-up settings download against the simulated controller: the reads, the writes in
// their order, and what a failed transaction does to the rest of it.

#include "link_sim_fixture.h"
#include "support/ui_fixture.h"

#include "app/helmo_dlg.h"
#include "frame.h"
#include "platform/test_seam.h"
#include "screens/machine/init_data_load_save_dlg.h"
#include "text/texts.h"

namespace {

struct DownloadCase {
    const char* name;
    BYTE command; // the request that gets no valid reply
    WORD address;
    INT_PTR nResult;
    const char* pszMessage; // the message shown, or null
    WORD wLastWrite;        // the last register written
};

void PrintTo(const DownloadCase& c, std::ostream* os)
{
    *os << c.name;
}

class InitDataLoadSaveTest : public linktest::LinkSimTest, public ::testing::WithParamInterface<DownloadCase> {
protected:
    InitDataLoadSaveTest()
    {
        helmo_test::ForgetModalAnswers();
        // The applied settings come from a main dialog that holds the registry's defaults.
        main.CreateRegistryKey();
        main.LoadSettings();
        boxes.texts.clear();
        m_previous = g_pScreenHost;
        g_pScreenHost = &main;
        ConnectLink();
    }
    ~InitDataLoadSaveTest() override
    {
        g_pScreenHost = m_previous;
        helmo_test::ExpectModalsAnswered();
    }

    INT_PTR RunDownload()
    {
        CInitDataLoadSaveDlg dlg;
        platform::test::OnNextModal([](CDialog&) {});
        return dlg.DoModal();
    }
    std::vector<SimRequest> Requests()
    {
        return Machine(
            [](CSimMachine& m) { return std::vector<SimRequest>(m.Requests().begin(), m.Requests().end()); });
    }

    CHelmoDlg main;

private:
    CScreenHost* m_previous = nullptr;
};

TEST_P(InitDataLoadSaveTest, AFailedTransactionEndsOrSparesTheDownloadAsItsRowSays)
{
    const DownloadCase& c = GetParam();
    AddFault({SimReplyFault::NoReply, c.address, c.command, -1});
    EXPECT_EQ(RunDownload(), c.nResult);

    if (c.pszMessage) {
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], c.pszMessage);
    } else {
        EXPECT_TRUE(boxes.texts.empty());
    }
    WORD wLastWrite = 0;
    int nWrites = 0;
    for (const SimRequest& r : Requests())
        if (r.command == sim::kCmdWrite) {
            wLastWrite = r.address;
            ++nWrites;
        }
    EXPECT_EQ(wLastWrite, c.wLastWrite) << "nothing is written after a failure that stops the download";
    if (c.nResult == IDOK) {
        EXPECT_GE(nWrites, 36);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InitDataLoadSaveTest,
    ::testing::Values(DownloadCase{"FirstRead", sim::kCmdRead, 0x0001, IDCANCEL, g_strDataLoadFailedPleaseRun[0], 0},
                      DownloadCase{"InkPumps", sim::kCmdWrite, 0x8108, IDCANCEL, g_strDataSaveFailedPleaseRun[0],
                                   0x8108},
                      DownloadCase{"Cleaner", sim::kCmdWrite, 0x810C, IDOK, nullptr, 0x0006},
                      DownloadCase{"FirmwareRun", sim::kCmdWrite, 0x0006, IDCANCEL, "Firmware Run Fail", 0x0006}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InitDataLoadSaveTest, TheTotalPrintTimeIsKeptInWholeSeconds)
{
    // 36,615 tenths of a second.
    Machine([](CSimMachine& m) {
        const BYTE abyTime[4] = {0x07, 0x8F, 0x00, 0x00};
        m.Registers().Write(0x5124, abyTime, sizeof abyTime);
    });
    EXPECT_EQ(RunDownload(), IDOK);
    EXPECT_EQ(main.m_tabShip.m_nTotalPrintTime, 0); // the main dialog here is not the link host
    EXPECT_EQ(host.ship.m_nTotalPrintTime, 3661);
}

} // namespace
