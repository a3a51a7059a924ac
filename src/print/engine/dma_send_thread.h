#pragma once
// The DMA send thread: moves one handed-over staging buffer to the PCIe-DIO14 card in pieces
// of at most 16 MiB, each once the card reports that it is ready. There is one sender at a
// time; it keeps its read position to itself, so a sender being replaced never touches the
// next buffer.

#include "platform/win_types.h"

#include <atomic>

// 1 asks the sender to stop before its next piece; kept until the next start clears it.
extern std::atomic<int> g_bDmaThreadStop;
// 1 from a start until the sender has ended.
extern std::atomic<int> g_bDmaThreadRunning;

constexpr DWORD kDmaPieceBytes = 0x1000000;

// One piece of at most 16 MiB from pData when nRemain bytes are left; its size. The card's
// refusal is logged: the piece counts as sent all the same.
DWORD SendDmaPiece(const BYTE* pData, DWORD nRemain);

// Stops and joins a running sender, then starts one for the nLength bytes at pData. False,
// after the message, when no thread could be started: nothing is sent.
bool StartDmaSendThread(const BYTE* pData, DWORD nLength);
// Asks the running sender to stop after its piece in progress and waits until it has ended.
void StopDmaSendThread();
bool DmaSenderRunning();
