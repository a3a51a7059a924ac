#include "fuzz_entries.h"

#include "screens/settings/management_file.h"

#include <cstdio>
#include <cstdlib>

int MstFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize == 0)
        return 0; // fmemopen refuses an empty buffer
    FILE* fp = fmemopen(const_cast<std::uint8_t*>(pData), nSize, "rb");
    if (!fp)
        return 0;
    ManagementFileValues before;
    before.strPrinterSerialNo = "before";
    for (int k = 0; k < kManagementEntries; ++k)
        before.anValue[k] = 9000 + k;
    ManagementFileValues values = before;
    int nRead = -1;
    const ManagementFileResult r = ReadManagementEntries(fp, values, nRead);
    std::fclose(fp);

    // Only the entries read changed; a refused file read fewer than all.
    if (nRead < 0 || nRead > kManagementEntries || (r != ManagementFileResult::Ok) != (nRead < kManagementEntries))
        std::abort();
    for (int k = nRead; k < kManagementEntries; ++k)
        if ((k == kManagementSerialEntry && values.strPrinterSerialNo != before.strPrinterSerialNo)
            || values.anValue[k] != before.anValue[k])
            std::abort();
    if (r != ManagementFileResult::Ok)
        return 0;
    // A serial number read is one word; the whole set writes out and reads back the same.
    char* pText = nullptr;
    std::size_t nText = 0;
    FILE* out = open_memstream(&pText, &nText);
    if (!out || !WriteManagementEntries(out, values))
        std::abort();
    std::fclose(out);
    FILE* back = fmemopen(pText, nText, "rb");
    ManagementFileValues again;
    int nAgain = 0;
    if (!back || ReadManagementEntries(back, again, nAgain) != ManagementFileResult::Ok
        || again.strPrinterSerialNo != values.strPrinterSerialNo)
        std::abort();
    for (int k = 1; k < kManagementEntries; ++k)
        if (again.anValue[k] != values.anValue[k])
            std::abort();
    std::fclose(back);
    std::free(pText);
    return 0;
}
