/*
 * Supplies the string table; the span stays valid because the array is static.
 */
#include "app/app_strings.h"

namespace {

constexpr StringResource kStringTable[] = {
    {IDS_ABOUTBOX, "&About ..."},
};

} // namespace

std::span<const StringResource> AppStringTable()
{
    return kStringTable;
}
