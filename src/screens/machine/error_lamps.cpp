#include "screens/machine/error_lamps.h"

#include "text/texts.h"

constexpr bool L = false;
constexpr bool R = true;

const ErrorLamp kErrorLampTable[30] = {
    {1136, 1427, g_strAirLow, "Air Low", R, 5},
    {1145, 1426, g_strServoSrdy, "Servo SRDY", L, 5},
    {1152, 1433, g_strCoverOpen, "Cover Open", R, 8},
    {1151, 1432, g_strCollisionSensor, "Wing Sensor", L, 8},
    {1155, 1418, g_strRefillOvertime, "Refill Overtime", L, 1},
    {1143, 1424, g_strWasteInk, "Ink Overflow C", L, 4},
    {1144, 1425, g_strSolStepComm, "Sol/Step Comm.", R, 4},
    {1142, 1436, g_strServoAlarm, "Servo Alarm", L, 10},
    {1154, 1435, g_strServoEmergency, "Servo Emergency", R, 9},
    {1137, 1419, g_strSubBoardComm, "Sub Board Comm.", R, 1},
    {1138, 1423, g_strMotionComm, "Motion Comm.", R, 3},
    {1139, 1420, g_strRefillLComm, "Refill Comm.", L, 2},
    {1140, 1421, g_strLiftComm, "Lift Comm.", R, 2},
    {1141, 1422, g_strRefillRComm, "Inverter Comm.", L, 3},
    {1156, 1438, nullptr, "FPGA SM", L, 11},
    {1157, 1439, g_strHeadComm, "Head Comm.", R, 11},
    {1147, 1389, g_strMediaEnd, "Media End", L, 6},
    {1148, 1394, g_strWrinkle, "Wrinkle", R, 6},
    {1149, 1430, g_strWaterOver, "Washing Overflow", L, 7},
    {1150, 1431, g_strMiswinderSensor, "Miswinder Sensor", R, 7},
    {1153, 1434, g_strEncoderCounter, "Encoder Counter", L, 9},
    {1158, 1440, g_strSramChecksum, "SRAM Checksum", L, 12},
    {1162, 1444, g_strLiftPositionRead, "Lift Position Read", L, 14},
    {1159, 1441, g_strEthernetLinkFail, "Ethernet Link Fail", R, 12},
    {1146, 1437, g_strCarriageHomeSensor, "Carriage Home Sensor", R, 10},
    {1163, 1445, g_strTakeUpOverload, "Take-up Overload", R, 14},
    {1160, 1442, g_strEthernetController, "Ethernet Controller", L, 13},
    {1161, 1443, g_strServoReady, "Servo Ready", R, 13},
    {1164, 1446, g_strHeadDriveIcOverheat, "Head Drive IC Overheat", L, 15},
    {1165, 1447, g_strWaitData, "Wait... (Data)", R, 15},
};
