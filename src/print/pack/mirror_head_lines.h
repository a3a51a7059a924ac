#pragma once
// Mirroring of head lines along the nozzle row, for the reverse passes of the patterns.

#include "print/pack/head_line.h"

// In each of the size / 664 lines at buffer, nozzle n takes the value of nozzle 2,557 - n
// (pixel p the value of pixel 2,655 - p); the 98 pixels outside the nozzles become 0. Bytes
// after the last whole line are untouched. Returns 0; the context is never read.
int MirrorHeadLines(void* context, BYTE* buffer, DWORD size);

// The kernels behind it, one line from in to out (which may be in itself): whole 64-bit words on every x86-64; AVX2 only where CpuHasAvx2().
using MirrorLineKernel = void (*)(HeadLine& out, const HeadLine& in);
void MirrorHeadLineWords(HeadLine& out, const HeadLine& in);
void MirrorHeadLineAvx2(HeadLine& out, const HeadLine& in);
// The fastest this processor runs, chosen once.
MirrorLineKernel SelectMirrorLineKernel();
