#pragma once
// The fourteen settings that the system setup dialog edits: its opener copies them in from
// the applied settings of three pages and, after OK, back; the options block it sends is
// built from them.

#include "link/parameter_blocks.h"

class CScreenHost;
struct SettingTabValues;

struct SystemSetupValues {
    int m_nWingSensorOnOff = 0;
    int m_nSafetySensor = 0;
    int m_nWinderMode = 0;
    int m_nWinderDirection = 0;
    int m_nUnwinderDirection = 0;
    int m_nIonizerEnable = 0;
    int m_nBuzzerBeepEnable = 0;
    int m_nAbnormalSensorOnOff = 0;
    int m_nMediaEndOnOff = 0;
    int m_nWrinkleSensorOnOff = 0;
    int m_nCleaningMode = 0;            // 0 off, 1 cleaning, 2 wiping
    int m_nHeadCleaningInterval = 0;    // minutes
    int m_nBeltCleaningReleaseTime = 0; // minutes
    int m_nHeaterOffTime = 0;           // minutes
};

SystemSetupValues AppliedSystemSetup(CScreenHost& host);
void StoreSystemSetup(CScreenHost& host, const SystemSetupValues& values);

// REG_MACHINE_OPTIONS from the edited values; the belt cleaning at power down and the auto
// feeding switch, which the dialog does not edit, come from the applied user settings.
RegisterBlock BuildSystemSetupOptions(const SystemSetupValues& values, const SettingTabValues& applied);
