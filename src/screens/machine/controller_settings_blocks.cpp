#include "screens/machine/controller_settings_blocks.h"

#include "app/helmo_dlg.h"

#include <algorithm>

namespace {

constexpr BYTE kDataPathInitCode = 0xCF;
constexpr BYTE kFirmwareRunCode = 0x55;

RegisterBlock ZeroBlock(WORD wAddress, int nLength)
{
    RegisterBlock b;
    b.wAddress = wAddress;
    b.nLength = nLength;
    return b;
}

void Put16(RegisterBlock& b, int nOffset, int nValue)
{
    b.abyData[nOffset] = static_cast<BYTE>(nValue);
    b.abyData[nOffset + 1] = static_cast<BYTE>(static_cast<DWORD>(nValue) >> 8);
}

void Put32(RegisterBlock& b, int nOffset, int nValue)
{
    for (int k = 0; k < 4; ++k)
        b.abyData[nOffset + k] = static_cast<BYTE>(static_cast<DWORD>(nValue) >> (8 * k));
}

} // namespace

MachineOptionValues AppliedMachineOptions(const CHelmoDlg& dlg)
{
    const CSettingTab& s = dlg.m_tabSetting;
    MachineOptionValues v;
    v.m_nHeadCleaningInterval = s.m_nHeadCleaningInterval;
    v.m_nCleaningMode = dlg.m_tabControl.m_nCleaningMode;
    v.m_nBeltCleaningReleaseTime = s.m_nBeltCleaningReleaseTime;
    v.m_nHeaterOffTime = dlg.m_tabShip.m_nHeaterOffTime;
    v.m_bBeltCleaningAtPowerDown = s.m_nBeltCleaningAtPowerDown;
    v.m_bWingSensorOn = s.m_nWingSensorOnOff;
    v.m_bSafetySensor = dlg.m_tabShip.m_nSafetySensor;
    v.m_nWinderMode = s.m_nWinderMode;
    v.m_nWinderDirection = s.m_nWinderDirection;
    v.m_nUnwinderDirection = s.m_nUnwinderDirection;
    v.m_bIonizerEnable = dlg.m_tabControl.m_nIonizerEnable;
    v.m_bBuzzerBeepEnable = dlg.m_tabShip.m_nBuzzerBeepEnable;
    v.m_bAbnormalSensorOn = s.m_nAbnormalSensorOnOff;
    v.m_bMediaEndOn = s.m_nMediaEndOnOff;
    v.m_bWrinkleSensorOn = s.m_nWrinkleSensorOnOff;
    v.m_bEndFeedingOn = s.m_nEndFeedingON;
    return v;
}

SystemReferenceValues AppliedSystemReference(const CHelmoDlg& dlg)
{
    SystemReferenceValues v;
    v.m_nPrintOrigin = dlg.m_tabShip.m_nPrintOrigin;
    v.m_nPurgingTime = dlg.m_tabShip.m_nPurgingTime;
    v.m_nHeadTemperatureLimit = dlg.m_tabCalibration.m_nHeadTempLimit;
    v.m_nHeadGapReference = dlg.m_tabShip.m_nHeadGapReference;
    v.m_nHeadGap0Reference = dlg.m_tabShip.m_nHeadGap0Reference;
    v.m_nHeadGapSet = dlg.m_tabCalibration.m_nHeadGapSet;
    v.m_bMaxDrop = dlg.m_tabShip.m_nMaxDrop;
    return v;
}

PrintFrequencyValues AppliedPrintFrequencies(const CHelmoDlg& dlg)
{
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

MotionAccelValues AppliedMotionAccel(const CHelmoDlg& dlg)
{
    const CCalibrationTab& c = dlg.m_tabCalibration;
    MotionAccelValues v;
    v.m_nCarrAccelTime = c.m_nCarrAccelTime;
    v.m_nCarrDecelTime = c.m_nCarrDecelTime;
    v.m_nFeedAccelTime = c.m_nFeedAccelTime;
    v.m_nFeedDecelTime = c.m_nFeedDecelTime;
    return v;
}

LinearFeedCompenValues AppliedLinearFeedCompen(const CHelmoDlg& dlg)
{
    const CShipTab& s = dlg.m_tabShip;
    LinearFeedCompenValues v;
    v.m_bFeedCompensationNotApply = s.m_nFeedCompensationNotApply;
    std::copy(std::begin(s.m_nCompensationDiffAreaUm), std::end(s.m_nCompensationDiffAreaUm), v.m_anCompDiffArea);
    std::copy(std::begin(s.m_nCompensationRetryNumber), std::end(s.m_nCompensationRetryNumber),
              v.m_anCompRetryNumber);
    std::copy(std::begin(s.m_nCompensationFirstMinusValue), std::end(s.m_nCompensationFirstMinusValue),
              v.m_anCompFirstMinusValue);
    std::copy(std::begin(s.m_nCompensationMoreMoveMinus), std::end(s.m_nCompensationMoreMoveMinus),
              v.m_anCompMoreMoveMinus);
    std::copy(std::begin(s.m_nCompensationLessMoveMinus), std::end(s.m_nCompensationLessMoveMinus),
              v.m_anCompLessMoveMinus);
    return v;
}

RegisterBlock BuildColorWeeping(int nInterval, int nVolume)
{
    RegisterBlock b = ZeroBlock(REG_COLOR_WEEPING, 8);
    Put16(b, 0, nInterval);
    Put16(b, 2, nVolume);
    return b;
}

RegisterBlock BuildColorVibration(int nFrequency)
{
    RegisterBlock b = ZeroBlock(REG_COLOR_VIBRATION, 4);
    Put16(b, 2, nFrequency);
    return b;
}

RegisterBlock BuildFeedOffRequest(int nRequest)
{
    RegisterBlock b = ZeroBlock(REG_FEED_OFF_REQUEST, 4);
    b.abyData[0] = static_cast<BYTE>(nRequest);
    return b;
}

RegisterBlock BuildDataPathInit()
{
    RegisterBlock b = ZeroBlock(REG_DATA_PATH_INIT, 4);
    b.abyData[0] = kDataPathInitCode;
    return b;
}

RegisterBlock BuildMediaRemainDistance(int nDistance)
{
    RegisterBlock b = ZeroBlock(REG_MEDIA_REMAIN_DISTANCE, 4);
    Put32(b, 0, nDistance);
    return b;
}

RegisterBlock BuildBeltLength(int nLength)
{
    RegisterBlock b = ZeroBlock(REG_BELT_LENGTH, 4);
    Put32(b, 0, nLength);
    return b;
}

RegisterBlock BuildStartWeeping(int nNumber)
{
    RegisterBlock b = ZeroBlock(REG_START_WEEPING, 4);
    Put16(b, 0, nNumber);
    return b;
}

RegisterBlock BuildFirmwareRun()
{
    RegisterBlock b = ZeroBlock(REG_FIRMWARE_RUN, 4);
    b.abyData[0] = kFirmwareRunCode;
    return b;
}

RegisterBlock BuildInkPumpOff()
{
    return ZeroBlock(REG_INK_PUMP, 4);
}

RegisterBlock BuildCleanerRest()
{
    return ZeroBlock(REG_CLEANER, 4);
}
