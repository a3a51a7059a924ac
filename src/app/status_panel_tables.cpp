/*
 * Maps a belt-cleaning or roller state to its lamp, label and button face; any state but 1 or 2
 * gets the blue lamp and face -1, which leaves the button unchanged.
 */
#include "app/status_panel_tables.h"

#include "text/texts.h"

StateLook BeltCleaningLook(int nState)
{
    switch (nState) {
    case 1: return {kLampGrey, g_strBeltCleaningFront, FACE_BELT_CLEANING};
    case 2: return {kLampGreen, g_strBeltCleaningRear, FACE_BELT_CLEANING_STATE2};
    default: return {kLampBlue, g_strBeltCleaning, -1};
    }
}

StateLook RollerLook(int nState)
{
    switch (nState) {
    case 1: return {kLampGrey, g_strRollerUp, FACE_ROLLER_UP};
    case 2: return {kLampGreen, g_strRollerDown, FACE_ROLLER_DOWN};
    default: return {kLampBlue, g_strRoller_2, -1};
    }
}
