#pragma once
// Inside the layer: Qt key and mouse-button events as Windows messages. Each becomes a MSG
// for the window it is aimed at and passes PreTranslateMessage from that window up to its
// top-level window before the control sees it.

#include "platform/messages.h"

#include <Qt>

class QEvent;
class QObject;
class QString;

namespace platform::detail {

// True when a PreTranslateMessage swallowed the event.
bool FilterInputEvent(QObject* receiver, QEvent* e);

// Virtual-key code of a Qt key (0 when it has none); keypad keys are told apart.
UINT VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, bool* pExtended = nullptr);
// The Qt key, extra modifiers and text that a virtual-key press gives; false when unknown.
bool QtKeyOf(UINT vk, bool bShift, int* pQtKey, Qt::KeyboardModifiers* pModifiers, QString* pText);

} // namespace platform::detail
