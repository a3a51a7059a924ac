#pragma once
// The one packing routine behind every packer member, on the best instruction set the
// processor has, or on a given one (for tests and benchmarks of each).

#include "print/pack/pack_layout.h"

enum class PackKernel { Sse2, Avx2 };

bool PackKernelSupported(PackKernel kernel);

void PackNozzleRows(const PackerLayout& layout, DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table);
void PackNozzleRows(PackKernel kernel, const PackerLayout& layout, DWORD* pOutput, int nHead, DWORD nByteCount,
                    const LineTable& table);
