/*
 * Turns settings, arrays and raw byte tables into register blocks that carry a controller address
 * and a fixed length; nothing here sends them. Struct settings go through constant tables pairing
 * a byte offset and width with a member pointer, which BuildFromFields walks. Plain arrays are
 * packed end to end by BuildFromArray, raw tables are cut into 32-byte pieces by TableBlock, and
 * short commands are filled byte by byte. The builders work only from their arguments and constant
 * tables, so they can be called in any order.
 */
#include "link/parameter_blocks.h"

#include <algorithm>

#include <cstring>
#include <span>

namespace {

// nWidth bytes of a setting at nOffset.
template <class Values>
struct BlockField {
    int nOffset;
    int nWidth;
    // A member pointer, so one loop can read settings of different names; it fits only plain int
    // members, which is why flags are ints too.
    int Values::*pSetting;
};

// Callers name Values explicitly: the compiler cannot deduce it through the conversion from a
// table array to std::span. A row's offset plus width has to stay within nLength.
template <class Values>
RegisterBlock BuildFromFields(WORD wAddress, int nLength, const Values& v, std::span<const BlockField<Values>> fields)
{
    RegisterBlock b(wAddress, nLength);
    for (const BlockField<Values>& f : fields)
        b.Put(f.nOffset, f.nWidth, v.*f.pSetting);
    return b;
}

// Entry i of the array in nWidth bytes at i * nWidth.
RegisterBlock BuildFromArray(WORD wAddress, const int* pEntries, int nEntries, int nWidth)
{
    // The length follows from the entries: 16 entries of 2 bytes give 32 bytes, with entry 3 in
    // bytes 6 and 7. The pointer carries no array size, so nEntries must not exceed the real one.
    RegisterBlock b(wAddress, nEntries * nWidth);
    for (int i = 0; i < nEntries; ++i)
        b.Put(i * nWidth, nWidth, pEntries[i]);
    return b;
}

using MO = MachineOptionValues;
// The offsets jump from 14 to 17, so bytes 15 and 16 stay zero, as do bytes 18 to 31 of the block.
const BlockField<MO> kMachineOptionFields[] = {
    {0, 1, &MO::m_nHeadCleaningInterval},
    {1, 1, &MO::m_nCleaningMode},
    {2, 1, &MO::m_nBeltCleaningReleaseTime},
    {3, 1, &MO::m_nHeaterOffTime},
    {4, 1, &MO::m_bBeltCleaningAtPowerDown},
    {5, 1, &MO::m_bWingSensorOn},
    {6, 1, &MO::m_bSafetySensor},
    {7, 1, &MO::m_nWinderMode},
    {8, 1, &MO::m_nWinderDirection},
    {9, 1, &MO::m_nUnwinderDirection},
    {10, 1, &MO::m_bIonizerEnable},
    {11, 1, &MO::m_bBuzzerBeepEnable},
    {12, 1, &MO::m_bAbnormalSensorOn},
    {13, 1, &MO::m_bMediaEndOn},
    {14, 1, &MO::m_bWrinkleSensorOn},
    {17, 1, &MO::m_bEndFeedingOn},
};

using SR = SystemReferenceValues;
// clang-format off
const BlockField<SR> kSystemReferenceFields[] = {
    {0, 2, &SR::m_nPrintOrigin},
    {2, 2, &SR::m_nPurgingTime},
    {4, 2, &SR::m_nHeadTemperatureLimit},
    {6, 2, &SR::m_nHeadGapReference},
    {8, 2, &SR::m_nHeadGap0Reference},
    {10, 2, &SR::m_nHeadGapSet},
    {12, 1, &SR::m_bMaxDrop},
};
// clang-format on

using CP = CalibPrintParamValues;
// clang-format off
const BlockField<CP> kCalibPrintParamFields[] = {
    {0, 1, &CP::m_nCalibCSpeed},
    {1, 1, &CP::m_nCalibFSpeed},
    {2, 2, &CP::m_nCalibLeftMargin},
    {4, 2, &CP::m_nCalibTopMargin},
    {6, 2, &CP::m_nCalibRightMargin},
};
// clang-format on

using JP = JobPrintParamValues;
// clang-format off
const BlockField<JP> kJobPrintParamFields[] = {
    {0, 1, &JP::m_nCalibCSpeed},
    {1, 1, &JP::m_nCalibFSpeed},
    {2, 2, &JP::m_nRtlLeftMargin},
    {4, 2, &JP::m_nRtlTopMargin},
    {6, 2, &JP::m_nRtlRightMargin},
    {9, 1, &JP::nPrintDirection},
    {10, 1, &JP::nPrintMode},
    {12, 2, &JP::m_nColorBandMargin},
};
// clang-format on

using PF = PrintFrequencyValues;
// clang-format off
const BlockField<PF> kPrintFrequency12plFields[] = {
    {0, 2, &PF::m_nPrintFrequency600DPINormal},
    {2, 2, &PF::m_nPrintFrequency600DPIInterleave},
    {4, 2, &PF::m_nPrintFrequency900DPINormal},
    {6, 2, &PF::m_nPrintFrequency900DPIInterleave},
    {8, 2, &PF::m_nFeedingMoveSpeed},
};
// clang-format on
const BlockField<PF> kPrintFrequency18plFields[] = {
    {0, 2, &PF::m_nPrintFrequency18pl600DPINormal},
    {2, 2, &PF::m_nPrintFrequency18pl600DPIInterleave},
    {4, 2, &PF::m_nPrintFrequency18pl900DPINormal},
    {6, 2, &PF::m_nPrintFrequency18pl900DPIInterleave},
    {8, 2, &PF::m_nFeedingMoveSpeed},
};

using MA = MotionAccelValues;
// The four times fill bytes 0 to 7; the other 24 bytes of the 32-byte block stay zero.
const BlockField<MA> kMotionAccelFields[] = {
    {0, 2, &MA::m_nCarrAccelTime},
    {2, 2, &MA::m_nCarrDecelTime},
    {4, 2, &MA::m_nFeedAccelTime},
    {6, 2, &MA::m_nFeedDecelTime},
};

// Table B: the bidirectional groups of eight entries, each with its offset.
struct TableBGroup {
    int nFirstByte;
    int nFirstEntry;
    int nOffset;
};
// Both ClampCalibrationEntry and BuildPrintHeadTableB read these rows, so a changed offset moves
// the allowed range and the sent byte together. Entry 40 is the first of the second group and
// lands in byte 8.
const TableBGroup kTableBGroups[] = {
    {0, 32, 0},
    {8, 40, -10},
    {16, 48, 7},
    {24, 56, -2},
};

// Linear feed compensation: the five values of one mode.
struct CompenField {
    int nOffset;
    int nWidth;
    // Points to a whole eight-entry array of the struct; the mode picks the element later.
    int (LinearFeedCompenValues::*pArray)[8];
};
// clang-format off
const CompenField kCompenFields[] = {
    {4, 4, &LinearFeedCompenValues::m_anCompDiffArea},
    {8, 1, &LinearFeedCompenValues::m_anCompRetryNumber},
    {12, 4, &LinearFeedCompenValues::m_anCompFirstMinusValue},
    {16, 4, &LinearFeedCompenValues::m_anCompMoreMoveMinus},
    {20, 4, &LinearFeedCompenValues::m_anCompLessMoveMinus},
};
// clang-format on

} // namespace

