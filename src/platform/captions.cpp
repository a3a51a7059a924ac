/*
 * Picks a caption's text from its table through two bound pointers, which are read afresh at each
 * call, so a changed language or unit shows at the next lookup.
 */
#include "platform/captions.h"

namespace {
// Constant-initialised, so a binding made by any static initialiser holds.
const int* g_pnCaptionLanguage = nullptr;
const int* g_pnCaptionUnits = nullptr;
constexpr int kLanguageSlots = 10;
} // namespace

namespace platform {

void BindCaptionLanguage(const int* pnLanguage)
{
    g_pnCaptionLanguage = pnLanguage;
}

void BindCaptionUnits(const int* pnUnitSystem)
{
    g_pnCaptionUnits = pnUnitSystem;
}

const char* CaptionText(TextTable text, TextTable inch)
{
    const TextTable table = inch && g_pnCaptionUnits && *g_pnCaptionUnits == 1 ? inch : text;
    if (!table)
        return "";
    const int nSlot = g_pnCaptionLanguage ? *g_pnCaptionLanguage : 0;
    // A slot outside 0 to 9, such as 10, falls back to slot 0.
    return table[nSlot >= 0 && nSlot < kLanguageSlots ? nSlot : 0];
}

} // namespace platform
