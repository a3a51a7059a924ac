#include "screens/machine/wait_dlg.h"

#include "link/register_map.h"
#include "platform/message_box.h"
#include "platform/pci_dio14.h"
#include "screens/machine/controller_settings_blocks.h"
#include "screens/machine/data_test_pattern.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_output.h"
#include "print/engine/usb_link.h"

#include <chrono>
#include <new>
#include <thread>

namespace {

const WaitDialogRegistrar kRegisterWait({
    .id = IDD_WAIT_DLG,
    .caption = "Wait...",
    .captionText = kDynamicCaption,
    .controls = {WaitText("Wait...")},
});

constexpr int kBoard = 0;
constexpr int kInterfaceCard = 1;
constexpr int kInterfaceUsb = 2;
// The card takes the megabyte as one piece; a card that never reports it done must not
// hold the user-interface thread for ever.
constexpr auto kDmaCompletionBound = std::chrono::seconds(5);
constexpr auto kDmaPoll = std::chrono::milliseconds(1);
constexpr auto kUsbSettle = std::chrono::milliseconds(100);

bool Replied(TransactionResult result)
{
    return result == TRANSACTION_REPLIED;
}

// A read of the result register: replied and its byte 0 says finished.
bool ReadFinished(WORD wRegister, const int (&result)[2])
{
    return Replied(Protocol().ReadRegister(wRegister, 4)) && result[0] == 1;
}

} // namespace

CWaitDlg::CWaitDlg(CWnd*) : CWaitStepDlg(IDD_WAIT_DLG)
{
}

INT_PTR RunWaitDlg(const CString& strText, int nMode, int nCleanerPos, int nPurgeSolenoid)
{
    CWaitDlg dlg;
    dlg.m_strTitle = strText;
    dlg.m_strText = strText;
    dlg.m_nMode = nMode;
    dlg.m_nCleanerPos = nCleanerPos;
    dlg.m_nPurgeSolenoid = nPurgeSolenoid;
    return dlg.DoModal();
}

CWaitDlg::~CWaitDlg() = default;

void CWaitDlg::InitSteps()
{
    SetWindowText(m_strTitle);
    SetDlgItemText(IDC_WAIT_STATUS, m_strText);
}

void CWaitDlg::OnDestroy()
{
    ReleaseTestBuffer();
    m_pTestBuf.reset();
    CWaitStepDlg::OnDestroy();
}

void CWaitDlg::ReleaseTestBuffer()
{
    if (m_pTestBuf)
        g_usbLink.StopUsbTransferOf(m_pTestBuf.get());
}

void CWaitDlg::RunStep()
{
    ControlTabReplies& cleaning = Link().GetControlTabReplies();
    TestTabReplies& tests = Link().GetTestTabReplies();
    switch (m_nMode) {
    case WAIT_PURGE_POSITION:
        if (!Replied(WriteStart(REG_CLEAN_GAP_SET_START, 0)))
            OnCancel();
        else
            m_nMode = WAIT_PURGE_POSITION_DONE;
        break;
    case WAIT_PURGE_POSITION_DONE:
        // Only 1 is done: any other value (2 among them) is polled through.
        if (AwaitDone(REG_CLEAN_GAP_SET_DONE, cleaning.m_nCleanGapSetDone) == DoneOutcome::Done)
            OnOK();
        break;
    case WAIT_HOME_RETURN:
        if (!Replied(WriteStart(REG_CLEAN_HOME_RETURN_START)))
            OnCancel();
        else
            m_nMode = WAIT_HOME_RETURN_DONE;
        break;
    case WAIT_HOME_RETURN_DONE:
        if (AwaitDone(REG_CLEAN_HOME_RETURN_DONE, cleaning.m_nCleanHomeReturnDone) == DoneOutcome::Done)
            OnOK();
        break;
    case WAIT_CLEANER: {
        const RegisterBlock cleaner = RegisterBlock(REG_CLEANER, 4).Put8(0, m_nCleanerPos).Put8(1, m_nPurgeSolenoid);
        if (Replied(Protocol().WriteBlock(cleaner)))
            OnOK();
        else
            OnCancel();
        break;
    }
    case WAIT_SDRAM_TEST:
        // A refused start is written again at the next tick.
        if (Replied(WriteStart(REG_SDRAM_TEST_START)))
            m_nMode = WAIT_SDRAM_TEST_DONE;
        break;
    case WAIT_SDRAM_TEST_DONE:
        if (ReadFinished(REG_SDRAM_TEST_RESULT, tests.m_nSdramTestResult)) {
            if (tests.m_nSdramTestResult[1] == 1)
                OnOK();
            else
                OnCancel();
        }
        break;
    case WAIT_SDRAM_TEST_CHECK:
        if (ReadFinished(REG_SDRAM_TEST_RESULT, tests.m_nSdramTestResult))
            OnOK();
        else
            OnCancel();
        break;
    case WAIT_DATA_TEST: SendDataTest(); break;
    case WAIT_DATA_TEST_DONE: AwaitDataTestVerdict(); break;
    case WAIT_DATA_TEST_CHECK:
        if (ReadFinished(REG_DATA_TEST_RESULT, tests.m_nDataTestResult))
            OnOK();
        else
            OnCancel();
        break;
    default: OnCancel(); break;
    }
}