RegisterBlock BuildMachineOptions(const MachineOptionValues& v)
{
    return BuildFromFields<MO>(REG_MACHINE_OPTIONS, 32, v, kMachineOptionFields);
}

// The origin may be negative and goes out as the low 16 bits in two's complement: -12 becomes F4
// FF.
RegisterBlock BuildSystemReference(const SystemReferenceValues& v)
{
    return BuildFromFields<SR>(REG_SYSTEM_REFERENCE, 16, v, kSystemReferenceFields);
}

RegisterBlock BuildCalibPrintParams(const CalibPrintParamValues& v)
{
    return BuildFromFields<CP>(REG_CALIB_PRINT_PARAMS, 32, v, kCalibPrintParamFields);
}

RegisterBlock BuildJobPrintParams(const JobPrintParamValues& v)
{
    return BuildFromFields<JP>(REG_JOB_PRINT_PARAMS, 32, v, kJobPrintParamFields);
}

// Both sets share one address and layout, so a block holds four of the eight frequencies and does
// not itself say which set it is. The feeding speed sits at byte 8 in either case.
RegisterBlock BuildPrintFrequency(const PrintFrequencyValues& v, bool b18plSet)
{
    return b18plSet ? BuildFromFields<PF>(REG_PRINT_FREQUENCY, 16, v, kPrintFrequency18plFields)
                    : BuildFromFields<PF>(REG_PRINT_FREQUENCY, 16, v, kPrintFrequency12plFields);
}

