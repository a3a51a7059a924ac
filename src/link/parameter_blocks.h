#pragma once
// The controller's multi-field parameter blocks. Each is built zero-filled; a byte field takes
// the low 8 bits of its setting, a 16-bit field the low 16, a 32-bit field all of them, each
// little-endian. The value structs hold the settings (or a screen's edited copy) by name.

#include "link/register_block.h"
#include "link/register_map.h"
#include "platform/win_types.h"

struct MachineOptionValues {
    int m_nHeadCleaningInterval = 0;
    int m_nCleaningMode = 0;
    int m_nBeltCleaningReleaseTime = 0;
    int m_nHeaterOffTime = 0;
    int m_bBeltCleaningAtPowerDown = 0;
    int m_bWingSensorOn = 0;
    int m_bSafetySensor = 0;
    int m_nWinderMode = 0;
    int m_nWinderDirection = 0;
    int m_nUnwinderDirection = 0;
    int m_bIonizerEnable = 0;
    int m_bBuzzerBeepEnable = 0;
    int m_bAbnormalSensorOn = 0;
    int m_bMediaEndOn = 0;
    int m_bWrinkleSensorOn = 0;
    int m_bEndFeedingOn = 0;
};

struct SystemReferenceValues {
    int m_nPrintOrigin = 0;          // tenths of a millimetre, signed
    int m_nPurgingTime = 0;          // milliseconds
    int m_nHeadTemperatureLimit = 0; // tenths of a degree
    int m_nHeadGapReference = 0;     // tenths of a millimetre
    int m_nHeadGap0Reference = 0;
    int m_nHeadGapSet = 0;
    int m_bMaxDrop = 0;
};

struct CalibPrintParamValues {
    int m_nCalibCSpeed = 0;     // 1..5
    int m_nCalibFSpeed = 0;     // 1..5
    int m_nCalibLeftMargin = 0; // tenths of a millimetre
    int m_nCalibTopMargin = 0;
    int m_nCalibRightMargin = 0;
};

struct JobPrintParamValues {
    int m_nCalibCSpeed = 0;
    int m_nCalibFSpeed = 0;
    int m_nRtlLeftMargin = 0;   // tenths of a millimetre
    int m_nRtlTopMargin = 0;    // tenths of a millimetre
    int m_nRtlRightMargin = 0;  // millimetres
    int nPrintDirection = 0;    // 1 unidirectional ("UNI"), 0 bidirectional ("BI")
    int nPrintMode = 0;         // g_nPrintMode: 0, 100 or 200
    int m_nColorBandMargin = 0; // millimetres; 0 or at least 28
};

struct PrintFrequencyValues {
    int m_nPrintFrequency600DPINormal = 0;
    int m_nPrintFrequency600DPIInterleave = 0;
    int m_nPrintFrequency900DPINormal = 0;
    int m_nPrintFrequency900DPIInterleave = 0;
    int m_nPrintFrequency18pl600DPINormal = 0;
    int m_nPrintFrequency18pl600DPIInterleave = 0;
    int m_nPrintFrequency18pl900DPINormal = 0;
    int m_nPrintFrequency18pl900DPIInterleave = 0;
    int m_nFeedingMoveSpeed = 0;
};

struct MotionAccelValues {
    int m_nCarrAccelTime = 0; // milliseconds
    int m_nCarrDecelTime = 0;
    int m_nFeedAccelTime = 0;
    int m_nFeedDecelTime = 0;
};

// The five compensation arrays, by mode: 0 600N, 1 600IL, 2 1200N, 3 1200IL, 4 1800N, 5 1800IL.
struct LinearFeedCompenValues {
    int m_bFeedCompensationNotApply = 0;
    int m_anCompDiffArea[8] = {}; // micrometres
    int m_anCompRetryNumber[8] = {};
    int m_anCompFirstMinusValue[8] = {}; // micrometres
    int m_anCompMoreMoveMinus[8] = {};
    int m_anCompLessMoveMinus[8] = {};
};

constexpr int kHeadArrayEntries = 16; // entries 0..7 are the heads Y, R, O, M, K, B, Lk, C
constexpr int kHeadUnitVoltEntries = 64;
constexpr int kCalibrationEntries = 64;
constexpr int kCalibrationTableBytes = 256;
constexpr int kFeedValueEntries = 8;
constexpr int kFeedCompTableBytes = 512;

