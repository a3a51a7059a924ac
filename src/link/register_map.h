#pragma once
// The controller's registers: every address the console writes, reads or takes replies from.
// Writing a start register X starts an action; a read of X + 4 reports it done in byte 0.

#include "platform/win_types.h"

#include <span>

// System, alarms and print control
constexpr WORD REG_FIRMWARE_VERSION = 0x0001;
constexpr WORD REG_FW_HANDSHAKE_SEND = 0x0002;
constexpr WORD REG_FW_HANDSHAKE_REPLY = 0x0003;
constexpr WORD REG_FW_UPDATE_MODE = 0x0005;
constexpr WORD REG_FIRMWARE_RUN = 0x0006;
constexpr WORD REG_ERROR_CLEAR = 0x0040;
constexpr WORD REG_ERROR_WORD = 0x0044;
constexpr WORD REG_REFILL_STATUS = 0x0048;
constexpr WORD REG_REFILL_OVERTIME_RESET = 0x004C;
constexpr WORD REG_MAIN_INK_TANK_STATUS = 0x0050;
constexpr WORD REG_STATUS_FLAGS = 0x0054;
constexpr WORD REG_EVENT_FLAGS = 0x0058;
constexpr WORD REG_INK_BLOCK = 0x0060;
constexpr WORD REG_PRINT_ABORT = 0x0100;
constexpr WORD REG_PRINT_PAUSE = 0x0104;
constexpr WORD REG_PRINT_RESUME = 0x0108;
constexpr WORD REG_PRINT_STATE = 0x010C;
constexpr WORD REG_PRINT_PAUSE_STATE = 0x0110;
constexpr WORD REG_DATA_PATH_INIT = 0x0114;
constexpr WORD REG_AUX_STATUS = 0x0180;

// Motion, heads and outputs
constexpr WORD REG_MANUAL_MOTION = 0x1000;
constexpr WORD REG_HEAD_UPDOWN_START = 0x1004;
constexpr WORD REG_HEAD_UPDOWN_STATE = 0x1008;
constexpr WORD REG_JET_TEST_START = 0x100C;
constexpr WORD REG_JET_TEST_STATE = 0x1010;
constexpr WORD REG_WINDER_MOTOR = 0x1014;
constexpr WORD REG_MACHINE_OPTIONS = 0x1104;
constexpr WORD REG_HW_FPGA_VERSION = 0x1110;
constexpr WORD REG_MEDIA_REMAIN_DISTANCE = 0x1114;
constexpr WORD REG_JOB_DATA_TYPE = 0x111C;
constexpr WORD REG_HEAD_TEMP_VOLT = 0x1300;
constexpr WORD REG_DIGITAL_OUTPUTS = 0x2000;
constexpr WORD REG_HOME_COVER_CMD = 0x2004;
constexpr WORD REG_DIGITAL_INPUTS = 0x2008;
constexpr WORD REG_HOME_COVER_STATE = 0x200C;
constexpr WORD REG_SHUTTER = 0x2010;
constexpr WORD REG_TOWER_LAMP = 0x2100;
constexpr WORD REG_BUZZER = 0x2104;

