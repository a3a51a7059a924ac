/*
 * Holds the layout and texts of the error display's lamps as constant data, which the display uses
 * to build its controls and to bind each lamp to its alarm bit.
 */
#include "screens/machine/error_lamps.h"

#include "text/texts.h"

// Short names for the column flag, to keep the table readable.
constexpr bool L = false;
constexpr bool R = true;

// The row index is the alarm bit, so rows must not be sorted by position; the place on screen
// comes from the last two fields. Bit 0, for instance, stands in the right column, row 5. Each row
// sets one of the two texts and leaves the other null.
const ErrorLamp kErrorLampTable[kAlarmBits] = {
    {1136, 1427, g_strAirLow, nullptr, R, 5},
    {1145, 1426, g_strServoSrdy, nullptr, L, 5},
    {1152, 1433, g_strCoverOpen, nullptr, R, 8},
    {1151, 1432, g_strCollisionSensor, nullptr, L, 8},
    {1155, 1418, g_strRefillOvertime, nullptr, L, 1},
    {1143, 1424, g_strWasteInk, nullptr, L, 4},
    {1144, 1425, g_strSolStepComm, nullptr, R, 4},
    {1142, 1436, g_strServoAlarm, nullptr, L, 10},
    {1154, 1435, g_strServoEmergency, nullptr, R, 9},
    {1137, 1419, g_strSubBoardComm, nullptr, R, 1},
    {1138, 1423, g_strMotionComm, nullptr, R, 3},
    {1139, 1420, g_strRefillLComm, nullptr, L, 2},
    {1140, 1421, g_strLiftComm, nullptr, R, 2},
    {1141, 1422, g_strRefillRComm, nullptr, L, 3},
    {1156, 1438, nullptr, "FPGA SM", L, 11},
    {1157, 1439, g_strHeadComm, nullptr, R, 11},
    {1147, 1389, g_strMediaEnd, nullptr, L, 6},
    {1148, 1394, g_strWrinkle, nullptr, R, 6},
    {1149, 1430, g_strWaterOver, nullptr, L, 7},
    {1150, 1431, g_strMiswinderSensor, nullptr, R, 7},
    {1153, 1434, g_strEncoderCounter, nullptr, L, 9},
    {1158, 1440, g_strSramChecksum, nullptr, L, 12},
    {1162, 1444, g_strLiftPositionRead, nullptr, L, 14},
    {1159, 1441, g_strEthernetLinkFail, nullptr, R, 12},
    {1146, 1437, g_strCarriageHomeSensor, nullptr, R, 10},
    {1163, 1445, g_strTakeUpOverload, nullptr, R, 14},
    {1160, 1442, g_strEthernetController, nullptr, L, 13},
    {1161, 1443, g_strServoReady, nullptr, R, 13},
    {1164, 1446, g_strHeadDriveIcOverheat, nullptr, L, 15},
    {1165, 1447, g_strWaitData, nullptr, R, 15},
};
