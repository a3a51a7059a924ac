/*
 * Defines the kept-line pointers and byte counts, which start empty.
 */
#include "print/engine/file_data_buffers.h"

BYTE* g_pFileDatBuf_C1A[kHeadCount] = {};
int g_nFileDatLen = 0;
BYTE* g_pFileDatBuf_C1B[kHeadCount] = {};
int g_nFileDatLenC1B = 0;
