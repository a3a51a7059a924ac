#pragma once
// The six calls of the PCIe-DIO14 card library that the console uses. There is one board
// (0); no Linux driver exists, so with the installation setting PrintDataBackend =
// "simulated" the board is the simulated card, which hands every DMA piece to the simulated
// controller, and with any other back end the board cannot be opened. Every call may come
// from any thread.

#include "platform/win_types.h"

// -1: the board could not be opened; any other result: opened.
int OpenDAQDevice(int nBoard);
// Harmless on a closed board; drops a piece still in flight.
int CloseDAQDevice(int nBoard);
// Arms the DMA logic: 0 = not ready, non-zero = armed and ready for a piece.
int LOGIC_Init(int nBoard);
// Stops the DMA logic: a piece in flight is dropped before this returns.
int LOGIC_Close(int nBoard);
// One piece of at most 16 MiB, taken as one unit and never split. 1 when the card took it;
// 0 when it refused it (board not armed or busy, flag not 0, too large).
int LOGIC_SendDma(int nBoard, int nFlag, DWORD dwSize, const void* pData);
// Non-zero when the card is armed and no piece is in flight; 0 while busy.
int LOGIC_CheckCompletion(int nBoard);
