/*
 * Copies fourteen settings between the host's tabs and a SystemSetupValues, and packs such a set
 * into the options block for the controller. Three tables, one per tab type, pair each copy with
 * its applied setting; ForEachField walks them all, and the caller's lambda decides the direction.
 * The block is built from the copies, so it can be sent before they are stored.
 */
#include "screens/settings/system_setup_values.h"

#include "screens/host/screen_host.h"

namespace {

// The value of the dialog's copy, with the applied setting it mirrors.
template <class Page>
struct SetupField {
    // pfnPage returns the tab by reference, so a write through pApplied reaches the host's own
    // value. Page fixes the tab type for both pointers, so a row that mixes two tab types does not
    // compile.
    int SystemSetupValues::*pCopy;
    Page& (CScreenHost::*pfnPage)();
    int Page::*pApplied;
};

using V = SystemSetupValues;
using S = SettingTabValues;
using H = ShipTabValues;
using C = ControlTabValues;

// A member of SystemSetupValues without a row in one of these three tables would be neither filled
// from the applied settings nor stored back.
const SetupField<S> kSettingFields[] = {
    {&V::m_nWingSensorOnOff, &CScreenHost::SettingTab, &S::m_nWingSensorOnOff},
    {&V::m_nWinderMode, &CScreenHost::SettingTab, &S::m_nWinderMode},
    {&V::m_nWinderDirection, &CScreenHost::SettingTab, &S::m_nWinderDirection},
    {&V::m_nUnwinderDirection, &CScreenHost::SettingTab, &S::m_nUnwinderDirection},
    {&V::m_nAbnormalSensorOnOff, &CScreenHost::SettingTab, &S::m_nAbnormalSensorOnOff},
    {&V::m_nMediaEndOnOff, &CScreenHost::SettingTab, &S::m_nMediaEndOnOff},
    {&V::m_nWrinkleSensorOnOff, &CScreenHost::SettingTab, &S::m_nWrinkleSensorOnOff},
    {&V::m_nHeadCleaningInterval, &CScreenHost::SettingTab, &S::m_nHeadCleaningInterval},
    {&V::m_nBeltCleaningReleaseTime, &CScreenHost::SettingTab, &S::m_nBeltCleaningReleaseTime},
};
const SetupField<H> kShipFields[] = {
    {&V::m_nSafetySensor, &CScreenHost::ShipTab, &H::m_nSafetySensor},
    {&V::m_nBuzzerBeepEnable, &CScreenHost::ShipTab, &H::m_nBuzzerBeepEnable},
    {&V::m_nHeaterOffTime, &CScreenHost::ShipTab, &H::m_nHeaterOffTime},
};
const SetupField<C> kControlFields[] = {
    {&V::m_nIonizerEnable, &CScreenHost::ControlTab, &C::m_nIonizerEnable},
    {&V::m_nCleaningMode, &CScreenHost::ControlTab, &C::m_nCleaningMode},
};

template <class Page, std::size_t N, class Copy>
void ForEachField(CScreenHost& host, const SetupField<Page> (&fields)[N], Copy copy)
{
    for (const SetupField<Page>& f : fields)
        copy(f.pCopy, (host.*f.pfnPage)().*f.pApplied);
}

template <class Copy>
void ForEachField(CScreenHost& host, Copy copy)
{
    ForEachField(host, kSettingFields, copy);
    ForEachField(host, kShipFields, copy);
    ForEachField(host, kControlFields, copy);
}

} // namespace

SystemSetupValues AppliedSystemSetup(CScreenHost& host)
{
    SystemSetupValues v;
    // Here the applied value is the source; StoreSystemSetup uses the same reference as the
    // target.
    ForEachField(host, [&](int V::*pCopy, int& nApplied) { v.*pCopy = nApplied; });
    return v;
}

void StoreSystemSetup(CScreenHost& host, const SystemSetupValues& values)
{
    ForEachField(host, [&](int V::*pCopy, int& nApplied) { nApplied = values.*pCopy; });
}

RegisterBlock BuildSystemSetupOptions(const SystemSetupValues& v, const SettingTabValues& applied)
{
    MachineOptionValues o;
    o.m_nHeadCleaningInterval = v.m_nHeadCleaningInterval;
    o.m_nCleaningMode = v.m_nCleaningMode;
    o.m_nBeltCleaningReleaseTime = v.m_nBeltCleaningReleaseTime;
    o.m_nHeaterOffTime = v.m_nHeaterOffTime;
    // The dialog has no copy of this option or of m_bEndFeedingOn below, so both are sent with the
    // values already applied.
    o.m_bBeltCleaningAtPowerDown = applied.m_nBeltCleaningAtPowerDown;
    o.m_bWingSensorOn = v.m_nWingSensorOnOff;
    o.m_bSafetySensor = v.m_nSafetySensor;
    o.m_nWinderMode = v.m_nWinderMode;
    o.m_nWinderDirection = v.m_nWinderDirection;
    o.m_nUnwinderDirection = v.m_nUnwinderDirection;
    o.m_bIonizerEnable = v.m_nIonizerEnable;
    o.m_bBuzzerBeepEnable = v.m_nBuzzerBeepEnable;
    o.m_bAbnormalSensorOn = v.m_nAbnormalSensorOnOff;
    o.m_bMediaEndOn = v.m_nMediaEndOnOff;
    o.m_bWrinkleSensorOn = v.m_nWrinkleSensorOnOff;
    o.m_bEndFeedingOn = applied.m_nEndFeedingON;
    return BuildMachineOptions(o);
}
