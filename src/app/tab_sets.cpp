/*
 * Holds the tabs offered at each access level and the order in which the pages are created. Each
 * entry finds its page through a small function that takes the dialog, so the tables are constant
 * and hold no page pointers. The levels share their first six tabs; from index 6 on, the same
 * index can mean a different page at another level. A page used by several levels stands only once
 * in the creation order.
 */
#include "app/tab_sets.h"

#include "app/helmo_dlg.h"
#include "text/texts.h"

namespace {

// A lambda without captures converts to the plain function pointer that TabSetEntry and the
// creation order hold.
#define PAGE(member) [](CHelmoDlg& d) -> CScreenPage& { return d.member; }

// The six tabs that every level begins with.
#define COMMON_TABS                                                                                                    \
    {0, nullptr, 25, PAGE(m_tabMainLogo)}, {1, g_strPrinterInformation, 16, PAGE(m_tabPrinterInformation)},            \
        {2, g_strJob, 0, PAGE(m_tabJob)}, {3, g_strJobHistory, 12, PAGE(m_tabJobHistory)},                             \
        {4, g_strSetting, 11, PAGE(m_tabSetting)},                                                                     \
    {                                                                                                                  \
        5, g_strAdjustment, 13, PAGE(m_tabAdjustment)                                                                  \
    }

const TabSetEntry kLevel0[] = {COMMON_TABS};
const TabSetEntry kLevel1[] = {
    COMMON_TABS,
    {6, g_strFactorySetting, 21, PAGE(m_tabShip)},
    {7, g_strTestPrint, 17, PAGE(m_tabTestPrint)},
    {8, g_strEquipmentTest, 18, PAGE(m_tabEquipmentTest)},
    {9, g_strLog, 19, PAGE(m_tabLog2)},
};
const TabSetEntry kLevel2[] = {
    COMMON_TABS,
    {6, g_strManagerSetting, 20, PAGE(m_tabManagerSetting)},
    {7, g_strTestPrint, 17, PAGE(m_tabTestPrint)},
    {8, g_strLog, 19, PAGE(m_tabLog2)},
};
const TabSetEntry kLevel3[] = {
    COMMON_TABS,
    {6, g_strControl, 11, PAGE(m_tabControl)},
    {7, g_strPrint, 0, PAGE(m_tabPrint)},
    {8, g_strTest, 12, PAGE(m_tabTest)},
    {9, g_strCalibration, 13, PAGE(m_tabCalibration)},
};

// Indexed by the access level itself, so the order of the sets matters.
const std::span<const TabSetEntry> kTabSets[kAccessLevels] = {kLevel0, kLevel1, kLevel2, kLevel3};

// clang-format off
CScreenPage& (*const kCreationOrder[])(CHelmoDlg&) = {
    PAGE(m_tabMainLogo),    PAGE(m_tabPrinterInformation), PAGE(m_tabJob),         PAGE(m_tabJobHistory),
    PAGE(m_tabSetting),     PAGE(m_tabAdjustment),         PAGE(m_tabShip),        PAGE(m_tabTestPrint),
    PAGE(m_tabEquipmentTest), PAGE(m_tabLog2),             PAGE(m_tabManagerSetting), PAGE(m_tabControl),
    PAGE(m_tabPrint),       PAGE(m_tabTest),               PAGE(m_tabCalibration),
};
// clang-format on

#undef COMMON_TABS
#undef PAGE

} // namespace

std::span<const TabSetEntry> TabSet(int nLevel)
{
    // A level outside 0 to 3 gives an empty span, so a caller that loops over the result shows no
    // tabs.
    if (nLevel < 0 || nLevel >= kAccessLevels)
        return {};
    return kTabSets[nLevel];
}

std::span<CScreenPage& (*const)(CHelmoDlg& dlg)> PageCreationOrder()
{
    return kCreationOrder;
}
