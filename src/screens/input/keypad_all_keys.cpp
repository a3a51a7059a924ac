/*
 * Looks keys up in the keyboard table by id or by character, and turns virtual key codes into
 * button ids by way of that character.
 */
#include "screens/input/keypad_all_keys.h"

#include "platform/message_box.h"
#include "platform/virtual_keys.h"

namespace {

const KeyPadAllKey* KeyOfChar(char ch)
{
    // Compares the unshifted character only, so 'a' is found but 'A' or '+' is not.
    for (const KeyPadAllKey& k : kKeyPadAllKeys)
        if (k.chShiftOff == ch)
            return &k;
    return nullptr;
}

} // namespace

const KeyPadAllKey* FindKeyPadAllKey(UINT nID)
{
    for (const KeyPadAllKey& k : kKeyPadAllKeys)
        if (k.nID == nID)
            return &k;
    return nullptr;
}

UINT KeyPadAllButtonOf(UINT vk, bool* pConsumed)
{
    *pConsumed = true;
    // Digit and letter key codes equal their ASCII capitals, so Q becomes 'q' and then 1085. The
    // lookups are used without a null test: the table must keep each digit, each letter and '`',
    // '-' and '='.
    if (vk >= '0' && vk <= '9')
        return KeyOfChar(static_cast<char>(vk))->nID;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return KeyOfChar(static_cast<char>('0' + (vk - VK_NUMPAD0)))->nID;
    switch (vk) {
    case VK_BACK:
    case VK_DELETE: return IDC_KEY_BACKSPACE;
    case VK_RETURN: return IDOK;
    case VK_ESCAPE: return IDCANCEL;
    default: break;
    }
    // The rest act and still reach the dialog; the read-only field ignores them.
    *pConsumed = false;
    if (vk >= 'A' && vk <= 'Z')
        return KeyOfChar(static_cast<char>(vk - 'A' + 'a'))->nID;
    switch (vk) {
    case VK_SHIFT: return IDC_KEY_SHIFT_LEFT;
    case VK_SPACE: return IDC_KEY_SPACE;
    case VK_OEM_3: return KeyOfChar('`')->nID;
    case VK_OEM_MINUS:
    case VK_SUBTRACT: return KeyOfChar('-')->nID;
    case VK_OEM_PLUS: return KeyOfChar('=')->nID;
    default: return 0;
    }
}
