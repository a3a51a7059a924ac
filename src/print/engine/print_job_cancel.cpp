// The cancel of the running job, and what stops the two senders before staging memory is
// used again or given back.

#include "print/engine/print_output.h"

#include "print/engine/dma_send_thread.h"
#include "core/log_file.h"
#include "platform/pci_dio14.h"
#include "print/engine/band_engine_c1a.h"
#include "print/engine/job_failure_box.h"
#include "print/engine/print_data_window.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_job_screens.h"
#include "print/engine/usb_link.h"
#include "text/texts.h"

namespace {
constexpr int kBoard = 0;
}

void CPrintOutput::StopSenders()
{
    StopDmaSendThread();
    g_usbLink.StopUsbTransfer();
    m_upDirectSend = nullptr;
    m_nDirectRemain = 0;
}

void CPrintOutput::RequestDmaStop()
{
    g_bDmaThreadStop = 1;
}

void CPrintOutput::StopJobOnLinkLoss()
{
    m_bandWork.Drop();
    StopSenders();
    if (g_nPrintInterface == 1) {
        LOGIC_Close(kBoard);
        LOGIC_Init(kBoard);
    }
    g_logFile.Write("Printing was stopped: the GUI communication has been disconnected.\n");
    StopJobOnError(nullptr);
}

int CPrintOutput::CancelJob(CancelNotice notice)
{
    if (g_pPrintJobScreens)
        g_pPrintJobScreens->SetJobEndTime();
    // No piece of the cancelled job goes out after this, neither of a buffer in flight nor of
    // one staged or being sent again; a band's work is waited for and what it staged dropped.
    m_bandWork.Drop();
    StopSenders();
    if (g_nPrintInterface == 1) {
        LOGIC_Close(kBoard);
        LOGIC_Init(kBoard);
    }
    DiscardStagedData();
    g_bandEngineC1A.m_bReversePass = 0;
    m_nState = kJobStateIdle;
    m_nNextState = kJobStateIdle;
    m_bNextAllowed = 1;
    m_bResendRequest = 0;
    TraceState(40);
    g_jobFailureBox.EndJob();
    g_logFile.Write("Printing was cancelled.\n");
    if (g_pPrintInterfaceWindow) {
        if (notice == CancelNotice::kShown)
            g_pPrintInterfaceWindow->RunMessageDlg(CString("\r\n\r\n") + g_strPrintingCancelled[g_nLanguage],
                                                   g_strOk[g_nLanguage], g_strCancel[g_nLanguage], TRUE, FALSE);
        g_pPrintInterfaceWindow->SaveSettings(1);
    }
    if (g_pPrintJobScreens)
        g_pPrintJobScreens->OnPrintCancelled();
    return 0;
}
