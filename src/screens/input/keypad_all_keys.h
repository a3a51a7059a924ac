#pragma once
// The keys of the full text keyboard: the character keys with their two captions (which are
// also the characters they add) and places, and the physical keys that stand for them.

#include "platform/win_types.h"

#include <cstddef>

struct KeyPadAllKey {
    UINT nID;
    char chShiftOff;
    char chShiftOn;
    bool bEnabled;
    short x;
    short y;
    short cx;
};

constexpr short kKeyWidth = 20;
constexpr short kKeyHeight = 17;

// Row by row, left to right, as the keyboard shows them.
// clang-format off
inline constexpr KeyPadAllKey kKeyPadAllKeys[] = {
    {1071, '`', '~', true, 5, 35, kKeyWidth},
    {1072, '1', '1', true, 28, 35, kKeyWidth},
    {1073, '2', '2', true, 51, 35, kKeyWidth},
    {1074, '3', '3', true, 74, 35, kKeyWidth},
    {1075, '4', '4', true, 97, 35, kKeyWidth},
    {1076, '5', '5', true, 120, 35, kKeyWidth},
    {1077, '6', '6', true, 143, 35, kKeyWidth},
    {1078, '7', '7', true, 166, 35, kKeyWidth},
    {1079, '8', '8', true, 189, 35, kKeyWidth},
    {1080, '9', '9', true, 212, 35, kKeyWidth},
    {1081, '0', '0', true, 235, 35, kKeyWidth},
    {1082, '-', '_', true, 258, 35, kKeyWidth},
    {1083, '=', '+', true, 281, 35, kKeyWidth},
    {1085, 'q', 'Q', true, 36, 57, kKeyWidth},
    {1086, 'w', 'W', true, 59, 57, kKeyWidth},
    {1087, 'e', 'E', true, 82, 57, kKeyWidth},
    {1088, 'r', 'R', true, 105, 57, kKeyWidth},
    {1089, 't', 'T', true, 128, 57, kKeyWidth},
    {1090, 'y', 'Y', true, 151, 57, kKeyWidth},
    {1091, 'u', 'U', true, 174, 57, kKeyWidth},
    {1092, 'i', 'I', true, 197, 57, kKeyWidth},
    {1093, 'o', 'O', true, 220, 57, kKeyWidth},
    {1094, 'p', 'P', true, 243, 57, kKeyWidth},
    {1095, '[', '{', true, 266, 57, kKeyWidth},
    {1096, ']', '}', true, 289, 57, kKeyWidth},
    {1097, '\\', '|', false, 312, 57, 27},
    {1070, 'a', 'A', true, 43, 79, kKeyWidth},
    {1098, 's', 'S', true, 66, 79, kKeyWidth},
    {1099, 'd', 'D', true, 89, 79, kKeyWidth},
    {1100, 'f', 'F', true, 112, 79, kKeyWidth},
    {1101, 'g', 'G', true, 135, 79, kKeyWidth},
    {1102, 'h', 'H', true, 158, 79, kKeyWidth},
    {1103, 'j', 'J', true, 181, 79, kKeyWidth},
    {1104, 'k', 'K', true, 204, 79, kKeyWidth},
    {1105, 'l', 'L', true, 227, 79, kKeyWidth},
    {1106, ';', ':', false, 250, 79, kKeyWidth},
    {1107, '\'', '"', false, 273, 79, kKeyWidth},
    {1110, 'z', 'Z', true, 51, 102, kKeyWidth},
    {1111, 'x', 'X', true, 74, 102, kKeyWidth},
    {1112, 'c', 'C', true, 97, 102, kKeyWidth},
    {1113, 'v', 'V', true, 120, 102, kKeyWidth},
    {1114, 'b', 'B', true, 143, 102, kKeyWidth},
    {1115, 'n', 'N', true, 166, 102, kKeyWidth},
    {1116, 'm', 'M', true, 189, 102, kKeyWidth},
    {1117, ',', '<', false, 212, 102, kKeyWidth},
    {1118, '.', '>', false, 235, 102, kKeyWidth},
    {1119, '/', '?', false, 258, 102, kKeyWidth},
};
// clang-format on
inline constexpr std::size_t kKeyPadAllKeyCount = sizeof kKeyPadAllKeys / sizeof kKeyPadAllKeys[0];

constexpr UINT IDC_KEY_BACKSPACE = 1084;
constexpr UINT IDC_KEY_SHIFT_LEFT = 1108;
constexpr UINT IDC_KEY_SHIFT_RIGHT = 1109;
constexpr UINT IDC_KEY_SPACE = 1120;

// The key with that id, nullptr for none.
const KeyPadAllKey* FindKeyPadAllKey(UINT nID);

// The keyboard's button that a physical key-down stands for, 0 for none. *pConsumed tells
// whether the key ends there or goes on to the standard dialog handling after its action.
UINT KeyPadAllButtonOf(UINT vk, bool* pConsumed);
