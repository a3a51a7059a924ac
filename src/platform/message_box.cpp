/*
 * Passes each box to one replaceable handler; with none set it prints the text and answers Yes to
 * a Yes/No box, OK otherwise.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex g_handlerLock;
platform::MessageBoxHandler g_handler;
} // namespace

int AfxMessageBox(const CString& text, UINT nType)
{
    // Called after the lock is released, so a handler may open another box or replace the handler.
    platform::MessageBoxHandler handler;
    {
        std::lock_guard lock(g_handlerLock);
        handler = g_handler;
    }
    if (handler)
        return handler(text, nType);
    std::fprintf(stderr, "[message] %s\n", text.GetString());
    return (nType & 0x0F) == MB_YESNO ? IDYES : IDOK;
}

namespace platform {
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard lock(g_handlerLock);
    std::swap(g_handler, handler);
    return handler;
}
} // namespace platform