RegisterBlock BuildMotionAccel(const MotionAccelValues& v)
{
    return BuildFromFields<MA>(REG_MOTION_ACCEL, 32, v, kMotionAccelFields);
}

RegisterBlock BuildHeadEnable(const int (&abHeadControl)[kHeadArrayEntries])
{
    return BuildFromArray(REG_HEAD_ENABLE, abHeadControl, kHeadArrayEntries, 1);
}

RegisterBlock BuildHeaterEnable(const int (&abHeaterControlEnable)[kHeadArrayEntries])
{
    return BuildFromArray(REG_HEATER_ENABLE, abHeaterControlEnable, kHeadArrayEntries, 1);
}

// The temperatures take two bytes per entry, giving 32 bytes where the one-byte head arrays give
// 16.
RegisterBlock BuildHeaterTemperature(const int (&anHeaterControlTemperature)[kHeadArrayEntries])
{
    return BuildFromArray(REG_HEATER_TEMPERATURE, anHeaterControlTemperature, kHeadArrayEntries, 2);
}

RegisterBlock BuildHeadVoltAdjust(const int (&anHeadVoltAdjust)[kHeadArrayEntries])
{
    return BuildFromArray(REG_HEAD_VOLT_ADJUST, anHeadVoltAdjust, kHeadArrayEntries, 1);
}

RegisterBlock BuildHeadUnitVoltage(const int (&anHeadUnitVolt)[kHeadUnitVoltEntries])
{
    // Only the first 32 entries are sent.
    return BuildFromArray(REG_HEAD_UNIT_VOLTAGE, anHeadUnitVolt, 32, 1);
}

// Entries 32 to 63 are ignored here; they belong to table B. When off, the block keeps the same
// address and length, so it overwrites the table with zeros.
RegisterBlock BuildPrintHeadTableA(const int (&anCalibration)[kCalibrationEntries], bool bOn)
{
    RegisterBlock b(REG_PRINT_HEAD_TABLE_A, 32);
    if (bOn)
        b = BuildFromArray(REG_PRINT_HEAD_TABLE_A, anCalibration, 32, 1);
    return b;
}

// Limits the value so that adding the group's offset still gives a signed byte. For entry 40 the
// offset is -10, so the range is -118 to 137, and 137 goes out as 127. For entry 48 the offset is
// 7 and the range is -135 to 120.
int ClampCalibrationEntry(int nEntry, int nValue)
{
    // Entries 0 to 31 match no group and keep offset 0, which gives the plain range -128 to 127.
    int nOffset = 0;
    for (const TableBGroup& g : kTableBGroups)
        if (nEntry >= g.nFirstEntry && nEntry < g.nFirstEntry + 8)
            nOffset = g.nOffset;
    return std::clamp(nValue, -128 - nOffset, 127 - nOffset);
}

// The offset is added after the on/off choice, so a switched-off table still sends it: byte 8 is
// then -10, or F6. With entry 40 at 5 it is -5, or FB. Nothing is clamped here, so a value beyond
// the ClampCalibrationEntry range wraps in its byte.
RegisterBlock BuildPrintHeadTableB(const int (&anCalibration)[kCalibrationEntries], bool bOn)
{
    RegisterBlock b(REG_PRINT_HEAD_TABLE_B, 32);
    for (const TableBGroup& g : kTableBGroups)
        for (int i = 0; i < 8; ++i)
            b.Put8(g.nFirstByte + i, (bOn ? anCalibration[g.nFirstEntry + i] : 0) + g.nOffset);
    return b;
}

