#pragma once
// The buffers of one band engine's job, allocated at its job start and freed by its
// FreeBuffers: the line table with its pass slots, the stored rows, the kept lines of pass
// mode 1, the spare row, and the packed and arranged band of every head. Both band engines
// allocate and free theirs through this, each naming its own members. The blocks are carved
// from the engine's pages, which stay mapped for its next job.

#include "print/engine/band_memory.h"
#include "print/pack/head_line.h"

class CPageArena;

struct EngineBuffers {
    CPageArena& pages;
    LineTable& lineData;
    RasterRow* (&stored)[kHeadCount][kNozzleRows];
    BYTE* (&fileData)[kHeadCount];
    BYTE*& pLineTmp;
    BYTE* (&notArranged)[kHeadCount];
    BYTE* (&packOut)[kHeadCount];
    BYTE* (&arranged)[kHeadCount];
};

// The row buffers, zeroed (but the spare row), of nRowBytes each: slots 0 and P - 1 of every row
// from nFirstRow, a middle slot k at rows j .. j + k of every group of nInc rows, a kept line
// per head and a stored row per row from nFirstRow. 1, or 0 after the failed buffer's message
// (pszFileDataFail names the kept lines).
int AllocRowBuffers(const EngineBuffers& b, CBandMemoryBudget& budget, int nFirstRow, int nPasses, int nInc,
                    unsigned long long nRowBytes, const char* pszFileDataFail);

// Every head's packed and arranged band buffer of nBytes, zeroed; bFits false refuses them
// (a band too large for the stream). 1, or 0 after the failed buffer's message.
int AllocBandBuffers(const EngineBuffers& b, CBandMemoryBudget& budget, unsigned long long nBytes, bool bFits);

// Clears every buffer's pointer and gives the blocks back to the engine's pages.
void FreeEngineBuffers(const EngineBuffers& b);

// The engines' message for a job that memory (or a thread) could not be had for.
constexpr const char* kMemoryEmpty = "Memory Empty";
void ShowMemoryEmpty();

// A job start's allocation: refused at once when the reader gave no resolution; after a
// failure every buffer is released again, the pages with them, and "Memory Empty" shown. 0, or -1.
template <class Engine>
int AllocJobBuffers(Engine& engine)
{
    if (engine.m_nResIndex >= 0 && engine.AllocBuffers() != 0) {
        // Pages that only the last job needed go back to the machine.
        engine.Pages().Trim();
        return 0;
    }
    engine.FreeBuffers();
    engine.ReleasePages();
    ShowMemoryEmpty();
    return -1;
}

// "메모리 부족 (Memory Allocation Fail) (<buffer>, size = <bytes>)" in a message box.
void ShowAllocFailure(const char* pszFormat, unsigned long long nBytes);
