/*
 * Gathers the applied settings of the main dialog's pages into the value structs of the link's
 * parameter blocks, and builds the small register blocks that carry one or two fields. The Applied
 * functions read through the screen host, with one value taken from the link's replies instead,
 * and send nothing themselves. The Build functions take plain numbers, place them at fixed byte
 * offsets and return the block for the caller to write. A block starts out as zeros, so bytes
 * without a Put go out as zero.
 */
#include "screens/machine/controller_settings_blocks.h"

#include "screens/host/screen_host.h"
#include "screens/host/screen_link.h"

#include <algorithm>

namespace {
constexpr BYTE kDataPathInitCode = 0xCF;
constexpr BYTE kFirmwareRunCode = 0x55;
} // namespace

// The options are spread over three pages, so each line names the page that owns the value. A new
// option has to be taken from the page where it is applied.
MachineOptionValues AppliedMachineOptions(CScreenHost& host)
{
    const SettingTabValues& s = host.SettingTab();
    const ShipTabValues& ship = host.ShipTab();
    const ControlTabValues& control = host.ControlTab();
    MachineOptionValues v;
    v.m_nHeadCleaningInterval = s.m_nHeadCleaningInterval;
    v.m_nCleaningMode = control.m_nCleaningMode;
    v.m_nBeltCleaningReleaseTime = s.m_nBeltCleaningReleaseTime;
    v.m_nHeaterOffTime = ship.m_nHeaterOffTime;
    v.m_bBeltCleaningAtPowerDown = s.m_nBeltCleaningAtPowerDown;
    v.m_bWingSensorOn = s.m_nWingSensorOnOff;
    v.m_bSafetySensor = ship.m_nSafetySensor;
    v.m_nWinderMode = s.m_nWinderMode;
    v.m_nWinderDirection = s.m_nWinderDirection;
    v.m_nUnwinderDirection = s.m_nUnwinderDirection;
    v.m_bIonizerEnable = control.m_nIonizerEnable;
    v.m_bBuzzerBeepEnable = ship.m_nBuzzerBeepEnable;
    v.m_bAbnormalSensorOn = s.m_nAbnormalSensorOnOff;
    v.m_bMediaEndOn = s.m_nMediaEndOnOff;
    v.m_bWrinkleSensorOn = s.m_nWrinkleSensorOnOff;
    v.m_bEndFeedingOn = s.m_nEndFeedingON;
    return v;
}

SystemReferenceValues AppliedSystemReference(CScreenHost& host)
{
    const ShipTabValues& ship = host.ShipTab();
    const CalibrationTabValues& calibration = host.CalibrationTab();
    SystemReferenceValues v;
    v.m_nPrintOrigin = ship.m_nPrintOrigin;
    v.m_nPurgingTime = ship.m_nPurgingTime;
    v.m_nHeadTemperatureLimit = calibration.m_nHeadTempLimit;
    // The two head gap references come from different places: this one from the ship page, the
    // next one from the link.
    v.m_nHeadGapReference = ship.m_nHeadGapReference;
    // A setting that the link's replies hold.
    v.m_nHeadGap0Reference = Link().GetShipTabReplies().m_nHeadGap0Reference;
    v.m_nHeadGapSet = calibration.m_nHeadGapSet;
    v.m_bMaxDrop = ship.m_nMaxDrop;
    return v;
}

// These come from the main dialog's own settings, not from a page. The feeding move speed travels
// in the same struct as the eight frequencies.
PrintFrequencyValues AppliedPrintFrequencies(CScreenHost& host)
{
    const MainDialogSettings& dlg = host.MainSettings();
    PrintFrequencyValues v;
    v.m_nPrintFrequency600DPINormal = dlg.m_nPrintFrequency600DPINormal;
    v.m_nPrintFrequency600DPIInterleave = dlg.m_nPrintFrequency600DPIInterleave;
    v.m_nPrintFrequency900DPINormal = dlg.m_nPrintFrequency900DPINormal;
    v.m_nPrintFrequency900DPIInterleave = dlg.m_nPrintFrequency900DPIInterleave;
    v.m_nPrintFrequency18pl600DPINormal = dlg.m_nPrintFrequency18pl600DPINormal;
    v.m_nPrintFrequency18pl600DPIInterleave = dlg.m_nPrintFrequency18pl600DPIInterleave;
    v.m_nPrintFrequency18pl900DPINormal = dlg.m_nPrintFrequency18pl900DPINormal;
    v.m_nPrintFrequency18pl900DPIInterleave = dlg.m_nPrintFrequency18pl900DPIInterleave;
    v.m_nFeedingMoveSpeed = dlg.m_nFeedingMoveSpeed;
    return v;
}

