/*
 * Runs one table of thirty alarms through a single test that holds four views of an alarm
 * together: its bit index, its mask, the label of its lamp and its words in the log. Each row is
 * checked on its own, and its mask is gathered into a running total. The total is compared with
 * the mask of all alarms at the end, so the table has to cover that mask exactly.
 */
#include <gtest/gtest.h>

#include "link/alarm_bits.h"
#include "screens/machine/error_lamps.h"
#include "screens/machine/error_log_record.h"

#include <string>

namespace {

struct AlarmCase {
    AlarmBit bit;
    int nWireBit;           // bit of the status block's error word
    const char* pszLamp;    // the English label of the error display's lamp
    // The closing period and space belong to the expected text, since the whole string is
    // compared.
    const char* pszLogText; // the alarm log's words
};

// Lamp and log wording are listed apart because they can differ: bit 18 is "Water Over" on the
// lamp but "Washing Overflow. " in the log.
const AlarmCase kAlarms[] = {
    {AlarmBit::AirLow, 0, "Air Low", "Air Low. "},
    {AlarmBit::ServoSrdy, 1, "Servo SRDY", "Servo SRDY. "},
    {AlarmBit::CoverOpen, 2, "Cover Open", "Cover Open. "},
    {AlarmBit::CollisionSensor, 3, "Collision Sensor", "Collision Sensor. "},
    {AlarmBit::RefillOvertime, 4, "Refill Overtime", "Refill Overtime. "},
    {AlarmBit::WasteInk, 5, "Waste Ink", "Waste Ink. "},
    {AlarmBit::SolStepComm, 6, "Sol/Step Comm.", "Sol/Step Comm. "},
    {AlarmBit::ServoAlarm, 7, "Servo Alarm", "Servo Alarm. "},
    {AlarmBit::ServoEmergency, 8, "Servo Emergency", "Servo Emergency. "},
    {AlarmBit::SubBoardComm, 9, "Sub Board Comm.", "Sub Board Comm. "},
    {AlarmBit::MotionComm, 10, "Motion Comm.", "Motion Comm. "},
    {AlarmBit::RefillLComm, 11, "Refill-L Comm.", "Refill-L Comm. "},
    {AlarmBit::LiftComm, 12, "Lift Comm.", "Lift Comm. "},
    {AlarmBit::RefillRComm, 13, "Refill-R Comm.", "Refill-R Comm. "},
    {AlarmBit::HeadFpgaSm, 14, "FPGA SM", "HEAD FPGA SM. "},
    {AlarmBit::HeadComm, 15, "Head Comm.", "HEAD Comm. "},
    {AlarmBit::MediaEnd, 16, "Media End", "Media End. "},
    {AlarmBit::Wrinkle, 17, "Wrinkle", "Wrinkle. "},
    {AlarmBit::WashingOverflow, 18, "Water Over", "Washing Overflow. "},
    {AlarmBit::MiswinderSensor, 19, "Miswinder Sensor", "Miswinder Sensor. "},
    {AlarmBit::EncoderCounter, 20, "Encoder Counter", "Encoder Counter. "},
    {AlarmBit::SramChecksum, 21, "SRAM Checksum", "SRAM Data Checksum. "},
    {AlarmBit::LiftPositionRead, 22, "Lift Position Read", "Lift Position Read. "},
    {AlarmBit::EthernetLinkFail, 23, "Ethernet Link Fail", "Ethernet Link Fail. "},
    {AlarmBit::HomeSensor, 24, "Carriage Home Sensor", "Home Sensor. "},
    {AlarmBit::TakeUpOverload, 25, "Take-up Overload", "Takeup Overload. "},
    {AlarmBit::EthernetChipAccess, 26, "Ethernet Controller", "Ethernet Chip Access. "},
    {AlarmBit::ServoReady, 27, "Servo Ready", "Servo Ready. "},
    {AlarmBit::HeadOverheat, 28, "Head Drive IC Overheat", "HEAD Overheat. "},
    {AlarmBit::WaitData, 29, "Wait... (Data)", "Wait... (DATA). "},
};

} // namespace

TEST(AlarmBits, EachAlarmIsOneBitOnTheWireOnItsLampAndInTheLog)
{
    ULONGLONG ullAll = 0;
    for (const AlarmCase& c : kAlarms) {
        SCOPED_TRACE(c.pszLogText);
        EXPECT_EQ(AlarmIndex(c.bit), c.nWireBit);
        EXPECT_EQ(AlarmMask(c.bit), 1ULL << c.nWireBit);
        // The lamp table is indexed by the alarm's bit index, so its order must follow the bit
        // order.
        const ErrorLamp& lamp = kErrorLampTable[AlarmIndex(c.bit)];
        // A lamp with translated labels has pszText, whose element 0 is English; one without has
        // the single label pszKeptText.
        EXPECT_EQ(std::string(lamp.pszText ? lamp.pszText[0] : lamp.pszKeptText), c.pszLamp);
        EXPECT_EQ(AlarmText(AlarmMask(c.bit)), CString(c.pszLogText));
        ullAll |= AlarmMask(c.bit);
    }
    // Equality fails both ways: for a bit of the mask without a row, and for a row outside the
    // mask. Bits 0 to 29 together make 0x3FFFFFFF.
    EXPECT_EQ(ullAll, kAllAlarmsMask) << "every alarm bit has its lamp and its text";
}
