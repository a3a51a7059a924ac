#pragma once
// Which control of the status panel shows which ink, and how the belt-cleaning and roller
// states look (lamp, label and button face).

#include "screens/host/status_images.h"

// Main-tank row, by ink byte 0 to 7 of the ink block.
struct MainTankIndicator {
    UINT nCtrl;
    PanelInk ink;
};
inline constexpr MainTankIndicator kMainTankRow[8] = {
    {1568, PanelInk::K}, {1569, PanelInk::B}, {1570, PanelInk::Gy}, {1572, PanelInk::C},
    {1564, PanelInk::Y}, {1565, PanelInk::R}, {1566, PanelInk::O},  {1567, PanelInk::M},
};

// Sub-tank row, by status flag bit 0 to 7; the B icon becomes V with "Kind Of Ink" 1.
struct SubTankIndicator {
    UINT nCtrl;
    PanelInk ink;
};
inline constexpr SubTankIndicator kSubTankRow[8] = {
    {1125, PanelInk::Y}, {1587, PanelInk::K},  {1126, PanelInk::R}, {1588, PanelInk::B},
    {1127, PanelInk::O}, {1589, PanelInk::Gy}, {1128, PanelInk::M}, {1133, PanelInk::C},
};

constexpr PanelInk SubTankInk(PanelInk ink, int nKindOfInk)
{
    return ink == PanelInk::B && nKindOfInk == 1 ? PanelInk::V : ink;
}

// The lamps that start grey, beside the RUN lamp.
inline constexpr UINT kPanelLamps[] = {1136, 1324, 1317, 1322, 1325, 1323, 1319, 1320, 1318, 1321, 1327, 1328};

constexpr UINT IDC_BELT_CLEANING_LAMP = 1317;
constexpr UINT IDC_BELT_CLEANING_LABEL = 1386;
constexpr UINT IDC_BELT_CLEANING_BUTTON = 1006;
constexpr UINT IDC_ROLLER_LAMP = 1319;
constexpr UINT IDC_ROLLER_LABEL = 1388;
constexpr UINT IDC_ROLLER_BUTTON = 1004;
constexpr UINT IDC_SPIRAL_LAMP = 1320;
constexpr UINT IDC_SPIRAL_BUTTON = 1009;
constexpr UINT IDC_PAUSE_LAMP = 1324;
constexpr UINT IDC_DRYER_TEXT = 1682; // on the printer information tab

// A state of the belt cleaning or the roller as the panel shows it.
struct StateLook {
    UINT nLamp;
    const char* const* pszLabel; // a text table
    int nFace;                   // a FaceSet, or -1: the button keeps its face
};

StateLook BeltCleaningLook(int nState);
StateLook RollerLook(int nState);
