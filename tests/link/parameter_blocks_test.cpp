// Every parameter block from a set of values to the bytes the controller receives.

#include "link/parameter_blocks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Turns known values into register blocks and compares them with bytes written out by hand, so
// that a moved field, a changed width or a swapped byte order fails. A Build function fills the
// block, this helper copies its first nLength bytes, and the comparison therefore checks the
// length as well. Golden starts from zeros, so bytes a test does not list are checked to be zero.
// Wider fields go low byte first, negative ones in two's complement. No socket or host takes part.
Bytes Data(const RegisterBlock& b)
{
    return Bytes(b.abyData, b.abyData + b.nLength);
}

// nLength zero bytes with the given bytes set.
Bytes Golden(int nLength, std::initializer_list<std::pair<int, BYTE>> set)
{
    Bytes b(static_cast<std::size_t>(nLength), 0);
    // Indices must be below nLength, as the vector does not check them; if one is listed twice,
    // the later value stays.
    for (auto [i, v] : set)
        b[static_cast<std::size_t>(i)] = v;
    return b;
}

TEST(ParameterBlocks, MachineOptionsOneByteEach)
{
    // 0x105 is cut to 5 in byte 3. Bytes 15, 16 and 18 to 31 are not listed below and so must stay
    // zero.
    MachineOptionValues v;
    v.m_nHeadCleaningInterval = 60;
    v.m_nCleaningMode = 2;
    v.m_nBeltCleaningReleaseTime = 5;
    v.m_nHeaterOffTime = 0x105; // only the low byte goes
    v.m_bBeltCleaningAtPowerDown = 1;
    v.m_bWingSensorOn = 1;
    v.m_bSafetySensor = 1;
    v.m_nWinderMode = 1;
    v.m_nWinderDirection = 1;
    v.m_nUnwinderDirection = 1;
    v.m_bIonizerEnable = 1;
    v.m_bBuzzerBeepEnable = 1;
    v.m_bAbnormalSensorOn = 1;
    v.m_bMediaEndOn = 1;
    v.m_bWrinkleSensorOn = 1;
    v.m_bEndFeedingOn = 1;

    const RegisterBlock b = BuildMachineOptions(v);
    EXPECT_EQ(b.wAddress, REG_MACHINE_OPTIONS);
    // clang-format off
    EXPECT_EQ(Data(b), Golden(32, {{0, 60}, {1, 2}, {2, 5}, {3, 5}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1},
                                   {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {17, 1}}));
    // clang-format on
}

TEST(ParameterBlocks, SystemReferenceWithANegativeOrigin)
{
    SystemReferenceValues v;
    // -50 is 0xFFCE in 16 bits and goes out as CE FF. The six numbers fill bytes 0 to 11 and the
    // flag takes byte 12 alone.
    v.m_nPrintOrigin = -50; // -5.0 mm
    v.m_nPurgingTime = 1000;
    v.m_nHeadTemperatureLimit = 450;
    v.m_nHeadGapReference = 10;
    v.m_nHeadGap0Reference = 300;
    v.m_nHeadGapSet = 90;
    v.m_bMaxDrop = 1;

    const RegisterBlock b = BuildSystemReference(v);
    EXPECT_EQ(b.wAddress, REG_SYSTEM_REFERENCE);
    EXPECT_EQ(Data(b), (Bytes{0xCE, 0xFF, 0xE8, 0x03, 0xC2, 0x01, 0x0A, 0x00, 0x2C, 0x01, 0x5A, 0x00, 0x01, 0, 0, 0}));
}

