/*
 * Answers which register an address belongs to from one constant table. The REG and REG_SERIES
 * macros turn the header's address constants into rows, each with a direction, a data length and
 * the spread of its addresses. RegisterMap hands out the whole table and FindRegister scans the
 * same rows for a single address. Nothing here changes at run time, so the two can be called in
 * any order and need no set-up. A register without a row is not found, even if its constant
 * exists.
 */
#include "link/register_map.h"

namespace {

using enum RegDir;

// clang-format off
// Keeps each row's name and address from drifting apart.
#define REG(name, dir, len) {name, #name, dir, len, 1, 0}
// One row covers count addresses that lie stride apart, all with the same length:
// REG_HEAD_INFO_RECORD with count 9 and stride 4 spans 0x8008 to 0x8028. REG sets a count of 1 and
// leaves the stride at 0. Length, count and stride go into BYTE fields by brace initialisation, so
// a constant above 255 fails to compile instead of being cut.
#define REG_SERIES(name, dir, len, count, stride) {name, #name, dir, len, count, stride}
// clang-format on

const RegisterInfo kRegisterMap[] = {
    REG(REG_FIRMWARE_VERSION, Read, 24),
    REG(REG_FW_HANDSHAKE_SEND, Write, 4),
    REG(REG_FW_HANDSHAKE_REPLY, Read, 4),
    REG(REG_FW_UPDATE_MODE, Write, 4),
    REG(REG_FIRMWARE_RUN, Write, 4),
    REG(REG_ERROR_CLEAR, Write, 8),
    REG(REG_ERROR_WORD, Read, 8),
    REG(REG_REFILL_STATUS, Read, 4),
    REG(REG_REFILL_OVERTIME_RESET, Write, 4),
    REG(REG_MAIN_INK_TANK_STATUS, Read, 4),
    REG(REG_STATUS_FLAGS, ReplyOnly, 0),
    REG(REG_EVENT_FLAGS, ReplyOnly, 0),
    REG(REG_INK_BLOCK, ReplyOnly, 0),
    REG(REG_PRINT_ABORT, Write, 4),
    REG(REG_PRINT_PAUSE, Write, 4),
    REG(REG_PRINT_RESUME, Write, 4),
    REG(REG_PRINT_STATE, Read, 8),
    REG(REG_PRINT_PAUSE_STATE, Read, 4),
    REG(REG_DATA_PATH_INIT, Write, 4),
    REG(REG_AUX_STATUS, ReplyOnly, 0),

    REG(REG_MANUAL_MOTION, Write, 4),
    REG(REG_HEAD_UPDOWN_START, Write, 4),
    REG(REG_HEAD_UPDOWN_STATE, Read, 4),
    REG(REG_JET_TEST_START, Write, 4),
    REG(REG_JET_TEST_STATE, Read, 8),
    REG(REG_WINDER_MOTOR, Write, 4),
    REG(REG_MACHINE_OPTIONS, Write, 32),
    REG(REG_HW_FPGA_VERSION, Read, 4),
    REG(REG_MEDIA_REMAIN_DISTANCE, Write, 4),
    REG(REG_JOB_DATA_TYPE, Write, 4),
    REG(REG_HEAD_TEMP_VOLT, Read, 20),
    REG(REG_DIGITAL_OUTPUTS, Write, 4),
    REG(REG_HOME_COVER_CMD, Write, 4),
    REG(REG_DIGITAL_INPUTS, Read, 4),
    REG(REG_HOME_COVER_STATE, Read, 8),
    REG(REG_SHUTTER, Write, 4),
    REG(REG_TOWER_LAMP, Write, 4),
    REG(REG_BUZZER, Write, 4),

    REG(REG_CALIB_PRINT_PARAMS, Write, 32),
    REG(REG_CARRIAGE_RELEASE_START, Write, 4),
    REG(REG_CARRIAGE_RELEASE_VALUE, Read, 4),
    REG(REG_CARRIAGE_HOME_CHECK, Write, 4),
    REG(REG_HOME_CHECK_STATE, Read, 4),
    REG(REG_CARRIAGE_MOVE_START, Write, 8),
    REG(REG_CARRIAGE_MOVE_DONE, Read, 4),
    REG(REG_CARRIAGE_MOVE2_START, Write, 4),
    REG(REG_CARRIAGE_MOVE2_DONE, Read, 4),
    REG(REG_FEED_MOVE_START, Write, 4),
    REG(REG_FEED_MOVE_DONE, Read, 4),
    REG(REG_FEED_MOVE2_START, Write, 4),
    REG(REG_FEED_MOVE2_DONE, Read, 4),
    REG(REG_HEAD_GAP_REF_START, Write, 4),
    REG(REG_HEAD_GAP_REF_DONE, Read, 4),
    REG(REG_HEAD_GAP_SET_START, Write, 8),
    REG(REG_HEAD_GAP_SET_DONE, Read, 4),
    REG(REG_HEAD_UP_START, Write, 4),
    REG(REG_HEAD_GAP_END_PARAM1, Write, 8),
    REG(REG_HEAD_GAP_END_START, Write, 8),
    REG(REG_HEAD_GAP_END_DONE, Read, 4),
    REG(REG_HEAD_MOVE_GAP_START, Write, 4),
    REG(REG_HEAD_MOVE_GAP_DONE, Read, 4),
    REG(REG_HEAD_GAP_THICKNESS_START, Write, 16),
    REG(REG_HEAD_GAP_THICKNESS_DONE, Read, 4),
    REG(REG_MEDIA_THICKNESS, Read, 4),
    REG(REG_CARRIAGE_RELEASE_STATE, Read, 4),
    REG(REG_HEAD_GAP_ZERO_REF_VALUE, ReplyOnly, 0),
    REG(REG_HEAD_GAP_ZERO_REF_SET, Write, 4),
    REG(REG_HEAD_GAP_ZERO_REF_READ, Write, 4),
    REG(REG_HEAD_GAP_ZERO_REF_RESULT, Read, 4),
    REG(REG_SYSTEM_REFERENCE, Write, 16),
    REG(REG_HEAD_VOLT_CALIB, Write, 8),
    REG(REG_TOTAL_PRINT_TIME, Read, 4),
    REG(REG_TOTAL_PRINT_TIME_CLEAR, Write, 4),
    REG(REG_FEED_OFF_REQUEST, Write, 4),
    REG(REG_COLOR_WEEPING, Write, 8),
    REG(REG_COLOR_VIBRATION, Write, 4),
    REG(REG_HEATER_ENABLE, Write, 16),
    REG(REG_HEATER_TEMPERATURE, Write, 32),
    REG(REG_PRINT_HEAD_TABLE_A, Write, 32),
    REG(REG_PRINT_HEAD_TABLE_B, Write, 32),
    REG(REG_PRINT_HEAD_TABLE_C, Write, 16),
    REG(REG_LINEAR_FEED_COMPEN, Write, 32),
    REG(REG_CALIB_PATTERN_START, Write, 4),
    REG(REG_MEDIA_LENGTH_QUERY, Write, 4),
    REG(REG_MEDIA_LENGTH_REMAIN, Read, 4),
    REG_SERIES(REG_STATUS_BLOCK, Status, kStatusRequestLength, kStatusBlockCount, 1),

    REG(REG_JOB_PRINT_PARAMS, Write, 32),
    REG(REG_IMAGE_SHIFT, Write, 8),
    REG(REG_CLEANING_START, Write, 4),
    REG(REG_CLEANING_DONE, Read, 4),
    REG(REG_WIPING_START, Write, 4),
    REG(REG_WIPING_DONE, Read, 4),
    REG(REG_WASHING_START, Write, 4),
    REG(REG_WASHING_DONE, Read, 4),
    REG(REG_ROLLER_START, Write, 4),
    REG(REG_ROLLER_DONE, Read, 4),
    REG(REG_SPIRAL_START, Write, 4),
    REG(REG_SPIRAL_DONE, Read, 4),
    REG(REG_CLEAN_GAP_SET_START, Write, 4),
    REG(REG_CLEAN_GAP_SET_DONE, Read, 4),
    REG(REG_CLEAN_HOME_RETURN_START, Write, 4),
    REG(REG_CLEAN_HOME_RETURN_DONE, Read, 4),
    REG(REG_BELT_HOME_START, Write, 4),
    REG(REG_BELT_HOME_DONE, Read, 4),
    REG(REG_BELT_LENGTH_START, Write, 4),
    REG(REG_BELT_LENGTH_DONE, Read, 4),
    REG(REG_BELT_LENGTH, Write, 4),
    REG(REG_BELT_LENGTH_RESULT, Read, 4),
    REG(REG_BELT_CLEAN_POWER_DOWN_START, Write, 4),
    REG(REG_BELT_CLEAN_POWER_DOWN_DONE, Read, 4),
    REG(REG_BELT_HOME_STOP, Write, 4),

    REG(REG_HEAD_INFO_REQUEST, Write, 4),
    REG(REG_HEAD_INFO_READY, Read, 4),
    REG_SERIES(REG_HEAD_INFO_RECORD, Read, 32, kHeadInfoRecordCount, 4),
    REG(REG_HEAD_ENABLE, Write, 16),
    REG(REG_PRINT_FREQUENCY, Write, 16),
    REG(REG_INK_PUMP, Write, 4),
    REG(REG_CLEANER, Write, 4),
    REG(REG_IO_STATUS, Read, 32),
    REG(REG_START_WEEPING, Write, 4),
    REG(REG_MOTION_ACCEL, Write, 32),
    REG(REG_WAVEFORM_WRITE_START, Write, 4),
    REG(REG_WAVEFORM_WRITE_READY, Read, 4),
    REG(REG_WAVEFORM_READ_START, Write, 4),
    REG(REG_WAVEFORM_READ_READY, Read, 4),
    REG_SERIES(REG_WAVEFORM_DATA_OUT, Write, 32, kWaveformBlockCount, 4),
    REG_SERIES(REG_WAVEFORM_DATA_IN, Read, 32, kWaveformBlockCount, 4),
    REG(REG_HEAD_VOLT_ADJUST, Write, 16),
    REG(REG_HEAD_VOLT_APPLY_RESULT, Read, 4),
    REG(REG_HEAD_UNIT_VOLTAGE, Write, 32),

    REG_SERIES(REG_FEED_COMPEN_TABLE, Write, 32, kFeedCompenBlockCount, 4),
    REG(REG_SDRAM_TEST_START, Write, 4),
    REG(REG_SDRAM_TEST_RESULT, Read, 4),
    REG(REG_DATA_TEST_START, Write, 4),
    REG(REG_DATA_TEST_RESULT, Read, 4),
};

#undef REG
#undef REG_SERIES

} // namespace

