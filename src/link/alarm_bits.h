#pragma once
// The alarm bits of the machine's error word (status block bytes 0 to 5, bit 0 = bit 0 of
// byte 0). The error display's lamps, the alarm log's texts and the error mask are numbered
// by the same bits. A bit is named by AlarmBit; AlarmIndex is its place (a lamp, a shift),
// AlarmMask its value in the word.

#include "platform/win_types.h"

enum class AlarmBit : int {
    AirLow = 0,
    ServoSrdy = 1,
    CoverOpen = 2,
    CollisionSensor = 3,
    RefillOvertime = 4,
    WasteInk = 5,
    SolStepComm = 6,
    ServoAlarm = 7,
    ServoEmergency = 8,
    SubBoardComm = 9,
    MotionComm = 10,
    RefillLComm = 11,
    LiftComm = 12,
    RefillRComm = 13,
    HeadFpgaSm = 14,
    HeadComm = 15,
    MediaEnd = 16,
    Wrinkle = 17,
    WashingOverflow = 18,
    MiswinderSensor = 19,
    EncoderCounter = 20,
    SramChecksum = 21,
    LiftPositionRead = 22,
    EthernetLinkFail = 23,
    HomeSensor = 24,
    TakeUpOverload = 25,
    EthernetChipAccess = 26,
    ServoReady = 27,
    HeadOverheat = 28,
    WaitData = 29,
};

// Bits 0 to 29 are alarms; the bits above them have no lamp and no text.
constexpr int kAlarmBits = 30;
constexpr ULONGLONG kAllAlarmsMask = (1ULL << kAlarmBits) - 1;

constexpr int AlarmIndex(AlarmBit bit)
{
    return static_cast<int>(bit);
}

constexpr ULONGLONG AlarmMask(AlarmBit bit)
{
    return 1ULL << AlarmIndex(bit);
}
