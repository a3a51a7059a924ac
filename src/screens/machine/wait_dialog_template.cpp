/*
 * Expands the few fields that a wait dialog states into a full dialog template with the shared
 * size and key handling, and builds its controls at fixed positions.
 */
#include "screens/machine/wait_dialog_template.h"

namespace {
constexpr short kTextTop = 20;
constexpr short kTextHeight = 16;
} // namespace

DialogControl WaitText(TextTable pszText, UINT nID)
{
    return CTEXT(pszText, nID, 0, kTextTop, kWaitDialogWidth, kTextHeight);
}

DialogControl WaitText(const char* pszTemplateText, UINT nID)
{
    return CTEXT(pszTemplateText, nID, 0, kTextTop, kWaitDialogWidth, kTextHeight).Dynamic();
}

DialogControl WaitProgressBar(UINT nID)
{
    // The bar is 160 - 20 = 140 wide, leaving 10 on each side; its top at 46 clears the text,
    // which ends at 36.
    return CONTROL("", nID, ControlClass::ProgressBar, WS_BORDER, 10, 46, kWaitDialogWidth - 20, 12);
}

DialogTemplate ToDialogTemplate(WaitDialogTemplate wait)
{
    return {
        .id = wait.id,
        .caption = std::move(wait.caption),
        .captionText = wait.captionText,
        .cx = kWaitDialogWidth,
        .cy = kWaitDialogHeight,
        .style = wait.style,
        .swallowEnterEscape = true,
        .controls = std::move(wait.controls),
    };
}
