// Picks the line kernel for the processor the console runs on.

#include "print/pack/arrange_line_kernel.h"

ArrangeLineKernel SelectArrangeLineKernel()
{
    static const ArrangeLineKernel kernel = CpuHasAvx2() ? &ArrangeLineAvx2 : &ArrangeLineSse2;
    return kernel;
}
