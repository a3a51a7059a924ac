#pragma once
// Inside the layer: the test seam's look at every modal dialog whose loop starts.

#include <functional>

class CDialog;

namespace platform::detail {

using ModalHook = std::function<void(CDialog&)>;
// Runs inside the modal loop just started (posted to it); returns the previous hook.
ModalHook SetModalHook(ModalHook hook);
void ModalLoopStarting(CDialog& dialog);

} // namespace platform::detail
