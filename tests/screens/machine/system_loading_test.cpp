// The system loading wait: it tries to open the print-data interface every 300 ms, without
// limit, and ends with OK once one is open.

#include "platform/installation.h"
#include "platform/usb_sim_bus.h"
#include "print/engine/print_interface.h"
#include "screens/machine/system_loading_wait_dlg.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"

#include <QTimer>

namespace {

class SystemLoadingTest : public helmo_test::UiTest {
protected:
    helmo_test::SandboxEnvironment sandbox;
};

TEST_F(SystemLoadingTest, RetriesUntilThePrintInterfaceOpens)
{
    CUsbSimBus::Instance().UnplugAll();
    // No device of either kind until the card appears.
    CInstallationSettings::Instance().SetString("PrintDataBackend", "libusb");
    CSystemLoadingWaitDlg dlg;
    int nPosBefore = -1;
    platform::test::OnNextModal([&](CDialog&) {
        QTimer::singleShot(1100, [&] {
            nPosBefore = dlg.m_progress.GetPos();
            CInstallationSettings::Instance().SetString("PrintDataBackend", "simulated");
        });
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(g_nPrintInterface, 1) << "the card";
    // Three ticks move the bar by one.
    EXPECT_EQ(nPosBefore, 1);
}

} // namespace
