#pragma once
// The instruction sets of the SIMD kernels, and the processor probe that picks between them.
//
// SSE2 is the baseline of every x86-64: its kernels need no mark. A source file built for
// AVX2 defines HELMO_KERNEL_AVX2 before its first include; then HELMO_ISA is the avx2 target,
// and every function of that file and of the kernel headers it includes carries it itself.
// No file-wide flag: no inline function of a shared header is ever compiled with AVX2 and
// picked by the linker for the baseline code. Elsewhere HELMO_ISA is empty.

#if defined(HELMO_KERNEL_AVX2)
#define HELMO_ISA __attribute__((target("avx2")))
#else
#define HELMO_ISA
#endif

// A kernel's helper, always inlined into its callers of the same instruction set.
#define HELMO_ISA_INLINE HELMO_ISA __attribute__((always_inline)) inline

// Whether this processor runs the AVX2 kernels; also tells whether the system saves the AVX
// registers.
bool CpuHasAvx2();
