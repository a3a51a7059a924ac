// Picks the line kernel for the processor the console runs on.

#include "print/pack/arrange_line_kernel.h"

bool CpuHasAvx2()
{
    // Also tells whether the system saves the AVX registers.
    return __builtin_cpu_supports("avx2");
}

ArrangeLineKernel SelectArrangeLineKernel()
{
    static const ArrangeLineKernel kernel = CpuHasAvx2() ? &ArrangeLineAvx2 : &ArrangeLineSse2;
    return kernel;
}
