#pragma once
// Register frames of the command link: A5 60 cmd aL aH n data sum, where the bytes from
// the 60 through the last data byte and the checksum add up to 0 modulo 256.

#include "platform/win_types.h"

#include <cstddef>
#include <vector>

namespace sim {

constexpr BYTE kFrameStart = 0xA5;
constexpr BYTE kFrameMark = 0x60;
constexpr BYTE kCmdRead = 0x12;
constexpr BYTE kCmdWrite = 0x34;
constexpr BYTE kCmdStatus = 0x9A;
// The console counts a reply's bytes from the 0x60 on in one byte.
constexpr std::size_t kMaxReplyData = 250;

// Two's complement of the sum of the bytes.
BYTE FrameChecksum(const BYTE* p, std::size_t n);

std::vector<BYTE> BuildFrame(BYTE command, WORD address, const BYTE* data, std::size_t n);

// The unsolicited step-done event A5 60 34 FF FF 00 sum.
std::vector<BYTE> BuildStepDoneEvent();

} // namespace sim
