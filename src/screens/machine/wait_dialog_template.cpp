#include "screens/machine/wait_dialog_template.h"

namespace {
constexpr short kWidth = 160;
constexpr short kHeight = 80;
} // namespace

DialogTemplate WaitDialogTemplate(UINT nID, const char* pszCaption, bool bCloseBox, UINT nTextId,
                                  const char* pszText, std::initializer_list<DialogControl> extra)
{
    DialogTemplate t;
    t.id = nID;
    t.caption = pszCaption;
    t.cx = kWidth;
    t.cy = kHeight;
    t.font = "Microsoft Sans Serif";
    t.pointSize = 14;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | (bCloseBox ? WS_SYSMENU : 0);
    t.controls.push_back(CTEXT(pszText, nTextId, 0, 20, kWidth, 16));
    t.controls.insert(t.controls.end(), extra.begin(), extra.end());
    return t;
}

DialogControl WaitProgressBar(UINT nID)
{
    return CONTROL("", nID, ControlClass::ProgressBar, WS_BORDER, 10, 46, kWidth - 20, 12);
}