// The span views the static table without copying it, so it stays valid for the whole run; a
// series appears in it as one row, not one per address.
std::span<const RegisterInfo> RegisterMap()
{
    return kRegisterMap;
}

// Tests the rows in table order and returns the first that fits, so two rows must not cover the
// same address or the later one is hidden. For a series the result is the shared row, whose
// wAddress is the first address and not the one asked for.
const RegisterInfo* FindRegister(WORD wAddress)
{
    for (const RegisterInfo& r : kRegisterMap) {
        // Rows above the address have to be skipped before the division: for address 0 the row at
        // 0x0001 would give a delta of -1, and -1 % 1 == 0 with -1 < 1 would pass as a match.
        if (wAddress < r.wAddress)
            continue;
        // Single registers carry stride 0, which would divide by zero below; with a step of 1 and
        // a count of 1 they match at delta 0 alone.
        const int nStep = r.nStride ? r.nStride : 1;
        const int nDelta = wAddress - r.wAddress;
        // The remainder rejects addresses between two entries and the quotient those past the end.
        // For the row at 0x8008, 0x8010 gives 8 / 4 = 2 and matches, 0x800A leaves remainder 2,
        // and 0x802C gives 36 / 4 = 9, which is not below 9.
        if (nDelta % nStep == 0 && nDelta / nStep < r.nCount)
            return &r;
    }
    return nullptr;
}
