// The registry settings: every value of the table loads with its default when missing, is
// clamped when out of range, and saves and reloads equal; the blocks, the serial number and
// the built-in values of an unreadable key.

#include "app/editions.h"
#include "app/helmo_dlg.h"
#include "app/program_settings.h"
#include "app/settings_table.h"
#include "platform/registry.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"
#include "text/language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

namespace {

class SettingsStoreTest : public helmo_test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        dlg = std::make_unique<CHelmoDlg>();
        dlg->CreateRegistryKey();
    }
    void TearDown() override
    {
        g_nLanguage = 0;
        UiTest::TearDown();
    }

    // A value stored directly in the registry.
    void Store(const std::string& name, DWORD dwType, const void* pData, DWORD nBytes)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_WRITE, &hKey), ERROR_SUCCESS);
        RegSetValueEx(hKey, name.c_str(), 0, dwType, static_cast<const BYTE*>(pData), nBytes);
        RegCloseKey(hKey);
    }
    void StoreDword(const std::string& name, int nValue)
    {
        const auto v = static_cast<DWORD>(nValue);
        const BYTE bytes[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
        Store(name, REG_DWORD, bytes, 4);
    }
    // A fresh main dialog that loads what is stored.
    std::unique_ptr<CHelmoDlg> Reload()
    {
        auto fresh = std::make_unique<CHelmoDlg>();
        fresh->LoadSettings();
        return fresh;
    }
    static int Value(CHelmoDlg& d, const SettingDescriptor& s) { return s.pRow->pfnInt(d, s.nEntry); }

    helmo_test::SandboxEnvironment sandbox;
    std::unique_ptr<CHelmoDlg> dlg;
};

TEST_F(SettingsStoreTest, TheTableKeepsTheNamesAndOrderOfTheRegistry)
{
    const std::vector<SettingDescriptor>& all = SettingDescriptors();
    std::set<std::string> names;
    for (const SettingDescriptor& s : all)
        EXPECT_TRUE(names.insert(s.strName).second) << "twice: " << s.strName;
    EXPECT_EQ(all.front().strName, "Language Select");
    EXPECT_EQ(all.back().strName, "Head Unit Volt");
    auto index = [&](const char* pszName) {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].strName == pszName)
                return static_cast<int>(i);
        ADD_FAILURE() << "missing: " << pszName;
        return -1;
    };
    // Names as the registry spells them, and the order within the families.
    for (const char* pszName : {"Print Frequencey 18pl 900DPI Interleave", "Belt Cleanning Release Time",
                                "Heater Control Enable Lk", "Head Volt Adjust LK", "Ink LK Consumption",
                                "Compensation Less Move Minus - 1800IL", "Feed Value 2400DPI Interleave",
                                "Head Volt On Off W4R", "Printer Serial No"})
        index(pszName);
    EXPECT_EQ(index("Head Volt VH1A K1L"), index("Head Volt VH2 K1L") + 1);
    EXPECT_EQ(index("Head Volt VH2 K1R"), index("Head Volt VH1B K1L") + 1);
    EXPECT_EQ(index("Compensation Diff Area um - 600IL"), index("Compensation Less Move Minus - 600N") + 1);
    EXPECT_EQ(index("Job History Sort"), index("Ink Total Consumption") + 1);
    EXPECT_EQ(index("Print Origin"), index("Printer Serial No") + 1);
    EXPECT_EQ(index("Printer Serial No"), index("Feed DPI Select") + 1);
}

TEST_F(SettingsStoreTest, MissingValuesTakeTheirDefaults)
{
    dlg->LoadSettings();
    for (const SettingDescriptor& s : SettingDescriptors())
        if (s.pRow->kind == SettingKind::Dword && s.strName != "Model Name")
            EXPECT_EQ(Value(*dlg, s), s.nDefault) << s.strName;
    EXPECT_EQ(g_nModelType, 11);
    EXPECT_EQ(dlg->m_tabShip.m_strPrinterSerialNo, "None");
    EXPECT_EQ(dlg->m_tabShip.m_nCompensationFirstMinusValue[1], 650);
    EXPECT_EQ(dlg->m_tabShip.m_nCompensationFirstMinusValue[2], 350);
    EXPECT_EQ(dlg->m_nGapLimit, 1800);
}

