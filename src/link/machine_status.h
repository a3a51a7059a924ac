#pragma once
// What the controller's replies and status blocks leave in the console, grouped by the
// window that owns each member. The main dialog and its tab pages own (or derive from) these
// so that the decoders need no window class.

#include "link/head_info_record.h"
#include "platform/cstring.h"
#include "platform/win_types.h"

// The main dialog's statics of the feed compensation read-out, in the order the status
// decoder writes them.
inline constexpr UINT kFeedCompReadOut[] = {1844, 1845, 1847, 1846, 1848, 1849};

// The machine status of the main dialog.
struct CMachineStatus {
    CMachineStatus() = default;
    // The main dialog hands in the print phase that the print road reads.
    explicit CMachineStatus(DWORD& nPrintPhase) : m_nPrintPhase(nPrintPhase) {}

    ULONGLONG m_ErrorWord = 0;      // only the low six bytes are ever written
    ULONGLONG m_ErrorWordShown = 0; // made equal to m_ErrorWord by UpdateErrorIndicator
    int m_bErrorDlgOpen = 0;        // cleared by OnErrorChanged

    DWORD m_dwStatusFlags = 0; // sub-tank bits 0-7, status flag 8
    DWORD m_dwStatusFlagsPrev = 0xFFFFFFFF;

    BYTE m_byEventFlags = 0;
    int m_bMainInkEmpty = 0;
    int m_bPauseLamp = 0;
    int m_bCapping = 0;
    int m_nBeltCleanState = 0;
    int m_nRollerState = 0;
    int m_bSpiralOn = 0;

    int m_bCoverOpen = 0;
    int m_bMiswinder = 0;
    int m_bWrinkle = 0;
    int m_bDryerExist = 0;
    int m_bCollisionSensor = 0;
    int m_bMediaEnd = 0;
    BYTE m_bHomeCheckReq = 0;
    int m_bHomeCheckPosted = 0; // cleared by OnHomeCheckRequest

    BYTE m_PrintState[6] = {1, 0, 0, 0, 0, 0}; // byte 0: 1 while no print runs
    int m_bPrintStateBit2 = 0;
    BYTE m_bPausedState = 0;

    BYTE m_InkBlock[9] = {};
    BYTE m_InkBlockShown[9] = {0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0};
    WORD m_wRefillStatus = 0;
    WORD m_wWarning = 0;

    DWORD m_dwDioStatus = 0;
    // 0 no print, 1 started, then the progress count; the main dialog's is held where the
    // print road reads it, any other status keeps its own.
    DWORD m_nOwnPrintPhase = 0;
    DWORD& m_nPrintPhase = m_nOwnPrintPhase;
    DWORD m_nPrintPhasePrev = 0xFFFFFFFF;
    int m_nPrintedLength = 0; // micrometres
    int m_nPrintedLengthPrev = 0;

    int m_bCtrlStatusBit0 = 0;
    int m_bCtrlPauseReq = 0;
    int m_bCtrlPauseReqPrev = -10;
    int m_nJobStateReq = 0; // 0 none, 1 resume, 2 pause; cleared by OnJobStateChanged
    int m_bHeadUp = 0;
    int m_bWinderManual = 0;
    int m_bWinderManualPrev = -1;

    int m_FeedCompDebug[6] = {};
    int m_bShowFeedCompDebug = 0; // set by the factory settings tab
    double m_dSpeedFeedLength = 0.0;

    CString m_strFirmwareVersion;
    CString m_strHardwareVersion;
    CString m_strFpgaVersion;
    BYTE m_byFwHandshake = 0;

    BYTE m_HeadUpDownState[4] = {};
    DWORD m_nJetTestValue = 0;
    ULONGLONG m_dwDiInputs = 0;
    ULONGLONG m_dwDiInputs2 = 0;
    BYTE m_IoStatusExt[8] = {};
    BYTE m_DioBlock[8] = {};

    struct AuxStatus {
        BYTE byValue0 = 0;
        int nValue1 = 0;
        BYTE byValue3 = 0;
        int nValue4 = 0;
    } m_AuxStatus;
};

struct ControlTabReplies {
    int m_nHeadTemp[8] = {}; // tenths of a degree: Y, O, K, Gy, R, M, B, C
    int m_nCarriageReleaseState = 0;
    int m_nCleaningDone = 0;
    int m_nCleaningValue = 0;
    int m_nWipingDone = 0;
    int m_nWipingValue = 0;
    int m_nWashingDone = 0;
    int m_nRollerDone = 0;
    int m_nSpiralDone = 0;
    int m_nCleanGapSetDone = 0;
    int m_nCleanHomeReturnDone = 0;
    int m_nHeadInfoReady = 0;
    HeadInfoRecord m_HeadInfo[kHeadInfoSlots];
    int m_nBeltHomeDone = 0;
};

struct CalibrationTabReplies {
    int m_nBeltLengthDone = 0;
    int m_nCarriageReleaseValue = 0;
    int m_nHomeCheckState[3] = {};
    int m_nCarriageMoveDone = 0;
    int m_nCarriageMove2Done = 0;
    int m_nFeedMoveDone = 0;
    int m_nFeedMove2Done = 0;
    int m_nHeadGapRefDone = 0;
    int m_nHeadGapSetDone = 0;
    int m_nHeadGapEndDone = 0;
    int m_nHeadMoveGapDone = 0;
    int m_nMediaLengthRemain = 0;
    int m_nMediaThicknessRead = 0;
    int m_nHeadGap0RefResult = 0;
    int m_nHeadGapThicknessDone = 0;
    int m_nHeadVoltApplyResult = 0;
};

struct ShipTabReplies {
    int m_nHeadGap0Reference = 0; // the setting "Head Gap 0 Reference"
    int m_nBeltLengthMeasured = 0;
    int m_nTotalPrintTime = 0;     // tenths of a second; seconds once shown
    int m_nTotalPrintTimePrev = 0; // always the raw tenths
    int m_nWaveformWriteReady = 0;
    BYTE m_WaveformData[224] = {};
    int m_nWaveformReadReady = 0;
};

struct SettingTabReplies {
    int m_nBeltCleanPowerDownDone = 0;
};

struct TestTabReplies {
    int m_nSdramTestResult[2] = {};
    int m_nDataTestResult[2] = {};
};
