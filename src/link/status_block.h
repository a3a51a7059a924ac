#pragma once
// StatusBlock: the 60 bytes of the periodic controller status, by field position.

namespace StatusBlock {

constexpr int ERROR_WORD = 0;         // 6 bytes, alarm bits
constexpr int SUB_TANKS = 6;          // one bit per ink, 1 = low
constexpr int EVENT_BYTE = 7;         // main ink empty, pause, capping, belt cleaning, roller, spiral
constexpr int SENSOR_BYTE = 8;        // cover, home check request, miswinder, wrinkle, dryer, collision, media end
constexpr int PRINT_BYTE = 9;         // print ended, state bits 1 and 2, status flag 8 in bit 7
constexpr int TOTAL_PRINT_TIME = 10;  // u32, tenths of a second
constexpr int INK_BLOCK = 14;         // 9 bytes
constexpr int DIO_STATUS = 23;        // u32
constexpr int PRINT_PHASE = 27;       // u32
constexpr int CONTROLLER_BYTE = 31;   // print paused, pause switch, head up (4), winder manual (5)
constexpr int PRINTED_LENGTH = 32;    // u32, micrometres
constexpr int FEED_COMP = 36;         // four u32: linear, target, corrected target, error
constexpr int FEED_COMP_COUNT = 52;   // byte
constexpr int FEED_COMP_LINEAR2 = 56; // u32
constexpr int BYTES = 60;             // the whole block

} // namespace StatusBlock