// Mechanics, machine settings and print set-up
constexpr WORD REG_CALIB_PRINT_PARAMS = 0x5000;
constexpr WORD REG_CARRIAGE_RELEASE_START = 0x5010;
constexpr WORD REG_CARRIAGE_RELEASE_VALUE = 0x5014;
constexpr WORD REG_CARRIAGE_HOME_CHECK = 0x5018;
constexpr WORD REG_HOME_CHECK_STATE = 0x501C;
constexpr WORD REG_CARRIAGE_MOVE_START = 0x5020;
constexpr WORD REG_CARRIAGE_MOVE_DONE = 0x5024;
constexpr WORD REG_CARRIAGE_MOVE2_START = 0x5028;
constexpr WORD REG_CARRIAGE_MOVE2_DONE = 0x502C;
constexpr WORD REG_FEED_MOVE_START = 0x5030;
constexpr WORD REG_FEED_MOVE_DONE = 0x5034;
constexpr WORD REG_FEED_MOVE2_START = 0x5038;
constexpr WORD REG_FEED_MOVE2_DONE = 0x503C;
constexpr WORD REG_HEAD_GAP_REF_START = 0x5040;
constexpr WORD REG_HEAD_GAP_REF_DONE = 0x5044;
constexpr WORD REG_HEAD_GAP_SET_START = 0x5048;
constexpr WORD REG_HEAD_GAP_SET_DONE = 0x504C;
constexpr WORD REG_HEAD_UP_START = 0x5050;
constexpr WORD REG_HEAD_GAP_END_PARAM1 = 0x5054;
constexpr WORD REG_HEAD_GAP_END_START = 0x5058;
constexpr WORD REG_HEAD_GAP_END_DONE = 0x505C;
constexpr WORD REG_HEAD_MOVE_GAP_START = 0x5060;
constexpr WORD REG_HEAD_MOVE_GAP_DONE = 0x5064;
constexpr WORD REG_HEAD_GAP_THICKNESS_START = 0x5068;
constexpr WORD REG_HEAD_GAP_THICKNESS_DONE = 0x506C;
constexpr WORD REG_MEDIA_THICKNESS = 0x5090;
constexpr WORD REG_CARRIAGE_RELEASE_STATE = 0x5094;
constexpr WORD REG_HEAD_GAP_ZERO_REF_VALUE = 0x5098;
constexpr WORD REG_HEAD_GAP_ZERO_REF_SET = 0x509C;
constexpr WORD REG_HEAD_GAP_ZERO_REF_READ = 0x50A0;
constexpr WORD REG_HEAD_GAP_ZERO_REF_RESULT = 0x50A4;
constexpr WORD REG_SYSTEM_REFERENCE = 0x5100;
constexpr WORD REG_HEAD_VOLT_CALIB = 0x5120;
constexpr WORD REG_TOTAL_PRINT_TIME = 0x5124;
constexpr WORD REG_TOTAL_PRINT_TIME_CLEAR = 0x5128;
constexpr WORD REG_FEED_OFF_REQUEST = 0x5130;
constexpr WORD REG_COLOR_WEEPING = 0x5134;
constexpr WORD REG_COLOR_VIBRATION = 0x5138;
constexpr WORD REG_HEATER_ENABLE = 0x513C;
constexpr WORD REG_HEATER_TEMPERATURE = 0x5140;
constexpr WORD REG_PRINT_HEAD_TABLE_A = 0x5200;
constexpr WORD REG_PRINT_HEAD_TABLE_B = 0x5204;
constexpr WORD REG_PRINT_HEAD_TABLE_C = 0x5208;
constexpr WORD REG_LINEAR_FEED_COMPEN = 0x5214;
constexpr WORD REG_CALIB_PATTERN_START = 0x5300;
constexpr WORD REG_MEDIA_LENGTH_QUERY = 0x5304;
constexpr WORD REG_MEDIA_LENGTH_REMAIN = 0x5308;
// Three status blocks, 0x66C1 to 0x66C3, asked for in turn.
constexpr WORD REG_STATUS_BLOCK = 0x66C1;