RegisterBlock BuildMachineOptions(const MachineOptionValues& v);
RegisterBlock BuildSystemReference(const SystemReferenceValues& v);
RegisterBlock BuildCalibPrintParams(const CalibPrintParamValues& v);
RegisterBlock BuildJobPrintParams(const JobPrintParamValues& v);
// The 12 pl set, or the 18 pl set when b18plSet.
RegisterBlock BuildPrintFrequency(const PrintFrequencyValues& v, bool b18plSet);
RegisterBlock BuildMotionAccel(const MotionAccelValues& v);

RegisterBlock BuildHeadEnable(const int (&abHeadControl)[kHeadArrayEntries]);
RegisterBlock BuildHeaterEnable(const int (&abHeaterControlEnable)[kHeadArrayEntries]);
RegisterBlock BuildHeaterTemperature(const int (&anHeaterControlTemperature)[kHeadArrayEntries]);
RegisterBlock BuildHeadVoltAdjust(const int (&anHeadVoltAdjust)[kHeadArrayEntries]);
RegisterBlock BuildHeadUnitVoltage(const int (&anHeadUnitVolt)[kHeadUnitVoltEntries]);

// The print head tables from the 64 calibration entries (table A: 0..31, table B: 32..63
// with its group offsets) and the eight feed values (table C); a table switched off carries
// zeros (table B still its offsets).
RegisterBlock BuildPrintHeadTableA(const int (&anCalibration)[kCalibrationEntries], bool bOn);
RegisterBlock BuildPrintHeadTableB(const int (&anCalibration)[kCalibrationEntries], bool bOn);
RegisterBlock BuildPrintHeadTableC(const int (&anFeedValue)[kFeedValueEntries], bool bOn);
// Calibration entry nEntry (0..63) kept to what its table byte can carry: a signed byte, and
// for table B that byte with its group's offset added.
int ClampCalibrationEntry(int nEntry, int nValue);
// The 256-byte calibration table read as 64 signed little-endian 32-bit entries.
void ReadCalibrationEntries(const BYTE (&abyCalibrationTable)[kCalibrationTableBytes],
                            int (&anCalibration)[kCalibrationEntries]);

// The compensation of mode nMode; byte 0 says whether it applies (bSwitch on and the
// not-apply setting 0). A mode outside 0..7 carries no values.
RegisterBlock BuildLinearFeedCompen(const LinearFeedCompenValues& v, int nMode, bool bSwitch);

// Block k (0..15) of the 512-byte feed compensation table, to REG_FEED_COMPEN_TABLE + 4k.
RegisterBlock BuildFeedCompenTableBlock(const BYTE (&abyFeedCompTable)[kFeedCompTableBytes], int k);

// A head's waveform table.
constexpr int kWaveformTableBytes = 224;
// Block k (0..6) of a waveform table, to REG_WAVEFORM_DATA_OUT + 4k.
RegisterBlock BuildWaveformBlock(const BYTE (&abyTable)[kWaveformTableBytes], int k);
// The head gap work: what its commands carry, in tenths of a millimetre (16-bit fields;
// the gap difference signed).
struct HeadGapValues {
    int m_nGapSet = 0;
    int m_nGapRef = 0;
    int m_nGap0Ref = 0;
    int m_nThickness = 0;
    int m_nGapDelta = 0;
};

// The reference search; nRefMode 0 from the gap set, 1 from the zero-reference screen.
RegisterBlock BuildHeadGapRefStart(int nRefMode);
RegisterBlock BuildHeadGapSetStart(const HeadGapValues& v);
RegisterBlock BuildHeadGapThicknessStart(const HeadGapValues& v);
RegisterBlock BuildHeadMoveGapStart(const HeadGapValues& v);
// The end of the head gap work: with bNewValues the values are taken (REG_HEAD_GAP_END_PARAM1),
// else the stored ones are restored (REG_HEAD_GAP_END_START).
RegisterBlock BuildHeadGapEnd(const HeadGapValues& v, bool bNewValues);
RegisterBlock BuildHeadGapZeroRefSet(const HeadGapValues& v);
// Asks for the zero reference that belongs to the reference m_nGapRef.
RegisterBlock BuildHeadGapZeroRefRead(const HeadGapValues& v);

// The head lift: nCommand 1 up, 2 down.
RegisterBlock BuildHeadUpDownStart(int nCommand, int nLiftOption);
// The head drive voltages held at VH2 12.0 V and VH1A, VH1B 6.0 V for measuring (bStart), or
// released.
RegisterBlock BuildHeadVoltCalib(bool bStart);
RegisterBlock BuildHomeCoverOpen();
