// The job state machine of the print output engine: one step per print tick of the state the
// job is in. A step that stages data marks it full and names the state that follows; the pump
// enters that state when it hands the data over.

#include "print/engine/print_output.h"

#include "core/log_file.h"
#include "platform/message_box.h"
#include "print/engine/band_engine_side.h"
#include "print/engine/engine_buffers.h"
#include "print/engine/job_failure_box.h"
#include "print/engine/print_data_window.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_job_screens.h"
#include "print/engine/print_screens.h"
#include "text/texts.h"

#include <new>
#include <system_error>

namespace {

constexpr int kFeederCallsPerStep = 10;

// Side's feeder while it gives 1, at most ten calls: so one step completes at most one band.
int FeedSide(CBandEngineSide& side, int nPassMode)
{
    int nResult = 1;
    for (int i = 0; i < kFeederCallsPerStep && nResult == 1; ++i)
        nResult = side.FeedLine(nPassMode);
    return nResult;
}

// The band's work of one feed step: -1 when a side's feeder failed, else 0.
int FeedBand(bool bTwoLayer, int nPassMode)
{
    const int nResultA = FeedSide(*g_pBandSideA, nPassMode);
    // Side B feeds whatever side A's last result was.
    const int nResultB = bTwoLayer ? FeedSide(*g_pBandSideB, nPassMode) : 0;
    return nResultA == -1 || nResultB == -1 ? -1 : 0;
}

} // namespace

CPrintJobScreens* g_pPrintJobScreens = nullptr;

int CPrintOutput::BeginJob()
{
    return BeginJob(PrintJobSettingsOfScreens());
}

int CPrintOutput::BeginJob(const PrintJobSettings& settings)
{
    // No band of an earlier job may read the settings while they are replaced.
    m_bandWork.Drop();
    m_jobSettings = settings;
    g_jobFailureBox.BeginJob();
    TraceState(30);
    m_nState = kJobStateStart;
    m_nNextState = kJobStateStart;
    return 0;
}

void CPrintOutput::StepJob(bool bWaitForBand)
{
    // Whatever a step allocates or starts (buffers, a band's thread, the loops' workers) may
    // be refused: the job ends with the memory message, the console goes on.
    try {
        StepJobState(bWaitForBand);
    } catch (const std::bad_alloc&) {
        StopJobOnError(kMemoryEmpty);
    } catch (const std::system_error&) {
        StopJobOnError(kMemoryEmpty);
    }
}

void CPrintOutput::StepJobState(bool bWaitForBand)
{
    // The band's work owns the current buffer and may end the data: nothing else steps
    // until it has returned and is taken up.
    if (m_bandWork.Busy()) {
        if (!bWaitForBand && !m_bandWork.Finished())
            return;
        if (StopIfFeedFailed(m_bBandWorkTwoLayer, m_bandWork.Take()) == 0)
            EndBandStep();
        if (m_bPciDataFull)
            m_bStepDone = 1;
        return;
    }
    switch (m_nState) {
    case kJobStateStart: {
        int nResult = g_pBandSideA->StartJob(m_jobSettings);
        if (nResult == 0 && m_jobSettings.TwoLayers())
            nResult = g_pBandSideB->StartJob(m_jobSettings);
        // The engine has shown why it could not start.
        if (nResult != 0) {
            StopJobOnError(nullptr);
            break;
        }
        if (StopIfAppendRefused())
            break;
        WarmUpJobPages();
        if (m_nPciDataLen)
            m_bPciDataFull = 1;
        m_nNextState = kJobStateFeed;
        break;
    }
    case kJobStateFeed:
        // A band written into pages that were never touched would hold the tick for as long
        // as the machine takes to map them: the tick stays free until the workers have.
        if (!JobPagesWarm())
            break;
        m_bBandWorkTwoLayer = m_jobSettings.TwoLayers();
        if (bWaitForBand) {
            if ((m_bBandWorkTwoLayer ? FeedLinesC1C2() : FeedLines()) == 0)
                EndBandStep();
            break;
        }
        m_bandWork.Start([bTwoLayer = m_bBandWorkTwoLayer, nPassMode = m_jobSettings.nPassMode] {
            return FeedBand(bTwoLayer, nPassMode);
        });
        break;
    case kJobStateClose:
        if ((m_jobSettings.TwoLayers() ? CloseJobC1C2() : CloseJob()) != 0 || StopIfAppendRefused())
            break;
        if (m_nPciDataLen)
            m_bPciDataFull = 1;
        m_nNextState = kJobStateCopy;
        break;
    case kJobStateCopy:
        CountCopy();
        FinishJob();
        break;
    case kJobStateFinish:
        m_nState = kJobStateWaitEnd;
        m_nNextState = kJobStateWaitEnd;
        break;
    case kJobStateWaitEnd:
        if (!g_pPrintInterfaceWindow || g_pPrintInterfaceWindow->ControllerPrintState() == 0)
            break;
        m_nState = kJobStateIdle;
        m_nNextState = kJobStateIdle;
        TraceState(40);
        g_jobFailureBox.EndJob();
        if (m_jobSettings.bPrintFromPrintTab == 1) {
            AfxMessageBox(g_strPrintingCompleted[g_nLanguage], MB_OK);
            if (g_pPrintJobScreens)
                g_pPrintJobScreens->OnPrintTabPrintEnd();
        } else if (g_pPrintJobScreens) {
            g_pPrintJobScreens->OnJobTabPrintEnd();
        }
        break;
    case kJobStatePatternStart:
        if (!m_nPciDataLen) {
            m_nNextState = kJobStateIdle;
            break;
        }
        if (StopIfAppendRefused())
            break;
        OpenPrintInterface(1);
        m_bPciDataFull = 1;
        m_nNextState = g_calibrationTabPattern.m_nCalibPrintState == 0 ? kJobStatePatternSent : kJobStatePatternRepeat;
        break;
    case kJobStatePatternRepeat: {
        CalibrationTabPatternValues& pattern = g_calibrationTabPattern;
        // Each repeat is asked for only once the pump has taken up the one before.
        if (m_bResendRequest == 0) {
            ++pattern.m_nCalibSendCount;
            if (pattern.m_nCalibSendCount >= pattern.m_nCalibPrintState) {
                m_nState = kJobStatePatternSent;
                m_nNextState = kJobStatePatternSent;
            } else {
                m_bResendRequest = 1;
            }
        }
        break;
    }
    case kJobStatePatternEnd:
        if (!m_nPciDataLen) {
            m_nNextState = kJobStateIdle;
            break;
        }
        if (StopIfAppendRefused())
            break;
        m_bPciDataFull = 1;
        m_nNextState = kJobStatePatternSent;
        break;
    default:
        // 0, the resting pattern state and any value the engine does not know.
        break;
    }
    if (m_bPciDataFull)
        m_bStepDone = 1;
}

