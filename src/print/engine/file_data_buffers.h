#pragma once
// The kept line of pass mode 1: the unshifted bytes of the last device line that the
// interleave-1 reader read, one buffer per head, and the eighth plane's byte count. Band
// engine A allocates the side-A buffers with its line buffers, band engine B the side-B ones.

#include "platform/win_types.h"
#include "print/pack/head_line.h"

extern BYTE* g_pFileDatBuf_C1A[kHeadCount];
extern int g_nFileDatLen;
extern BYTE* g_pFileDatBuf_C1B[kHeadCount];
extern int g_nFileDatLenC1B;