TEST_F(SettingsStoreTest, ValuesOutsideTheirLimitsAreClampedOnLoading)
{
    dlg->LoadSettings();  // the model limits
    struct Probe {
        const SettingDescriptor* pSetting;
        int nMin;
        int nMax;
    };
    std::vector<Probe> probes;
    for (const SettingDescriptor& s : SettingDescriptors())
        if (s.pRow->kind == SettingKind::Dword)
            probes.push_back({&s, s.pRow->min.Resolve(*dlg), s.pRow->max.Resolve(*dlg)});
    for (int nSide : {+1, -1}) {
        for (const Probe& p : probes)
            StoreDword(p.pSetting->strName, nSide > 0 ? p.nMax + 1 : p.nMin - 1);
        auto loaded = Reload();
        for (const Probe& p : probes) {
            if (p.pSetting->strName == "Model Name")
                continue;
            EXPECT_EQ(Value(*loaded, *p.pSetting), nSide > 0 ? p.nMax : p.nMin) << p.pSetting->strName;
        }
    }
    // The model limits: margins and the head gap base position.
    StoreDword("RTL Left Margin", 20000);
    StoreDword("RTL Top Margin", -20000);
    StoreDword("Head Gap Base Position", 5000);
    StoreDword("Model Name", 7);
    auto loaded = Reload();
    EXPECT_EQ(loaded->m_tabPrint.m_nRtlLeftMargin, 17000);
    EXPECT_EQ(loaded->m_tabPrint.m_nRtlTopMargin, -10000);
    EXPECT_EQ(loaded->m_tabShip.m_nHeadGapBasePosition, 1800);
    EXPECT_EQ(g_nModelType, 11);
}

TEST_F(SettingsStoreTest, EveryValueSavesAndReloadsEqual)
{
    dlg->LoadSettings();
    int k = 0;
    for (const SettingDescriptor& s : SettingDescriptors()) {
        const SettingRow& row = *s.pRow;
        if (row.kind == SettingKind::Dword && s.strName != "Model Name" && s.strName != "Language Select") {
            const int nMin = row.min.Resolve(*dlg);
            const int nMax = row.max.Resolve(*dlg);
            // A value inside the limits that differs from its neighbours.
            row.pfnInt(*dlg, s.nEntry) = nMin + static_cast<int>((7919LL * ++k) % (static_cast<long long>(nMax) - nMin + 1));
        }
    }
    for (int i = 0; i < kInkCount; ++i)
        g_aullInkConsumption[i] = 0x0102030405060708ULL * (i + 1);
    dlg->m_nTotalPrintedLength = 123456789012ULL;
    for (int i = 0; i < kFeedCompTableSize; ++i)
        g_abyFeedCompTable[i] = static_cast<BYTE>(i * 7);
    dlg->m_tabAdjustment.m_nBidirApplied[3][7] = -5;
    dlg->m_tabAdjustment.m_nHoriApplied[0][0] = 500;
    dlg->m_tabCalibration.m_nHeadUnitVolt[63] = -1;
    dlg->m_tabShip.m_strPrinterSerialNo = "PX7362-0042";
    dlg->SaveSettings(1);

    // The program-wide blocks are read again into the same globals: clear them first.
    const ULONGLONG ullInk3 = g_aullInkConsumption[3];
    std::fill(std::begin(g_aullInkConsumption), std::end(g_aullInkConsumption), 0);
    std::fill(std::begin(g_abyFeedCompTable), std::end(g_abyFeedCompTable), 0);
    auto loaded = Reload();
    for (const SettingDescriptor& s : SettingDescriptors())
        if (s.pRow->kind == SettingKind::Dword && s.strName != "Model Name")
            EXPECT_EQ(Value(*loaded, s), Value(*dlg, s)) << s.strName;
    EXPECT_EQ(g_aullInkConsumption[3], ullInk3);
    EXPECT_EQ(loaded->m_nTotalPrintedLength, 123456789012ULL);
    EXPECT_EQ(g_abyFeedCompTable[511], static_cast<BYTE>(511 * 7));
    EXPECT_EQ(loaded->m_tabAdjustment.m_nBidirApplied[3][7], -5);
    EXPECT_EQ(loaded->m_tabAdjustment.m_nHoriApplied[0][0], 500);
    EXPECT_EQ(loaded->m_tabCalibration.m_nHeadUnitVolt[63], -1);
    EXPECT_EQ(loaded->m_tabShip.m_strPrinterSerialNo, "PX7362-0042");
    EXPECT_EQ(loaded->m_tabShip.m_nCompensationLinearSubScanEdit, loaded->m_tabShip.m_nCompensationLinearSubScan);
    EXPECT_EQ(loaded->m_tabShip.m_nCalibValue, 0);
}

