#pragma once
// Register frames on the command link: A5 60 cmd aL aH n data... sum. The checksum makes
// the bytes from the 0x60 through the checksum add up to 0 modulo 256.

#include "platform/win_types.h"

constexpr BYTE FRAME_START = 0xA5;
constexpr BYTE FRAME_MARK = 0x60;
constexpr BYTE FRAME_CMD_READ = 0x12;
constexpr BYTE FRAME_CMD_WRITE = 0x34;
constexpr BYTE FRAME_CMD_STATUS = 0x9A;

// The step-done event is a write-shaped frame for this address with no data.
constexpr WORD FRAME_STEP_DONE_ADDR = 0xFFFF;

constexpr int kFrameHeaderLen = 6; // start, mark, command, address (2), length
constexpr int kFrameBufferSize = 1088;
constexpr int kResendFrameSize = 64;                                  // a request is kept this size for resending
constexpr int kMaxWriteData = kResendFrameSize - kFrameHeaderLen - 1; // 57
// The receiver counts mark, command, address, length and data in one byte.
constexpr int kMaxReplyData = 250;

// Two's complement of the sum of nCount bytes.
BYTE FrameChecksum(const BYTE* pBytes, BYTE nCount);

// Builds a request into pFrame (kResendFrameSize bytes or more): the header, nData bytes
// of pData (write requests only) and the checksum over everything after the start byte.
// Returns the frame length.
int BuildRequestFrame(BYTE* pFrame, BYTE byCmd, WORD wAddr, BYTE byLength, const BYTE* pData, int nData);
