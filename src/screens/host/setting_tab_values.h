#pragma once
// The applied user settings of the user settings page (CSettingTab): the values the whole
// console reads, that the settings load fills and the settings blocks carry to the controller.

struct SettingTabValues {
    int m_nBeltTestSpeed = 0;           // mm/s
    int m_nBeltTestDirection = 0;       // 0 forward, 1 backward
    int m_nWinderMode = 0;              // 0 off, 1 on
    int m_nWinderDirection = 0;         // 0 CW, 1 CCW
    int m_nUnwinderDirection = 0;       // 0 CW, 1 CCW
    int m_nBeltCleaningReleaseTime = 0; // minutes
    int m_nBeltCleaningAtPowerDown = 0;
    int m_nHeadCleaningInterval = 0; // minutes, 0 none
    int m_nHeadCleaningAtPowerOn = 0;
    int m_nHeadCleaningAtPowerDown = 0;
    int m_nWrinkleSensorOnOff = 0;
    int m_nMediaEndOnOff = 0;
    int m_nAbnormalSensorOnOff = 0;
    int m_nWingSensorOnOff = 0;
    int m_nEndFeedingON = 0;
};
