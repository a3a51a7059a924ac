#pragma once
// Page allocations for the large print buffers, zeroed. Linux over-commits memory, so a size
// beyond what the machine has available is refused here, not met later as a killed process;
// the pages are populated at once (which cannot fail the call: that check is what refuses).

#include "platform/win_types.h"

#include <cstddef>

constexpr DWORD MEM_COMMIT = 0x00001000;
constexpr DWORD MEM_RESERVE = 0x00002000;
constexpr DWORD MEM_RELEASE = 0x00008000;
constexpr DWORD PAGE_READWRITE = 0x04;

// Bytes that can be had now without pushing other programs out: the machine's available
// memory, bounded by what the process's memory control group still allows.
unsigned long long AvailableMemoryBytes();

// The machine's page size in bytes.
std::size_t PageSize();

// Returns zeroed, page-aligned memory, or nullptr when it cannot be had.
void* VirtualAlloc(void* pAddress, std::size_t nSize, DWORD dwAllocationType, DWORD dwProtect);
BOOL VirtualFree(void* pAddress, std::size_t nSize, DWORD dwFreeType);