TEST_F(SettingsStoreTest, TheBlocksAndTheSerialNumberKeepTheirFixedLayouts)
{
    // The calibration table: 64 little-endian words, horizontal then bidirectional.
    BYTE abyTable[100] = {};
    abyTable[0] = 0xFE;  // word 0 = -2
    abyTable[1] = abyTable[2] = abyTable[3] = 0xFF;
    abyTable[4 * 24] = 9;  // word 24: horizontal, mode 3, colour 0
    Store("Calibration Table Value", REG_BINARY, abyTable, sizeof abyTable);
    // 70 characters: 64 are kept.
    const std::string strLong(70, 'S');
    dlg->m_tabShip.m_strPrinterSerialNo = strLong;
    auto loaded = Reload();
    EXPECT_EQ(loaded->m_tabAdjustment.m_nHoriApplied[0][0], -2);
    EXPECT_EQ(loaded->m_tabAdjustment.m_nHoriApplied[3][0], 9);
    EXPECT_EQ(loaded->m_tabAdjustment.m_nBidirApplied[0][0], 0) << "a short block leaves zeros behind it";

    loaded->m_tabShip.m_strPrinterSerialNo = strLong;
    loaded->SaveSettings(0);
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_READ, &hKey), ERROR_SUCCESS);
    BYTE abySerial[256] = {};
    DWORD dwType = 0;
    DWORD dwSize = sizeof abySerial;
    EXPECT_EQ(RegQueryValueEx(hKey, "Printer Serial No", nullptr, &dwType, abySerial, &dwSize), ERROR_SUCCESS);
    EXPECT_EQ(dwType, REG_SZ);
    EXPECT_EQ(dwSize, 128u);
    EXPECT_EQ(abySerial[126], 'S');  // UTF-16 little-endian, no room for a terminator
    EXPECT_EQ(abySerial[127], 0);
    BYTE abyCounter[8] = {};
    EXPECT_EQ(platform::RegistryReadBinary(hKey, "Total Printed Length", abyCounter, 8), 8);
    RegCloseKey(hKey);
    EXPECT_EQ(Reload()->m_tabShip.m_strPrinterSerialNo, CString(std::string(64, 'S')));
}

TEST_F(SettingsStoreTest, AnUnreadableKeyGivesTheBuiltInValues)
{
    setenv("HELMO_REGISTRY", "/dev/null/registry.ini", 1);
    g_nLanguage = 1;
    platform::test::AnswerNextModal(IDOK);
    dlg->LoadSettings();
    const std::vector<CString> shown = [] {
        std::vector<CString> v;
        for (UINT nID : platform::test::TakeOpenedModals())
            v.push_back(nID == 0 ? "box" : "dialog");
        return v;
    }();
    EXPECT_EQ(shown, std::vector<CString>{"box"});
    EXPECT_EQ(g_nLanguage, 0);
    EXPECT_EQ(g_nModelType, 11);
    EXPECT_EQ(dlg->m_tabShip.m_nPurgingTime, 3000);
    EXPECT_EQ(dlg->m_tabShip.m_nFeedCompensationSubScan, 6);
    EXPECT_EQ(dlg->m_tabShip.m_strPrinterSerialNo, "");
    EXPECT_EQ(dlg->m_tabShip.m_nHeaterControlTemperature[15], 320);
    EXPECT_EQ(dlg->m_tabShip.m_nHEADControl[12], 1);
    EXPECT_EQ(dlg->m_tabShip.m_nHeadGapBasePosition, 900);
    EXPECT_EQ(dlg->m_tabCalibration.m_nCalibDropSize, 3);
    EXPECT_EQ(dlg->m_nMediaRemainDistance, 320000000);
    // Nothing is written back, and a save is skipped without a word.
    dlg->SaveSettings(1);
}

} // namespace
