/*
 * Defines the shared buffer pointer and length as two separate atomics, null and zero until set.
 */
#include "print/engine/print_data_handover.h"

std::atomic<BYTE*> g_pPrintDataPtr{nullptr};
std::atomic<DWORD> g_nPrintDataLen{0};
