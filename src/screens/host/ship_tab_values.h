#pragma once
// The applied factory settings of the factory settings page (CShipTab).

#include "link/parameter_blocks.h"
#include "platform/cstring.h"

// Linear feed compensation modes: 600N, 600IL, 1200N, 1200IL, 1800N, 1800IL (6 and 7 spare).
constexpr int kCompensationModes = 6;
constexpr int kCompensationEntries = 8;

struct ShipTabValues {
    CString m_strPrinterSerialNo;
    int m_nPrintOrigin = 0;      // 0.1 mm
    int m_nPurgingTime = 0;      // ms
    int m_nHeaterOffTime = 0;    // minutes
    int m_nKindOfInk = 0;        // 0 Reactive1, 1 Disperse1, 2 Acid1
    int m_nHeadGapReference = 0; // 0.1 mm
    int m_nHeadGapBasePosition = 0;
    int m_nMaxDrop = 0;            // 0 12 pl, 1 18 pl
    int m_nMaxDropEdit = 0;        // the page's edit copy, which the user settings Apply sets too
    int m_nBeltLength = 0;         // micrometres
    int m_nColorVibrationFreq = 0; // 0.1 kHz
    int m_nStartWeepingNumber = 0; // drops
    int m_nCompensationDiffAreaUm[kCompensationEntries] = {};
    int m_nCompensationRetryNumber[kCompensationEntries] = {};
    int m_nCompensationFirstMinusValue[kCompensationEntries] = {};
    int m_nCompensationMoreMoveMinus[kCompensationEntries] = {};
    int m_nCompensationLessMoveMinus[kCompensationEntries] = {};
    int m_nCompensationLinearSubScan = 0;
    int m_nCompensationLinearSubScanEdit = 0; // the page's edit copy
    int m_nCalibValue = 0;                    // compensation mode of the print about to run
    int m_nFeedCompensationNotApply = 0;
    int m_nFeedCompensationSubScan = 0;
    int m_nSafetySensor = 0;
    int m_nBuzzerBeepEnable = 0;
    int m_nHeaterControlEnable[kHeadArrayEntries] = {};
    int m_nHeaterControlTemperature[kHeadArrayEntries] = {}; // 0.1 degree
    int m_nHEADControl[kHeadArrayEntries] = {};
    // The per-colour arrays hold Y, R, O, M, K, B, Lk, C in entries 0 to 7; 8 to 15 are spare.
};

// The factory settings page's edit copy: what its buttons change and its controls show until
// Apply moves it into the applied settings. The edit copies of the maximum drop and of the
// shown compensation mode live with the applied values (ShipTabValues), which the user
// settings page sets too.
constexpr int kPrintFrequencies = 8;

struct ShipTabEdits {
    CString m_strPrinterSerialNoEdit;
    int m_nPrintOriginEdit = 0;
    int m_nPurgingTimeEdit = 0;
    int m_nHeaterOffTimeEdit = 0;
    int m_nKindOfInkEdit = 0;
    int m_nHeadGapReferenceEdit = 0;
    int m_nHeadGap0ReferenceEdit = 0;
    int m_nBeltLengthEdit = 0;
    int m_nColorVibrationFreqEdit = 0;
    int m_nStartWeepingNumberEdit = 0;
    int m_nCompensationDiffAreaUmEdit[kCompensationEntries] = {};
    int m_nCompensationRetryNumberEdit[kCompensationEntries] = {};
    int m_nCompensationFirstMinusValueEdit[kCompensationEntries] = {};
    int m_nCompensationMoreMoveMinusEdit[kCompensationEntries] = {};
    int m_nCompensationLessMoveMinusEdit[kCompensationEntries] = {};
    BYTE m_abyFeedCompTableEdit[kFeedCompTableBytes] = {};
    int m_nFeedCompensationNotApplyEdit = 0;
    int m_nFeedCompensationSubScanEdit = 0;
    int m_nSafetySensorEdit = 0;
    int m_nBuzzerBeepEnableEdit = 0;
    int m_nHeaterControlEnableEdit[kHeadArrayEntries] = {};
    int m_nHeaterControlTemperatureEdit[kHeadArrayEntries] = {};
    int m_nHEADControlEdit[kHeadArrayEntries] = {};
    int m_nHeadVoltAdjustEdit[kHeadArrayEntries] = {};
    int m_HeadUnitVoltEdit[kHeadUnitVoltEntries] = {};
    int m_nPrintFrequencyEdit[kPrintFrequencies] = {}; // the main dialog's order, 600 dpi normal first
    int m_nWingSensorOnOffEdit = 0;
};

// What the manager settings page uses of the factory settings page (m_tabShip): its edit copy,
// refreshed from the applied values, and four of its buttons, which act as on that page.
class CShipPage {
public:
    virtual ~CShipPage() = default;
    virtual const ShipTabEdits& Edits() const = 0;
    virtual void LoadCurrentValues() = 0;
    virtual void OnBnClickedFirmwareUpdate() = 0;
    virtual void OnBnClickedLanguage() = 0;
    virtual void OnBnClickedLoadManagement() = 0;
    virtual void OnBnClickedSaveManagement() = 0;
};
