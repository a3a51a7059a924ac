#pragma once
// Inside the layer: the caption of a window, read and written according to its class, and
// the style bits that take effect after creation.

#include "platform/cstring.h"
#include "platform/win_types.h"

namespace platform::detail {
class WindowCore;

void SetWindowTextOf(WindowCore* core, const CString& text);
CString GetWindowTextOf(WindowCore* core);
// WS_VISIBLE, WS_DISABLED, and the list and tab styles, which take effect on a live control.
void ApplyStyle(WindowCore* core, DWORD dwOld);

} // namespace platform::detail
