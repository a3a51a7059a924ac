/*
 * Stands in for two interfaces of the print engine without any user interface. Calls append to
 * public vectors that a test reads afterwards, while the plain fields set beforehand decide what
 * the engine is answered. Nothing is locked, so a vector must not be read while another thread may
 * still be calling in.
 */
#pragma once
// The main dialog and the job screens as the print output engine sees them: each keeps what
// it is told, in the order it was told.

#include "platform/message_box.h"
#include "print/engine/print_data_window.h"
#include "print/engine/print_job_screens.h"

#include <functional>
#include <string>
#include <vector>

namespace helmo_test {

class CFakePrintWindow : public CPrintDataWindow {
public:
    HDEVNOTIFY RegisterUsbDeviceNotices() override { return nullptr; }
    void UnregisterUsbDeviceNotices(HDEVNOTIFY) override {}
    void CloseProgram(int bAsk) override { closes.push_back(bAsk); }
    BOOL IsPrintPaused() override { return bPaused; }
    // A printState function wins over byPrintState and is asked on every call, so the state can
    // change in the course of a job.
    BYTE ControllerPrintState() override { return printState ? printState() : byPrintState; }
    void SaveSettings(int bReadRtlCheckBox) override { saves.push_back(bReadRtlCheckBox); }
    int RunMessageDlg(const CString& strMessage, const CString& strOkCaption, const CString& strCancelCaption,
                      BOOL bOkEnabled, BOOL bCancelEnabled) override
    {
        // The texts are copied and IDOK comes back at once, so nothing waits for a user and the
        // cancel answer is never given.
        messageDlgs.push_back({strMessage.GetString(), strOkCaption.GetString(), strCancelCaption.GetString(),
                               bOkEnabled, bCancelEnabled});
        return IDOK;
    }

    struct MessageDlg {
        std::string text, ok, cancel;
        BOOL bOk, bCancel;
    };
    BOOL bPaused = FALSE;
    BYTE byPrintState = 1;
    std::function<BYTE()> printState; // when set, the flag comes from it
    std::vector<int> closes;
    std::vector<int> saves;
    std::vector<MessageDlg> messageDlgs;
};

class CFakeJobScreens : public CPrintJobScreens {
public:
    void SetJobEndTime() override { calls.push_back("SetJobEndTime"); }
    void OnPrintTabPrintEnd() override { calls.push_back("CPrintTab::OnPrintEnd"); }
    void OnJobTabPrintEnd() override { calls.push_back("CJobTab::OnPrintEnd"); }
    void OnPrintCancelled() override { calls.push_back("OnPrintCancelled"); }
    void OnPrintStopped() override { calls.push_back("OnPrintStopped"); }
    // One list for both tabs and the other calls, so their order relative to each other can be
    // checked.
    std::vector<std::string> calls;
};

} // namespace helmo_test
