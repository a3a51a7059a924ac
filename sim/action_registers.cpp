/*
 * Ties the register whose write starts an action to the register that shows its end, with the
 * manner of that end and a name. One constant table holds it all: one function gives a view of it,
 * the other searches it by start address.
 */
#include "action_registers.h"

namespace {

using K = SimActionKind;

// Start addresses are unique, but done addresses are not: 0x1004 and 0x5050 both end in 0x1008,
// and 0x5054 and 0x5058 in 0x505C. An action can therefore be looked up by its start only. The
// done address is written out in each row because it cannot be computed: 0x5010 ends in 0x5094,
// not in 0x5014.
const SimActionRegister kActions[] = {
    {0x0002, 0x0003, K::Handshake, "REG_FW_HANDSHAKE_SEND"},
    {0x0040, 0x0044, K::ErrorClear, "REG_ERROR_CLEAR"},
    {0x004C, 0x0048, K::RefillReset, "REG_REFILL_OVERTIME_RESET"},
    {0x0100, 0x010C, K::PrintStop, "REG_PRINT_ABORT"},
    {0x0104, 0x0110, K::Pause, "REG_PRINT_PAUSE"},
    {0x0108, 0x0110, K::Resume, "REG_PRINT_RESUME"},
    {0x1004, 0x1008, K::HeadMotion, "REG_HEAD_UPDOWN_START"},
    {0x100C, 0x1010, K::DoneFlag, "REG_JET_TEST_START"},
    {0x2004, 0x200C, K::HomeCover, "REG_HOME_COVER_CMD"},
    {0x5010, 0x5094, K::DoneFlag, "REG_CARRIAGE_RELEASE_START"},
    {0x5020, 0x5024, K::DoneFlag, "REG_CARRIAGE_MOVE_START"},
    {0x5028, 0x502C, K::DoneFlag, "REG_CARRIAGE_MOVE2_START"},
    {0x5030, 0x5034, K::DoneFlag, "REG_FEED_MOVE_START"},
    {0x5038, 0x503C, K::DoneFlag, "REG_FEED_MOVE2_START"},
    {0x5040, 0x5044, K::DoneFlag, "REG_HEAD_GAP_REF_START"},
    {0x5048, 0x504C, K::DoneFlag, "REG_HEAD_GAP_SET_START"},
    {0x5050, 0x1008, K::HeadMotion, "REG_HEAD_UP_START"},
    {0x5054, 0x505C, K::DoneFlag, "REG_HEAD_GAP_END_PARAM1"},
    {0x5058, 0x505C, K::DoneFlag, "REG_HEAD_GAP_END_START"},
    {0x5060, 0x5064, K::DoneFlag, "REG_HEAD_MOVE_GAP_START"},
    {0x5068, 0x506C, K::DoneFlag, "REG_HEAD_GAP_THICKNESS_START"},
    {0x5300, 0x010C, K::PatternEnd, "REG_CALIB_PATTERN_START"},
    {0x7010, 0x7014, K::DoneFlag, "REG_CLEANING_START"},
    {0x7018, 0x701C, K::DoneFlag, "REG_WIPING_START"},
    {0x7020, 0x7024, K::DoneFlag, "REG_WASHING_START"},
    {0x7028, 0x702C, K::DoneFlag, "REG_ROLLER_START"},
    {0x7030, 0x7034, K::DoneFlag, "REG_SPIRAL_START"},
    {0x7038, 0x703C, K::DoneFlag, "REG_CLEAN_GAP_SET_START"},
    {0x7040, 0x7044, K::DoneFlag, "REG_CLEAN_HOME_RETURN_START"},
    {0x7100, 0x7104, K::DoneFlag, "REG_BELT_HOME_START"},
    {0x7108, 0x710C, K::DoneFlag, "REG_BELT_LENGTH_START"},
    {0x7120, 0x7124, K::DoneFlag, "REG_BELT_CLEAN_POWER_DOWN_START"},
    {0x8000, 0x8004, K::DoneFlag, "REG_HEAD_INFO_REQUEST"},
    {0x9000, 0x9004, K::DoneFlag, "REG_WAVEFORM_WRITE_START"},
    {0x9008, 0x900C, K::DoneFlag, "REG_WAVEFORM_READ_START"},
    {0xD000, 0xD004, K::DoneFlag, "REG_SDRAM_TEST_START"},
    {0xD008, 0xD00C, K::DataTest, "REG_DATA_TEST_START"},
};

} // namespace

// The span refers to the static table, so it stays valid for the whole run and needs no copy.
std::span<const SimActionRegister> SimActionRegisters()
{
    return kActions;
}

// Returns null for a register that starts nothing, which is how a plain write is told from an
// action; the caller must test for it. The first match wins, so a second row with the same start
// would have no effect.
const SimActionRegister* FindSimActionRegister(WORD start)
{
    for (const SimActionRegister& a : kActions)
        if (a.start == start)
            return &a;
    return nullptr;
}