MotionAccelValues AppliedMotionAccel(CScreenHost& host)
{
    const CalibrationTabValues& c = host.CalibrationTab();
    MotionAccelValues v;
    v.m_nCarrAccelTime = c.m_nCarrAccelTime;
    v.m_nCarrDecelTime = c.m_nCarrDecelTime;
    v.m_nFeedAccelTime = c.m_nFeedAccelTime;
    v.m_nFeedDecelTime = c.m_nFeedDecelTime;
    return v;
}

// The not-apply flag is copied along with the tables, which are filled even when it is set.
LinearFeedCompenValues AppliedLinearFeedCompen(CScreenHost& host)
{
    const ShipTabValues& s = host.ShipTab();
    LinearFeedCompenValues v;
    v.m_bFeedCompensationNotApply = s.m_nFeedCompensationNotApply;
    // The length of each copy is that of the source array. The destination array must have at
    // least as many elements, because std::copy does not check it.
    std::copy(std::begin(s.m_nCompensationDiffAreaUm), std::end(s.m_nCompensationDiffAreaUm), v.m_anCompDiffArea);
    std::copy(std::begin(s.m_nCompensationRetryNumber), std::end(s.m_nCompensationRetryNumber), v.m_anCompRetryNumber);
    std::copy(std::begin(s.m_nCompensationFirstMinusValue), std::end(s.m_nCompensationFirstMinusValue),
              v.m_anCompFirstMinusValue);
    std::copy(std::begin(s.m_nCompensationMoreMoveMinus), std::end(s.m_nCompensationMoreMoveMinus),
              v.m_anCompMoreMoveMinus);
    std::copy(std::begin(s.m_nCompensationLessMoveMinus), std::end(s.m_nCompensationLessMoveMinus),
              v.m_anCompLessMoveMinus);
    return v;
}

// The array is taken by reference with its size, so the compiler refuses one of another length.
// The two halves are filled in the same pass.
void AppliedCalibrationEntries(CScreenHost& host, int (&anCalibration)[kCalibrationEntries])
{
    const AdjustmentTabValues& a = host.AdjustmentTab();
    // Size of one half of the array, and so the offset of the first bidirectional entry.
    constexpr int kSection = kAlignDpiModes * kAlignColours;
    for (int nMode = 0; nMode < kAlignDpiModes; ++nMode)
        for (int nColour = 0; nColour < kAlignColours; ++nColour) {
            // Colours run fastest: mode 1, colour 2 lands at kAlignColours + 2, and its
            // bidirectional partner exactly kSection entries later.
            anCalibration[kAlignColours * nMode + nColour] = a.m_nHoriApplied[nMode][nColour];
            anCalibration[kSection + kAlignColours * nMode + nColour] = a.m_nBidirApplied[nMode][nColour];
        }
}

RegisterBlock BuildColorWeeping(int nInterval, int nVolume)
{
    // Interval in bytes 0 and 1, volume in bytes 2 and 3; bytes 4 to 7 stay zero.
    return RegisterBlock(REG_COLOR_WEEPING, 8).Put16(0, nInterval).Put16(2, nVolume);
}

RegisterBlock BuildColorVibration(int nFrequency)
{
    // The frequency sits in the second half of the block, at offset 2; the first two bytes stay
    // zero.
    return RegisterBlock(REG_COLOR_VIBRATION, 4).Put16(2, nFrequency);
}

RegisterBlock BuildFeedOffRequest(int nRequest)
{
    // The request has one byte of the four, so a value wider than 8 bits does not fit.
    return RegisterBlock(REG_FEED_OFF_REQUEST, 4).Put8(0, nRequest);
}

RegisterBlock BuildDataPathInit()
{
    return RegisterBlock(REG_DATA_PATH_INIT, 4).Put8(0, kDataPathInitCode);
}

RegisterBlock BuildMediaRemainDistance(int nDistance)
{
    return RegisterBlock(REG_MEDIA_REMAIN_DISTANCE, 4).Put32(0, nDistance);
}

RegisterBlock BuildBeltLength(int nLength)
{
    return RegisterBlock(REG_BELT_LENGTH, 4).Put32(0, nLength);
}

RegisterBlock BuildStartWeeping(int nNumber)
{
    // A 16-bit number in the first half; the other two bytes stay zero.
    return RegisterBlock(REG_START_WEEPING, 4).Put16(0, nNumber);
}

RegisterBlock BuildFirmwareRun()
{
    return RegisterBlock(REG_FIRMWARE_RUN, 4).Put8(0, kFirmwareRunCode);
}

RegisterBlock BuildInkPumpOff()
{
    return RegisterBlock(REG_INK_PUMP, 4);
}

RegisterBlock BuildCleanerRest()
{
    return RegisterBlock(REG_CLEANER, 4);
}