void CPrintOutput::WarmUpJobPages()
{
    g_pBandSideA->WarmUpPages();
    if (m_jobSettings.TwoLayers())
        g_pBandSideB->WarmUpPages();
    m_dataPages.WarmUp();
}

bool CPrintOutput::JobPagesWarm() const
{
    return g_pBandSideA->PagesWarm() && (!m_jobSettings.TwoLayers() || g_pBandSideB->PagesWarm()) && m_dataPages.Warm();
}

void CPrintOutput::EndBandStep()
{
    if (StopIfAppendRefused())
        return;
    if (m_nPciDataLen) {
        m_bPciDataFull = 1;
        m_nNextState = kJobStateFeed;
        g_pBandSideA->UpdateProgress();
    }
}

int CPrintOutput::StopIfFeedFailed(bool bTwoLayer, int nResult)
{
    if (nResult != -1)
        return 0;
    StopJobOnError(bTwoLayer ? "RIP file error ! - Device Line() - C1C2" : "RIP file error ! - Device Line()");
    return -1;
}

int CPrintOutput::FeedLines()
{
    return StopIfFeedFailed(false, FeedBand(false, m_jobSettings.nPassMode));
}

int CPrintOutput::FeedLinesC1C2()
{
    return StopIfFeedFailed(true, FeedBand(true, m_jobSettings.nPassMode));
}

int CPrintOutput::CloseJob()
{
    return CloseSide(*m_jobSettings.sideA.pRipFile, *g_pBandSideA, "RIP file error ! - Device Close()");
}

int CPrintOutput::CloseJobC1C2()
{
    if (CloseSide(*m_jobSettings.sideA.pRipFile, *g_pBandSideA, "RIP file error ! - Device Close(c1a)") != 0)
        return -1;
    return CloseSide(*m_jobSettings.sideB.pRipFile, *g_pBandSideB, "RIP file error ! - Device Close(c1b)");
}

int CPrintOutput::CloseSide(CRipFile& rip, CBandEngineSide& side, const char* pszMessage)
{
    // A Length-mode job stops where its length is reached, before the file's end.
    if (m_jobSettings.bPrintByLength == 0 && rip.DeviceClose() != 0) {
        StopJobOnError(pszMessage);
        return -1;
    }
    side.WriteJobEnd();
    return 0;
}

int CPrintOutput::CountCopy()
{
    // A job of several copies along has its copies counted by the feeder as they are read.
    if (m_jobSettings.bMultiBackCopy)
        return 0;
    PrintTabJobValues& tab = g_printTab;
    ++tab.m_nCopyCount;
    tab.m_strCopyCount.Format("%d /", tab.m_nCopyCount);
    if (g_pPrintScreensHost)
        g_pPrintScreensHost->UpdatePrintTabControls();
    return 0;
}

int CPrintOutput::FinishJob()
{
    m_nState = kJobStateFinish;
    m_nNextState = kJobStateFinish;
    return 0;
}

void CPrintOutput::TraceState(int)
{
}

bool CPrintOutput::StopIfAppendRefused()
{
    if (!m_bAppendRefused)
        return false;
    StopJobOnError("(PCI) The print data of this step does not fit the staging buffer. The job was stopped.");
    return true;
}

void CPrintOutput::StopJobOnError(const char* pszMessage)
{
    // A band's work still running is waited for: nothing writes the buffers after the stop.
    m_bandWork.Drop();
    m_nState = kJobStateIdle;
    m_nNextState = kJobStateIdle;
    TraceState(50);
    // What the failed step staged is incomplete: it never goes out, nor does a re-send.
    m_bResendRequest = 0;
    m_upDirectSend = nullptr;
    m_nDirectRemain = 0;
    DiscardStagedData();
    if (pszMessage)
        g_jobFailureBox.Report(pszMessage);
    if (g_pPrintJobScreens)
        g_pPrintJobScreens->SetJobEndTime();
    if (g_pPrintInterfaceWindow)
        g_pPrintInterfaceWindow->SaveSettings(1);
    // The next ordered job starts only once the operator has answered the job's box.
    g_jobFailureBox.EndJob([] {
        if (g_pPrintJobScreens)
            g_pPrintJobScreens->OnPrintStopped();
    });
}