// Eight feed values of 16 bits fill the 16 bytes exactly, so a larger kFeedValueEntries needs a
// longer block in the switched-off case too.
RegisterBlock BuildPrintHeadTableC(const int (&anFeedValue)[kFeedValueEntries], bool bOn)
{
    RegisterBlock b(REG_PRINT_HEAD_TABLE_C, 16);
    if (bOn)
        b = BuildFromArray(REG_PRINT_HEAD_TABLE_C, anFeedValue, kFeedValueEntries, 2);
    return b;
}

void ReadCalibrationEntries(const BYTE (&abyCalibrationTable)[kCalibrationTableBytes],
                            int (&anCalibration)[kCalibrationEntries])
{
    // Four bytes per entry use up the 256-byte table exactly. The cast restores the sign, so FF FF
    // FF FF reads as -1.
    for (int i = 0; i < kCalibrationEntries; ++i)
        anCalibration[i] = static_cast<int>(LoadLE32(abyCalibrationTable + 4 * i));
}

RegisterBlock BuildLinearFeedCompen(const LinearFeedCompenValues& v, int nMode, bool bSwitch)
{
    RegisterBlock b(REG_LINEAR_FEED_COMPEN, 32);
    // Written before the mode check, so a block for an invalid mode can still carry 1 here with
    // all its values zero.
    b.Put8(0, bSwitch && v.m_bFeedCompensationNotApply == 0 ? 1 : 0);
    // Keeps nMode inside the eight-element arrays; 6 and 7 pass as well, though the named modes
    // end at 5.
    if (nMode < 0 || nMode >= 8)
        return b;
    // The parentheses in the loop body are needed because [] binds tighter than .*; the array has
    // to be selected before the mode indexes it.
    for (const CompenField& f : kCompenFields)
        b.Put(f.nOffset, f.nWidth, (v.*f.pArray)[nMode]);
    return b;
}

namespace {

// Block k of a table sent 32 bytes at a time to consecutive 4-address steps; a k outside the
// table sends zeros.
RegisterBlock TableBlock(WORD wBase, const BYTE* pTable, int nBlocks, int k)
{
    // Block 3 goes to wBase + 12 and carries table bytes 96 to 127. The address is computed even
    // for a k outside the table, so such a block still targets wBase + 4k.
    RegisterBlock b(static_cast<WORD>(wBase + 4 * k), 32);
    // nBlocks times 32 must not exceed the table's size, since the pointer no longer carries it
    // and the copy would read past the end.
    if (k >= 0 && k < nBlocks)
        std::memcpy(b.abyData, pTable + 32 * k, 32);
    return b;
}

} // namespace

// The 512-byte table makes 16 blocks of 32 bytes.
RegisterBlock BuildFeedCompenTableBlock(const BYTE (&abyFeedCompTable)[kFeedCompTableBytes], int k)
{
    return TableBlock(REG_FEED_COMPEN_TABLE, abyFeedCompTable, kFeedCompenBlockCount, k);
}

// The 224-byte table makes 7 blocks of 32 bytes; replies to REG_WAVEFORM_DATA_IN are put back
// together with the same 32-byte step.
RegisterBlock BuildWaveformBlock(const BYTE (&abyTable)[kWaveformTableBytes], int k)
{
    return TableBlock(REG_WAVEFORM_DATA_OUT, abyTable, kWaveformBlockCount, k);
}

