#pragma once
// The artwork of the main dialog's status panel and machine buttons, by bitmap resource id:
// lamps, sub-tank icons, main-tank gauges, the button faces of each language and the tab
// icons. The artwork generator (tools/artgen) draws exactly these ids.

#include "platform/win_types.h"

// Lamps, 13 x 14 pixels.
constexpr UINT kLampGrey = 210;
constexpr UINT kLampGreen = 219;
constexpr UINT kLampRed = 211;
constexpr UINT kLampBlue = 216;

// Main-tank gauge of a byte that is no level, 23 x 31 pixels.
constexpr UINT kGaugeError = 357;
constexpr int kGaugeLevels = 5;

// The inks of the panel; V replaces B in the sub-tank row with "Kind Of Ink" 1.
enum class PanelInk { Y, R, O, M, K, B, V, Gy, C };
constexpr int kPanelInks = 9;

struct InkImageIds {
    UINT nLittle;               // sub-tank icon: the letter on white
    UINT nFull;                 // sub-tank icon: the letter on the ink's colour
    UINT nEmpty;                // main-tank gauge: a red E on grey; 0 for an ink without gauges
    UINT anLevel[kGaugeLevels]; // main-tank gauge filled to one to five fifths
    UINT nEmptyBlink;           // main-tank gauge: an E on the ink's colour
};

inline constexpr InkImageIds kInkImages[kPanelInks] = {
    {177, 178, 374, {303, 305, 307, 309, 311}, 301}, // Y
    {392, 393, 400, {401, 402, 403, 404, 405}, 428}, // R
    {185, 186, 406, {407, 408, 409, 410, 411}, 427}, // O
    {171, 172, 371, {292, 294, 296, 298, 300}, 290}, // M
    {169, 170, 368, {270, 272, 274, 276, 278}, 268}, // K
    {396, 397, 412, {413, 418, 415, 416, 417}, 425}, // B
    {512, 513, 0, {0, 0, 0, 0, 0}, 0},               // V
    {398, 399, 419, {420, 421, 422, 423, 424}, 426}, // Gy
    {167, 168, 367, {281, 283, 285, 287, 289}, 279}, // C
};

// Two more sub-tank icon pairs, plain and on the colour, that only the main ink tank notice
// loads: a second drawing of O, and white with green.
inline constexpr UINT kSecondOrangeIcons[2] = {510, 511};
inline constexpr UINT kWhiteGreenIcons[2] = {173, 174};

constexpr const InkImageIds& InkImages(PanelInk ink)
{
    return kInkImages[static_cast<int>(ink)];
}

// Machine-button faces, 86 x 41 pixels, one set per face: the English and the Korean bitmap.
enum FaceSet {
    FACE_ABORT,
    FACE_PAUSE,
    FACE_RESUME,
    FACE_BELT_CLEANING_STATE2,
    FACE_BELT_CLEANING,
    FACE_ROLLER_UP,
    FACE_ROLLER_DOWN,
    FACE_SPIRAL_ON,
    FACE_SPIRAL_OFF,
    FACE_NOZZLE_TEST,
    FACE_HEAD_CLEANING,
    FACE_PURGE_POSITION,
    FACE_HEAD_GAP,
    FACE_CARRIAGE_RELEASE,
    FACE_BELT_HOME,
    FACE_KEYBOARD,
    kFaceSets
};

struct FaceImageIds {
    UINT nEnglish;
    UINT nKorean;
};

inline constexpr FaceImageIds kFaceImages[kFaceSets] = {
    {476, 477}, {478, 479}, {480, 481}, {451, 452}, {464, 465}, {443, 444}, {441, 442}, {455, 456},
    {453, 454}, {490, 491}, {486, 487}, {492, 493}, {488, 489}, {484, 485}, {482, 483}, {494, 495},
};

// The Exit buttons' face (41 x 41) and the Language buttons' face (86 x 41).
constexpr UINT kExitFace = 389;
constexpr UINT kLanguageFace = 390;

// The tab icons: 32 x 32 squares along the top of a 1241 x 132 strip, magenta transparent.
constexpr UINT kTabIconsBitmap = 379;
constexpr int kTabIconSize = 32;
constexpr int kTabIconCount = 38;

// The print tab's inner tab icons: 26 x 26 squares along a 252 x 26 strip, white transparent.
constexpr UINT kInnerTabIconsBitmap = 257;
constexpr int kInnerTabIconSize = 26;
constexpr int kInnerTabIconsWidth = 252;
