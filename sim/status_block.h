#pragma once
// The 60-byte status block the controller answers every status request with.

#include "platform/win_types.h"

#include <array>

struct SimStatusBlock {
    ULONGLONG errorWord = 0; // bytes 0-5, alarm bits (bit 0 = bit 0 of byte 0)
    BYTE subTankLow = 0;     // byte 6, one bit per ink, 1 = low
    BYTE eventFlags = 0;     // byte 7: main ink empty, pause, capping, belt cleaning, roller, spiral
    BYTE machineFlags = 0;   // byte 8: cover open, home check request, miswinder, wrinkle, dryer, collision, media end
    BYTE printFlags = kPrintEnded; // byte 9: bit 0 print ended, bit 1, bit 2, bit 7 status flag 8
    DWORD totalPrintTime = 0;      // bytes 10-13, tenths of a second
    std::array<BYTE, 9> inkBlock{5, 5, 5, 5, 5, 5, 5, 5, 0}; // bytes 14-22, 5 = 100 %
    DWORD ioStatus = 0;                                      // bytes 23-26
    DWORD printProgress = 0;                                 // bytes 27-30
    BYTE controlFlags = 0;           // byte 31: print paused, pause switch, head up (bit 4), winder manual (bit 5)
    DWORD printedLength = 0;         // bytes 32-35, micrometres
    std::array<DWORD, 4> feedComp{}; // bytes 36-51: linear, target, corrected target, error
    BYTE feedCompCount = 0;          // byte 52
    DWORD feedCompLinear2 = 0;       // bytes 56-59

    static constexpr BYTE kPrintEnded = 0x01; // byte 9 bit 0
    static constexpr BYTE kHeadUp = 0x10;     // byte 31 bit 4
    static constexpr std::size_t kSize = 60;

    std::array<BYTE, kSize> Serialize() const;
};