namespace {

using HG = HeadGapValues;
// The first three rows of the thickness table have this same layout; the end command carries these
// values two bytes later to make room for its command bytes.
const BlockField<HG> kHeadGapSetFields[] = {
    {0, 2, &HG::m_nGapSet},
    {2, 2, &HG::m_nGapRef},
    {4, 2, &HG::m_nGap0Ref},
};
// clang-format off
const BlockField<HG> kHeadGapThicknessFields[] = {
    {0, 2, &HG::m_nGapSet},
    {2, 2, &HG::m_nGapRef},
    {4, 2, &HG::m_nGap0Ref},
    {6, 2, &HG::m_nThickness},
    {8, 2, &HG::m_nGapDelta},
};
// clang-format on
const BlockField<HG> kHeadMoveGapFields[] = {
    {0, 2, &HG::m_nGapDelta},
};
// Bytes 0 and 1 are the command (1, 0).
const BlockField<HG> kHeadGapEndFields[] = {
    {2, 2, &HG::m_nGapSet},
    {4, 2, &HG::m_nGapRef},
    {6, 2, &HG::m_nGap0Ref},
};
// There is no gap set here, so the reference moves to byte 0 and the zero reference to byte 2.
const BlockField<HG> kHeadGapZeroRefSetFields[] = {
    {0, 2, &HG::m_nGapRef},
    {2, 2, &HG::m_nGap0Ref},
};
// Only the reference is sent; bytes 2 and 3 of the block stay zero.
const BlockField<HG> kHeadGapZeroRefReadFields[] = {
    {0, 2, &HG::m_nGapRef},
};

constexpr int kVh2Millivolts = 12000;
constexpr int kVh1Millivolts = 6000;
constexpr int kHomeCoverOpenCommand = 8;

} // namespace

// The four bytes are 1, nRefMode, 0, 0.
RegisterBlock BuildHeadGapRefStart(int nRefMode)
{
    return RegisterBlock(REG_HEAD_GAP_REF_START, 4).Put8(0, 1).Put8(1, nRefMode);
}

RegisterBlock BuildHeadGapSetStart(const HeadGapValues& v)
{
    return BuildFromFields<HG>(REG_HEAD_GAP_SET_START, 8, v, kHeadGapSetFields);
}

RegisterBlock BuildHeadGapThicknessStart(const HeadGapValues& v)
{
    return BuildFromFields<HG>(REG_HEAD_GAP_THICKNESS_START, 16, v, kHeadGapThicknessFields);
}

// Carries only the difference, which may be negative: -3 gives the bytes FD FF 00 00.
RegisterBlock BuildHeadMoveGapStart(const HeadGapValues& v)
{
    return BuildFromFields<HG>(REG_HEAD_MOVE_GAP_START, 4, v, kHeadMoveGapFields);
}

// Both cases carry the same bytes; only the address tells the controller which end is meant. The
// table leaves bytes 0 and 1 free, Put8 then sets byte 0, and byte 1 keeps its zero.
RegisterBlock BuildHeadGapEnd(const HeadGapValues& v, bool bNewValues)
{
    return BuildFromFields<HG>(bNewValues ? REG_HEAD_GAP_END_PARAM1 : REG_HEAD_GAP_END_START, 8, v, kHeadGapEndFields)
        .Put8(0, 1);
}

RegisterBlock BuildHeadGapZeroRefSet(const HeadGapValues& v)
{
    return BuildFromFields<HG>(REG_HEAD_GAP_ZERO_REF_SET, 4, v, kHeadGapZeroRefSetFields);
}

RegisterBlock BuildHeadGapZeroRefRead(const HeadGapValues& v)
{
    return BuildFromFields<HG>(REG_HEAD_GAP_ZERO_REF_READ, 4, v, kHeadGapZeroRefReadFields);
}

// Byte 2 is fixed at 1 for up and down alike, and byte 3 stays zero.
RegisterBlock BuildHeadUpDownStart(int nCommand, int nLiftOption)
{
    return RegisterBlock(REG_HEAD_UPDOWN_START, 4).Put8(0, nCommand).Put8(1, nLiftOption).Put8(2, 1);
}

// Releasing sends all eight bytes as zero to the same address. When starting, 12000 is 2EE0 hex
// and fills bytes 2 and 3 as E0 2E, while 6000 is 1770 hex and fills bytes 4 and 5 as 70 17.
RegisterBlock BuildHeadVoltCalib(bool bStart)
{
    RegisterBlock b(REG_HEAD_VOLT_CALIB, 8);
    if (bStart)
        b.Put8(0, 1).Put16(2, kVh2Millivolts).Put16(4, kVh1Millivolts);
    return b;
}

// The four bytes are 8, 1, 0, 0.
RegisterBlock BuildHomeCoverOpen()
{
    return RegisterBlock(REG_HOME_COVER_CMD, 4).Put8(0, kHomeCoverOpenCommand).Put8(1, 1);
}
