/*
 * Turns a packer layout into a job for a packing kernel: one overload picks the instruction set,
 * the other gathers the row pointers and runs it.
 */
#include "print/pack/pack_nozzle_rows.h"
#include "print/pack/kernel_isa.h"
#include "print/pack/pack_kernels.h"

bool PackKernelSupported(PackKernel kernel)
{
    return kernel == PackKernel::Sse2 || CpuHasAvx2();
}

void PackNozzleRows(const PackerLayout& layout, DWORD* pOutput, int nHead, DWORD nByteCount, const LineTable& table)
{
    // Probed on the first call and kept for later ones.
    static const PackKernel best = PackKernelSupported(PackKernel::Avx2) ? PackKernel::Avx2 : PackKernel::Sse2;
    PackNozzleRows(best, layout, pOutput, nHead, nByteCount, table);
}

// The kernel is not checked here: Avx2 needs a processor for which PackKernelSupported is true.
void PackNozzleRows(PackKernel kernel, const PackerLayout& layout, DWORD* pOutput, int nHead, DWORD nByteCount,
                    const LineTable& table)
{
    const std::size_t nCount = PackedBytePositions(nByteCount);
    // Returns before the table is read, so an empty band needs no valid row pointers.
    if (nCount == 0)
        return;

    // Pointer 0 of the entries of the layout's own rows is all that is read of the table.
    const BYTE* slotData[kBodySlots] = {};
    // The 4 skips the row's length, which is not compared with nByteCount: each row must hold that
    // many data bytes.
    for (int r = layout.nFirstRow; r <= layout.nLastRow; ++r)
        slotData[BodySlotOfRow(r)] = table[nHead][r][0] + 4;

    const PackJob job{reinterpret_cast<BYTE*>(pOutput), slotData,     nCount, BodySlotOfRow(layout.nFirstRow),
                      BodySlotOfRow(layout.nLastRow),   layout.pixels};
    if (kernel == PackKernel::Avx2)
        PackTilesAvx2(job);
    else
        PackTilesSse2(job);
}
