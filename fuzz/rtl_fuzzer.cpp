// libFuzzer driver of the job-file reader.

#include "rtl_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    return RtlFuzzOneInput(pData, nSize);
}