void CWaitDlg::SendDataTest()
{
    // An earlier USB transfer is stopped, its loop left and its last data given time to
    // arrive before the path is prepared, so that none of it counts towards the test block.
    if (g_nPrintInterface == kInterfaceUsb && g_usbLink.UsbTransferRunning()) {
        g_usbLink.StopUsbTransfer();
        std::this_thread::sleep_for(kUsbSettle);
    }
    if (!Replied(Protocol().WriteBlock(BuildDataPathInit()))) {
        OnCancel();
        return;
    }
    if (!m_pTestBuf) {
        m_pTestBuf.reset(new (std::nothrow) BYTE[kDataTestBytes]);
        if (!m_pTestBuf) {
            // Tried again at the next tick, after the operator closed the box.
            AfxMessageBox("PCI Test Data : malloc error.", MB_OK);
            return;
        }
    }
    FillDataTestPattern(m_pTestBuf.get());
    switch (g_nPrintInterface) {
    case kInterfaceCard: SendOverCard(); break;
    case kInterfaceUsb: SendOverUsb(); break;
    default:
        // No print-data interface: there is no path to test.
        OnCancel();
        break;
    }
}

void CWaitDlg::SendOverCard()
{
    if (g_printOutput.OpenPrintInterface(1) != 0) {
        OnCancel();
        return;
    }
    if (LOGIC_CheckCompletion(kBoard) == 0) {
        AfxMessageBox("PCI : LOGIC_CheckCompletion error", MB_OK);
        return;
    }
    if (Replied(WriteStart(REG_DATA_TEST_START)))
        m_nMode = WAIT_DATA_TEST_DONE;
    // Sent whatever the start's outcome: the next try prepares the path anew.
    LOGIC_SendDma(kBoard, 0, kDataTestBytes, m_pTestBuf.get());
    const auto deadline = std::chrono::steady_clock::now() + kDmaCompletionBound;
    while (LOGIC_CheckCompletion(kBoard) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kDmaPoll);
}

void CWaitDlg::SendOverUsb()
{
    if (g_printOutput.OpenPrintInterface(1) != 0) {
        OnCancel();
        return;
    }
    if (!Replied(WriteStart(REG_DATA_TEST_START)))
        return;
    m_nMode = WAIT_DATA_TEST_DONE;
    // Nothing was sent when no device could be opened: no verdict would ever come.
    if (g_usbLink.StartUsbTransfer(g_pPrintInterfaceWindow, m_pTestBuf.get(), kDataTestBytes) != 0)
        OnCancel();
}

void CWaitDlg::AwaitDataTestVerdict()
{
    // On USB the verdict is asked for once the sender has sent the block or given up.
    if (g_nPrintInterface == kInterfaceUsb && g_usbLink.UsbTransferRunning())
        return;
    TestTabReplies& tests = Link().GetTestTabReplies();
    if (!ReadFinished(REG_DATA_TEST_RESULT, tests.m_nDataTestResult))
        return;
    if (tests.m_nDataTestResult[1] == 1)
        OnOK();
    else
        OnCancel();
}