TEST(ParameterBlocks, PrintParameterBlocks)
{
    // Two single bytes, then three 16-bit fields at 2, 4 and 6: 150 is 0x0096, -20 is 0xFFEC, 100
    // is 0x0064. High bytes that are zero are left out of the list.
    CalibPrintParamValues c{5, 3, 150, -20, 100};
    EXPECT_EQ(Data(BuildCalibPrintParams(c)), Golden(32, {{0, 5}, {1, 3}, {2, 0x96}, {4, 0xEC}, {5, 0xFF}, {6, 0x64}}));
    EXPECT_EQ(BuildCalibPrintParams(c).wAddress, REG_CALIB_PRINT_PARAMS);

    // 1851 is 0x073B, so bytes 6 and 7 are 3B 07. Byte 8 stays zero and the 1 that follows 1851
    // goes to byte 9.
    JobPrintParamValues j{5, 4, 300, -15, 1851, 1, 200, 28};
    // clang-format off
    EXPECT_EQ(Data(BuildJobPrintParams(j)),
              Golden(32, {{0, 5}, {1, 4}, {2, 0x2C}, {3, 0x01}, {4, 0xF1}, {5, 0xFF}, {6, 0x3B}, {7, 0x07}, {9, 1},
                          {10, 0xC8}, {12, 28}}));
    // clang-format on
    EXPECT_EQ(BuildJobPrintParams(j).wAddress, REG_JOB_PRINT_PARAMS);
}

