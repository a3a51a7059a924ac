/*
 * Copies the user settings between the applied values and the edit copy, and turns the edit copy
 * into button captions. One table of member pairs drives both directions, so load and store cover
 * the same settings. The unit system and the maximum drop live outside SettingTabValues and are
 * copied by their own lines in both functions.
 */
#include "screens/settings/setting_tab_edits.h"

#include "screens/host/program_settings.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"
#include "units/unit_conversion.h"

namespace {

using E = SettingTabEdits;
using S = SettingTabValues;

struct EditPair {
    int E::*pEdit;
    int S::*pApplied;
};

// A setting without a row here is neither loaded nor stored unless both functions copy it by hand,
// as they do the last two fields.
const EditPair kEditPairs[] = {
    {&E::m_nBeltTestSpeedEdit, &S::m_nBeltTestSpeed},
    {&E::m_nBeltTestDirectionEdit, &S::m_nBeltTestDirection},
    {&E::m_nWinderModeEdit, &S::m_nWinderMode},
    {&E::m_nWinderDirectionEdit, &S::m_nWinderDirection},
    {&E::m_nUnwinderDirectionEdit, &S::m_nUnwinderDirection},
    {&E::m_nBeltCleaningReleaseTimeEdit, &S::m_nBeltCleaningReleaseTime},
    {&E::m_nBeltCleaningAtPowerDownEdit, &S::m_nBeltCleaningAtPowerDown},
    {&E::m_nHeadCleaningIntervalEdit, &S::m_nHeadCleaningInterval},
    {&E::m_nHeadCleaningAtPowerOnEdit, &S::m_nHeadCleaningAtPowerOn},
    {&E::m_nHeadCleaningAtPowerDownEdit, &S::m_nHeadCleaningAtPowerDown},
    {&E::m_nWrinkleSensorOnOffEdit, &S::m_nWrinkleSensorOnOff},
    {&E::m_nMediaEndOnOffEdit, &S::m_nMediaEndOnOff},
    {&E::m_nAbnormalSensorOnOffEdit, &S::m_nAbnormalSensorOnOff},
    {&E::m_nWingSensorOnOffEdit, &S::m_nWingSensorOnOff},
    {&E::m_nEndFeedingONEdit, &S::m_nEndFeedingON},
};

// The text of a two-way value: 0 the first, anything else the second.
CString TwoWay(int nValue, const char* const* pszZero, const char* const* pszOther)
{
    return CString(nValue == 0 ? pszZero[g_nLanguage] : pszOther[g_nLanguage]);
}

// For texts that are the same in each language, so unlike TwoWay it does not index by g_nLanguage.
CString Fixed(bool bFirst, const char* pszFirst, const char* pszOther)
{
    return CString(bFirst ? pszFirst : pszOther);
}

} // namespace

// Overwrites every field of the edit copy, so changes not yet stored are lost.
void LoadEditValues(SettingTabEdits& edits, CScreenHost& host)
{
    const SettingTabValues& applied = host.SettingTab();
    for (const EditPair& p : kEditPairs)
        edits.*p.pEdit = applied.*p.pApplied;
    edits.m_nUnitSystemEdit = g_nUnitSystem;
    edits.m_nMaxDropEdit = host.ShipTab().m_nMaxDrop;
}

void StoreEditValues(const SettingTabEdits& edits, CScreenHost& host)
{
    SettingTabValues& applied = host.SettingTab();
    for (const EditPair& p : kEditPairs)
        applied.*p.pApplied = edits.*p.pEdit;
    g_nUnitSystem = edits.m_nUnitSystemEdit;
    host.ShipTab().m_nMaxDrop = edits.m_nMaxDropEdit;
    // The factory page's edit copy gets the same value as its applied one; otherwise it would
    // still hold the old drop after Apply.
    host.ShipTab().m_nMaxDropEdit = edits.m_nMaxDropEdit;
}

// The speed stays in mm/s whatever the units, and only the text is converted: 50 gives "50", or
// "1.97" when nUnitSystem is 1.
CString BeltSpeedText(int nSpeed, int nUnitSystem)
{
    CString strText;
    if (nUnitSystem == 1)
        strText.Format("%.2lf", MillimeterToInch(nSpeed));
    else
        strText.Format("%d", nSpeed);
    return strText;
}

std::vector<ControlCaption> SettingTabCaptions(const SettingTabEdits& e, int nUnitSystem)
{
    // An interval of 0 keeps the g_strNo text; 10 gives "10 " followed by g_strMin.
    CString strInterval(g_strNo[g_nLanguage]);
    if (e.m_nHeadCleaningIntervalEdit != 0) {
        strInterval.Format("%d ", e.m_nHeadCleaningIntervalEdit);
        strInterval += g_strMin[g_nLanguage];
    }
    CString strReleaseTime;
    strReleaseTime.Format("%d", e.m_nBeltCleaningReleaseTimeEdit);
    const CString strWinderDirection = TwoWay(e.m_nWinderDirectionEdit, g_strCw, g_strCcw);
    // Caption 1292 follows the edited unit system, while the speed 1621 and its unit 1828 follow
    // the applied one. After an unapplied switch from 0 to 1, 1292 reads "US" and the speed stays
    // in mm/s, so number and unit always agree.
    return {
        {1621, BeltSpeedText(e.m_nBeltTestSpeedEdit, nUnitSystem)},
        {1623, TwoWay(e.m_nBeltTestDirectionEdit, g_strForward, g_strBackward)},
        {1627, strWinderDirection},
        {1704, strWinderDirection},
        {1656, TwoWay(e.m_nWinderModeEdit, g_strOff, g_strOn)},
        {1628, TwoWay(e.m_nUnwinderDirectionEdit, g_strCw, g_strCcw)},
        {1636, strReleaseTime},
        {1592, strInterval},
        {1640, TwoWay(e.m_nHeadCleaningAtPowerOnEdit, g_strOff, g_strOn)},
        {1641, TwoWay(e.m_nHeadCleaningAtPowerDownEdit, g_strOff, g_strOn)},
        {1645, TwoWay(e.m_nWrinkleSensorOnOffEdit, g_strOff, g_strOn)},
        {1646, TwoWay(e.m_nMediaEndOnOffEdit, g_strOff, g_strOn)},
        {1647, TwoWay(e.m_nAbnormalSensorOnOffEdit, g_strOff, g_strOn)},
        {1648, TwoWay(e.m_nWingSensorOnOffEdit, g_strOff, g_strOn)},
        {1702, Fixed(e.m_nMaxDropEdit == 0, "12pl", "18pl")},
        {1292, Fixed(e.m_nUnitSystemEdit == 0, "Non-US", "US")},
        {1828, Fixed(nUnitSystem != 1, "mm/s", "Inch/s")},
        {1658, e.m_nEndFeedingONEdit == 1 ? CString(g_strOn[g_nLanguage]) : CString(g_strOff[g_nLanguage])},
    };
}
