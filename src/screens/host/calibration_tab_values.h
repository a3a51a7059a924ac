#pragma once
// What the calibration page (CCalibrationTab) holds for the rest of the console: the
// calibration print parameters, the motion ramps and the head voltage settings.

#include "link/parameter_blocks.h"

constexpr int kHeadVoltHeads = 20; // K1L, K1R, C1L, ... W4R
constexpr int kHeadVoltKinds = 3;  // VH2, VH1A, VH1B

struct CalibrationTabValues {
    int m_nCalibCSpeed = 0;
    int m_nCalibPrintFreq = 0; // Hz
    int m_nCalibFSpeed = 0;
    int m_nCalibFeedSpeed = 0;       // mm/s
    int m_nCalibTopMargin = 0;       // 0.1 mm
    int m_nCalibRightMargin = 0;     // whole millimetres, not kept in the registry
    int m_nHeadTempLimit = 0;        // 0.1 degree
    int m_nMediaBackReference = 0;   // 0.1 mm
    int m_nHeadGapSet = 0;           // 0.1 mm
    int m_nColorWeepingInterval = 0; // minutes
    int m_nColorWeepingVolume = 0;   // drops
    int m_nFeedOffRequest = 0;
    int m_nCalibDropSize = 0;
    int m_nHeadGapMediaThickness = 0; // 0.1 mm
    int m_nMediaThickness = 0;        // 0.1 mm
    int m_nCarrAccelTime = 0;         // ms
    int m_nCarrDecelTime = 0;
    int m_nFeedAccelTime = 0;
    int m_nFeedDecelTime = 0;
    int m_anHeadVolt[kHeadVoltHeads][kHeadVoltKinds] = {};
    int m_abHeadVoltOnOff[kHeadVoltHeads] = {};
    int m_nHeadVoltAdjust[kHeadArrayEntries] = {};  // 0.1 V per colour
    int m_nHeadUnitVolt[kHeadUnitVoltEntries] = {}; // 4 x colour + unit, 0 to 31 in use
    // The operator's requests to the running calibration print: pause (1) or run (0), and a
    // Cancel that the print's next step asks to confirm. Not kept in the registry.
    int m_bCalibPauseReq = 0;
    int m_bCalibCancelReq = 0;
    // A pattern print is on the controller, from its set-up until its dialog ends it: one that
    // a quit signal closed is stopped by the console's last steps. Not kept in the registry.
    int m_bPatternPrinting = 0;
};

// What the control page uses of the calibration page (m_tabCalibration): its Factory Set and
// Calib. Table buttons, which act as on that page.
class CCalibrationPage {
public:
    virtual ~CCalibrationPage() = default;
    virtual void OnBnClickedFactorySet() = 0;
    virtual void OnBnClickedCalibTable() = 0;
    // The carriage speed on the key pad, shown on this page and on the print tab.
    virtual void OnBnClickedCSpeed() = 0;
};
