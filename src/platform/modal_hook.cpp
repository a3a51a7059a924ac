/*
 * Holds one replaceable hook and calls it, when set, with the dialog passed in.
 */
#include "platform/modal_hook.h"

namespace platform::detail {
namespace {
ModalHook g_hook;
} // namespace

ModalHook SetModalHook(ModalHook hook)
{
    std::swap(g_hook, hook);
    return hook;
}

void ModalLoopStarting(CDialog& dialog)
{
    if (g_hook)
        g_hook(dialog);
}

} // namespace platform::detail