TEST(ParameterBlocks, PrintFrequencyPicksTheDropSizeSet)
{
    // The flag picks the first four values when false and the next four when true; the closing 100
    // goes to byte 8 either way. 28000 is 0x6D60, sent as 60 6D.
    PrintFrequencyValues v{28000, 18000, 27000, 17000, 20000, 16000, 19000, 15000, 100};
    EXPECT_EQ(Data(BuildPrintFrequency(v, false)),
              (Bytes{0x60, 0x6D, 0x50, 0x46, 0x78, 0x69, 0x68, 0x42, 0x64, 0x00, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Data(BuildPrintFrequency(v, true)),
              (Bytes{0x20, 0x4E, 0x80, 0x3E, 0x38, 0x4A, 0x98, 0x3A, 0x64, 0x00, 0, 0, 0, 0, 0, 0}));
}

TEST(ParameterBlocks, MotionAccel)
{
    // Four 16-bit fields: 301 is 0x012D, sent as 2D 01 at byte 2, and 2000 is 0x07D0, sent as D0
    // 07 at byte 6.
    MotionAccelValues v{300, 301, 240, 2000};
    EXPECT_EQ(Data(BuildMotionAccel(v)),
              Golden(32, {{0, 0x2C}, {1, 0x01}, {2, 0x2D}, {3, 0x01}, {4, 0xF0}, {6, 0xD0}, {7, 0x07}}));
}

TEST(ParameterBlocks, PerHeadBlocks)
{
    // The 2 in the last entry shows that values are passed on as they are, not reduced to 0 or 1.
    int anOnOff[kHeadArrayEntries] = {1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2};
    // Two bytes per head: 320 is 0x0140, sent as 40 01. Entries not given are zero.
    int anTemp[kHeadArrayEntries] = {320, 400, 100, 321};
    // One signed byte per head: -1 becomes FF and -127 becomes 81.
    int anVolt[kHeadArrayEntries] = {-1, 127, -127, 5};
    int anUnit[kHeadUnitVoltEntries] = {};
    // A different value in every entry, so the first and last byte checked below show that entry i
    // lands in byte i.
    for (int i = 0; i < kHeadUnitVoltEntries; ++i)
        anUnit[i] = 100 + i;

    EXPECT_EQ(Data(BuildHeadEnable(anOnOff)), (Bytes{1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(BuildHeaterEnable(anOnOff).wAddress, REG_HEATER_ENABLE);
    EXPECT_EQ(Data(BuildHeaterTemperature(anTemp)),
              Golden(32, {{0, 0x40}, {1, 0x01}, {2, 0x90}, {3, 0x01}, {4, 0x64}, {6, 0x41}, {7, 0x01}}));
    EXPECT_EQ(Data(BuildHeadVoltAdjust(anVolt)), Golden(16, {{0, 0xFF}, {1, 0x7F}, {2, 0x81}, {3, 5}}));

    const RegisterBlock unit = BuildHeadUnitVoltage(anUnit);
    ASSERT_EQ(unit.nLength, 32);
    EXPECT_EQ(unit.abyData[0], 100);
    EXPECT_EQ(unit.abyData[31], 131);
}

TEST(ParameterBlocks, PrintHeadTablesCarryTheirOffsets)
{
    // With a zero table, what remains is the fixed offset of each group of eight bytes: 0, -10
    // (F6), 7 and -2 (FE).
    int anCalib[kCalibrationEntries] = {};
    const Bytes bZero = Data(BuildPrintHeadTableB(anCalib, true));
    Bytes offsets(32, 0);
    for (int i = 8; i < 16; ++i)
        offsets[static_cast<std::size_t>(i)] = 0xF6;
    for (int i = 16; i < 24; ++i)
        offsets[static_cast<std::size_t>(i)] = 0x07;
    for (int i = 24; i < 32; ++i)
        offsets[static_cast<std::size_t>(i)] = 0xFE;
    EXPECT_EQ(bZero, offsets);

    for (int i = 0; i < kCalibrationEntries; ++i)
        anCalib[i] = i - 30;
    // False leaves out the calibration but not the offsets, so table B equals the block above;
    // table A has no offsets and becomes all zeros.
    EXPECT_EQ(Data(BuildPrintHeadTableB(anCalib, false)), offsets);
    const RegisterBlock b = BuildPrintHeadTableB(anCalib, true);
    EXPECT_EQ(b.abyData[0], 2);       // entry 32
    EXPECT_EQ(b.abyData[8], 10 - 10); // entry 40
    EXPECT_EQ(b.abyData[16], 18 + 7); // entry 48
    EXPECT_EQ(b.abyData[31], 33 - 2); // entry 63

    const RegisterBlock a = BuildPrintHeadTableA(anCalib, true);
    EXPECT_EQ(a.abyData[0], 0xE2); // -30
    EXPECT_EQ(a.abyData[31], 1);
    EXPECT_EQ(Data(BuildPrintHeadTableA(anCalib, false)), Bytes(32, 0));

    // Two bytes per entry, so entry 7 lands in bytes 14 and 15.
    int anFeed[kFeedValueEntries] = {1000, -1, 0, 0, 0, 0, 0, 0x1234};
    EXPECT_EQ(Data(BuildPrintHeadTableC(anFeed, true)),
              Golden(16, {{0, 0xE8}, {1, 0x03}, {2, 0xFF}, {3, 0xFF}, {14, 0x34}, {15, 0x12}}));
    EXPECT_EQ(Data(BuildPrintHeadTableC(anFeed, false)), Bytes(16, 0));
}

TEST(ParameterBlocks, CalibrationTableIsReadAsSignedEntries)
{
    BYTE abyTable[kCalibrationTableBytes] = {};
    // Four bytes per entry, low byte first: FB FF FF FF is 0xFFFFFFFB, or -5. Byte 252 therefore
    // starts entry 63.
    abyTable[0] = 0xFB;
    abyTable[1] = abyTable[2] = abyTable[3] = 0xFF; // -5
    abyTable[252] = 7;
    int anCalib[kCalibrationEntries] = {};
    ReadCalibrationEntries(abyTable, anCalib);
    EXPECT_EQ(anCalib[0], -5);
    EXPECT_EQ(anCalib[63], 7);
}

TEST(ParameterBlocks, LinearFeedCompensationOfOneMode)
{
    LinearFeedCompenValues v;
    // Every mode gets its own values, so a block built from the wrong mode would differ. For mode
    // 3 they are 13, 23, 653 (8D 02), -3 (FD FF FF FF) and 0x30000, whose only non-zero byte is
    // the third, at 22.
    for (int m = 0; m < 8; ++m) {
        v.m_anCompDiffArea[m] = 10 + m;
        v.m_anCompRetryNumber[m] = 20 + m;
        v.m_anCompFirstMinusValue[m] = 650 + m;
        v.m_anCompMoreMoveMinus[m] = -m;
        v.m_anCompLessMoveMinus[m] = 0x10000 * m;
    }
    // clang-format off
    EXPECT_EQ(Data(BuildLinearFeedCompen(v, 3, true)),
              Golden(32, {{0, 1}, {4, 13}, {8, 23}, {12, 0x8D}, {13, 0x02}, {16, 0xFD}, {17, 0xFF}, {18, 0xFF}, {19, 0xFF}, {22, 3}}));
    // clang-format on

    v.m_bFeedCompensationNotApply = 1;
    const RegisterBlock off = BuildLinearFeedCompen(v, 3, true);
    EXPECT_EQ(off.abyData[0], 0);
    EXPECT_EQ(off.abyData[4], 13) << "the values still go";
    v.m_bFeedCompensationNotApply = 0;
    // A false last argument clears byte 0 too, even with the setting back at 0.
    EXPECT_EQ(BuildLinearFeedCompen(v, 0, false).abyData[0], 0);
    // Mode 9 lies outside the eight modes: the values stay zero, but the switch is still sent as
    // 1.
    EXPECT_EQ(Data(BuildLinearFeedCompen(v, 9, true)), Golden(32, {{0, 1}}));
}

TEST(ParameterBlocks, FeedCompensationTableInSixteenBlocks)
{
    BYTE abyTable[kFeedCompTableBytes];
    // The cast keeps the low byte: entry 37 is 259 and becomes 3. Neighbouring blocks get
    // different contents.
    for (int i = 0; i < kFeedCompTableBytes; ++i)
        abyTable[i] = static_cast<BYTE>(i * 7);
    for (int k = 0; k < kFeedCompenBlockCount; ++k) {
        const RegisterBlock b = BuildFeedCompenTableBlock(abyTable, k);
        // The address moves by 4 per block while the data moves by 32 bytes: block 2 goes to the
        // base plus 8 with bytes 64 to 95.
        EXPECT_EQ(b.wAddress, REG_FEED_COMPEN_TABLE + 4 * k);
        EXPECT_EQ(Data(b), Bytes(abyTable + 32 * k, abyTable + 32 * k + 32));
    }
}

TEST(ParameterBlocks, WaveformTableInSevenBlocks)
{
    BYTE abyTable[kWaveformTableBytes];
    // Falling values: the seven blocks cover 255 down to 32 without a repeat, so a block taken
    // from the wrong place cannot match.
    for (int i = 0; i < kWaveformTableBytes; ++i)
        abyTable[i] = static_cast<BYTE>(255 - i);
    for (int k = 0; k < kWaveformBlockCount; ++k) {
        const RegisterBlock b = BuildWaveformBlock(abyTable, k);
        EXPECT_EQ(b.wAddress, REG_WAVEFORM_DATA_OUT + 4 * k);
        EXPECT_EQ(Data(b), Bytes(abyTable + 32 * k, abyTable + 32 * k + 32));
    }
}

// The head gap commands, each for a few values: the address, the 16-bit fields low byte
// first, a negative difference in two's complement, the other bytes zero.
struct HeadGapBlockCase {
    const char* name;
    // Already built when the table is set up; the loop only compares.
    RegisterBlock block;
    WORD wAddress;
    Bytes bytes;
};

// Lengths are in tenths, so 90 is the 9.0 of a case name. nGapDelta is passed ready-made, as the
// change in thickness plus the change in gap: 12 thicker with the gap going from 90 to 85 gives 12
// - 5 = 7.
HeadGapValues Gap(int nGapSet, int nGapRef, int nGap0Ref, int nThickness = 0, int nGapDelta = 0)
{
    return HeadGapValues{nGapSet, nGapRef, nGap0Ref, nThickness, nGapDelta};
}

// A fall in the gap is sent as a negative 16-bit number: 50 - 90 = -40 is 0xFFD8, sent as D8 FF.
// The two end commands share one layout, and the flag only picks the address: PARAM1 for new
// values, START for stored ones.
TEST(ParameterBlocks, HeadGapCommands)
{
    // clang-format off
    const HeadGapBlockCase kCases[] = {
        {"reference search from the gap set", BuildHeadGapRefStart(0), REG_HEAD_GAP_REF_START, {1, 0, 0, 0}},
        {"reference search from the zero reference", BuildHeadGapRefStart(1), REG_HEAD_GAP_REF_START, {1, 1, 0, 0}},
        {"gap set 9.0, reference 1.0, zero reference 30.0", BuildHeadGapSetStart(Gap(90, 10, 300)),
         REG_HEAD_GAP_SET_START, {90, 0, 10, 0, 0x2C, 0x01, 0, 0}},
        {"zero reference 100.0", BuildHeadGapSetStart(Gap(10, 150, 1000)), REG_HEAD_GAP_SET_START,
         {10, 0, 150, 0, 0xE8, 0x03, 0, 0}},
        {"thickness 1.2 with the gap unchanged", BuildHeadGapThicknessStart(Gap(90, 10, 300, 12, 12)),
         REG_HEAD_GAP_THICKNESS_START, {90, 0, 10, 0, 0x2C, 0x01, 12, 0, 12, 0, 0, 0, 0, 0, 0, 0}},
        {"thickness 1.2 and the gap from 9.0 to 8.5", BuildHeadGapThicknessStart(Gap(85, 10, 300, 12, 7)),
         REG_HEAD_GAP_THICKNESS_START, {85, 0, 10, 0, 0x2C, 0x01, 12, 0, 7, 0, 0, 0, 0, 0, 0, 0}},
        {"thinner media", BuildHeadGapThicknessStart(Gap(90, 10, 300, 0, -150)), REG_HEAD_GAP_THICKNESS_START,
         {90, 0, 10, 0, 0x2C, 0x01, 0, 0, 0x6A, 0xFF, 0, 0, 0, 0, 0, 0}},
        {"gap from 9.0 down to 5.0", BuildHeadMoveGapStart(Gap(50, 10, 300, 0, -40)), REG_HEAD_MOVE_GAP_START,
         {0xD8, 0xFF, 0, 0}},
        {"gap from 1.0 up to 9.0", BuildHeadMoveGapStart(Gap(90, 10, 300, 0, 80)), REG_HEAD_MOVE_GAP_START,
         {80, 0, 0, 0}},
        {"end with the new values", BuildHeadGapEnd(Gap(85, 10, 300, 12, 7), true), REG_HEAD_GAP_END_PARAM1,
         {1, 0, 85, 0, 10, 0, 0x2C, 0x01}},
        {"end with the stored values", BuildHeadGapEnd(Gap(90, 25, 1000), false), REG_HEAD_GAP_END_START,
         {1, 0, 90, 0, 25, 0, 0xE8, 0x03}},
        {"store reference 1.0 and zero reference 30.0", BuildHeadGapZeroRefSet(Gap(90, 10, 300)),
         REG_HEAD_GAP_ZERO_REF_SET, {0x0A, 0x00, 0x2C, 0x01}},
        {"zero reference of 2.5", BuildHeadGapZeroRefRead(Gap(90, 25, 300)), REG_HEAD_GAP_ZERO_REF_READ,
         {0x19, 0x00, 0x00, 0x00}},
        {"lift up", BuildHeadUpDownStart(1, 1), REG_HEAD_UPDOWN_START, {1, 1, 1, 0}},
        {"lift down", BuildHeadUpDownStart(2, 1), REG_HEAD_UPDOWN_START, {2, 1, 1, 0}},
        {"voltage calibration start", BuildHeadVoltCalib(true), REG_HEAD_VOLT_CALIB,
         {1, 0, 0xE0, 0x2E, 0x70, 0x17, 0, 0}},
        {"voltage calibration end", BuildHeadVoltCalib(false), REG_HEAD_VOLT_CALIB, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"home cover open", BuildHomeCoverOpen(), REG_HOME_COVER_CMD, {8, 1, 0, 0}},
    };
    // clang-format on
    for (const HeadGapBlockCase& c : kCases) {
        // The name tells the cases apart in a failure message, since they all share these two
        // lines.
        EXPECT_EQ(c.block.wAddress, c.wAddress) << c.name;
        EXPECT_EQ(Data(c.block), c.bytes) << c.name;
    }
}

TEST(ParameterBlocks, ABlockCutsEachValueToItsFieldAndLeavesTheRestZero)
{
    // Each value loses its high bits: 0x12345 becomes 0x2345, and -1 a single FF. Byte 3 is never
    // written and stays zero between the fields.
    const RegisterBlock b = RegisterBlock(0x1234, 8).Put16(0, 0x12345).Put8(2, -1).Put32(4, -2);
    EXPECT_EQ(b.wAddress, 0x1234);
    EXPECT_EQ(b.nLength, 8);
    EXPECT_EQ(Data(b), (Bytes{0x45, 0x23, 0xFF, 0x00, 0xFE, 0xFF, 0xFF, 0xFF}));
    // Data stops at nLength, so the rest of the array is checked here.
    for (int i = 8; i < kMaxBlockLength; ++i)
        EXPECT_EQ(b.abyData[i], 0) << i;
}

} // namespace