// Print parameters and maintenance actions
constexpr WORD REG_JOB_PRINT_PARAMS = 0x7000;
constexpr WORD REG_IMAGE_SHIFT = 0x7008;
constexpr WORD REG_CLEANING_START = 0x7010;
constexpr WORD REG_CLEANING_DONE = 0x7014;
constexpr WORD REG_WIPING_START = 0x7018;
constexpr WORD REG_WIPING_DONE = 0x701C;
constexpr WORD REG_WASHING_START = 0x7020;
constexpr WORD REG_WASHING_DONE = 0x7024;
constexpr WORD REG_ROLLER_START = 0x7028;
constexpr WORD REG_ROLLER_DONE = 0x702C;
constexpr WORD REG_SPIRAL_START = 0x7030;
constexpr WORD REG_SPIRAL_DONE = 0x7034;
constexpr WORD REG_CLEAN_GAP_SET_START = 0x7038;
constexpr WORD REG_CLEAN_GAP_SET_DONE = 0x703C;
constexpr WORD REG_CLEAN_HOME_RETURN_START = 0x7040;
constexpr WORD REG_CLEAN_HOME_RETURN_DONE = 0x7044;
constexpr WORD REG_BELT_HOME_START = 0x7100;
constexpr WORD REG_BELT_HOME_DONE = 0x7104;
constexpr WORD REG_BELT_LENGTH_START = 0x7108;
constexpr WORD REG_BELT_LENGTH_DONE = 0x710C;
constexpr WORD REG_BELT_LENGTH = 0x7110;
constexpr WORD REG_BELT_LENGTH_RESULT = 0x7114;
constexpr WORD REG_BELT_CLEAN_POWER_DOWN_START = 0x7120;
constexpr WORD REG_BELT_CLEAN_POWER_DOWN_DONE = 0x7124;
constexpr WORD REG_BELT_HOME_STOP = 0x7128;

// Heads, pumps and waveforms
constexpr WORD REG_HEAD_INFO_REQUEST = 0x8000;
constexpr WORD REG_HEAD_INFO_READY = 0x8004;
constexpr WORD REG_HEAD_INFO_RECORD = 0x8008; // + 4k, head k
constexpr WORD REG_HEAD_ENABLE = 0x8100;
constexpr WORD REG_PRINT_FREQUENCY = 0x8104;
constexpr WORD REG_INK_PUMP = 0x8108;
constexpr WORD REG_CLEANER = 0x810C;
constexpr WORD REG_IO_STATUS = 0x8110;
constexpr WORD REG_START_WEEPING = 0x8114;
constexpr WORD REG_MOTION_ACCEL = 0x8118;
constexpr WORD REG_WAVEFORM_WRITE_START = 0x9000;
constexpr WORD REG_WAVEFORM_WRITE_READY = 0x9004;
constexpr WORD REG_WAVEFORM_READ_START = 0x9008;
constexpr WORD REG_WAVEFORM_READ_READY = 0x900C;
constexpr WORD REG_WAVEFORM_DATA_OUT = 0x9010; // + 4k, block k of the waveform table
constexpr WORD REG_WAVEFORM_DATA_IN = 0x9030;  // + 4k
constexpr WORD REG_HEAD_VOLT_ADJUST = 0x9200;
constexpr WORD REG_HEAD_VOLT_APPLY_RESULT = 0x9204;
constexpr WORD REG_HEAD_UNIT_VOLTAGE = 0x9210;

// Feed compensation table and self tests
constexpr WORD REG_FEED_COMPEN_TABLE = 0xC000; // + 4k, block k of the table
constexpr WORD REG_SDRAM_TEST_START = 0xD000;
constexpr WORD REG_SDRAM_TEST_RESULT = 0xD004;
constexpr WORD REG_DATA_TEST_START = 0xD008;
constexpr WORD REG_DATA_TEST_RESULT = 0xD00C;

constexpr int kStatusBlockCount = 3;
constexpr int kStatusRequestLength = 38;
constexpr int kHeadInfoRecordCount = 9; // the console asks for the first eight
constexpr int kWaveformBlockCount = 7;
constexpr int kFeedCompenBlockCount = 16;

enum class RegDir {
    Write,     // write request carrying the given length
    Read,      // read request asking for the given length
    Status,    // status request
    ReplyOnly, // decoded when a reply carries it; never requested
};

struct RegisterInfo {
    WORD wAddress; // first address of the register (or of its series)
    const char* pszName;
    RegDir dir;
    BYTE nLength; // data bytes; 0 for reply-only registers
    BYTE nCount;  // addresses in the series; 1 for a single register
    BYTE nStride; // address step within a series
};

std::span<const RegisterInfo> RegisterMap();

// The register that an address belongs to, series included; null when none.
const RegisterInfo* FindRegister(WORD wAddress);
