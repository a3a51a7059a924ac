/*
 * Asks the compiler's processor-detection builtin whether AVX2 kernels can run here.
 */
#include "print/pack/kernel_isa.h"

bool CpuHasAvx2()
{
    return __builtin_cpu_supports("avx2");
}
