// The registry settings: every value of the table loads with its default when missing, is
// clamped when out of range, and saves and reloads equal; the blocks, the serial number and
// the built-in values of an unreadable key.

#include "core/editions.h"
#include "app/helmo_dlg.h"
#include "app/settings_table.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "screens/host/program_settings.h"
#include "support/file_faults.h"
#include "support/run_log.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"
#include "text/language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

// Checks that settings survive the trip between the registry and the main dialog's fields: the
// order and names of the table, defaults, clamping, save and reload, and behaviour when the
// registry file can't be read or written. Most tests store raw values with Store or StoreDword,
// load them into a second dialog with Reload, and read each field through the accessor of its
// table row. The key has to exist before anything is stored, so SetUp creates it. Some settings
// live in program-wide globals shared by both dialogs, which is why tests clear or reset them
// between steps. The fault tests at the end put the registry in its own folder and compare the
// file's bytes before and after a failed save.
class SettingsStoreTest : public helmo_test::UiTest {
protected:
    // The key is created here because RegOpenKeyEx, which Store uses, opens an existing key and
    // does not make one.
    void SetUp() override
    {
        UiTest::SetUp();
        dlg = std::make_unique<CHelmoDlg>();
        dlg->CreateRegistryKey();
    }
    // The language is a program-wide global, so a test that loads or sets another one would
    // otherwise pass it on to the next test.
    void TearDown() override
    {
        g_nLanguage = 0;
        UiTest::TearDown();
    }

    // A value stored directly in the registry.
    void Store(const std::string& name, DWORD dwType, const void* pData, DWORD nBytes)
    {
        HKEY hKey = nullptr;
        // ASSERT_EQ leaves this helper and not the calling test: after a failure here the test
        // still runs on, with the value not stored.
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_WRITE, &hKey), ERROR_SUCCESS);
        RegSetValueEx(hKey, name.c_str(), 0, dwType, static_cast<const BYTE*>(pData), nBytes);
        RegCloseKey(hKey);
    }
    void StoreDword(const std::string& name, int nValue)
    {
        const auto v = static_cast<DWORD>(nValue);
        // The bytes are laid out little-endian by hand, whatever the host's order. A negative
        // number keeps its two's complement bits: -2001 is 0xFFFFF82F and is stored as 2F F8 FF
        // FF.
        const BYTE bytes[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
        Store(name, REG_DWORD, bytes, 4);
    }
    // A fresh main dialog that loads what is stored.
    std::unique_ptr<CHelmoDlg> Reload()
    {
        // This dialog does not share its member fields with dlg, so what it shows came from the
        // load. Globals such as g_nModelType are common to both and are overwritten by it.
        auto fresh = std::make_unique<CHelmoDlg>();
        fresh->LoadSettings();
        return fresh;
    }
    // For rows of kind Dword. The entry number selects the element when one row serves a family of
    // settings; EveryValueSavesAndReloadsEqual assigns through the same accessor.
    static int Value(CHelmoDlg& d, const SettingDescriptor& s) { return s.pRow->pfnInt(d, s.nEntry); }

    // Declared before dlg, so it is built first and destroyed last. SettingsFaultTest uses it in
    // its own field initialisers, which works because base class members are built before those of
    // the derived class.
    helmo_test::SandboxEnvironment sandbox;
    std::unique_ptr<CHelmoDlg> dlg;
};

// The odd spellings are the stored names themselves. Correcting one in the table would make the
// value saved under the old name count as missing, and it would load as its default.
TEST_F(SettingsStoreTest, TheTableKeepsTheNamesAndOrderOfTheRegistry)
{
    const std::vector<SettingDescriptor>& all = SettingDescriptors();
    std::set<std::string> names;
    // insert reports false in second for a name already present. Uniqueness matters because a
    // lookup by name, such as index below, stops at the first match.
    for (const SettingDescriptor& s : all)
        EXPECT_TRUE(names.insert(s.strName).second) << "twice: " << s.strName;
    EXPECT_EQ(all.front().strName, "Language Select");
    EXPECT_EQ(all.back().strName, "Head Unit Volt");
    // Reports a missing name as a failure of its own and returns -1, so the loop below can ignore
    // the result: the call itself is the check.
    auto index = [&](const char* pszName) {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].strName == pszName)
                return static_cast<int>(i);
        ADD_FAILURE() << "missing: " << pszName;
        return -1;
    };
    // Names as the registry spells them, and the order within the families.
    for (const char* pszName :
         {"Print Frequencey 18pl 900DPI Interleave", "Belt Cleanning Release Time", "Heater Control Enable Lk",
          "Head Volt Adjust LK", "Ink LK Consumption", "Compensation Less Move Minus - 1800IL",
          "Feed Value 2400DPI Interleave", "Head Volt On Off W4R", "Printer Serial No"})
        index(pszName);
    // Each head has its three voltages together, in the order VH2, VH1A, VH1B. If K1L starts at n,
    // its values take n to n + 2 and VH2 of K1R follows at n + 3.
    EXPECT_EQ(index("Head Volt VH1A K1L"), index("Head Volt VH2 K1L") + 1);
    EXPECT_EQ(index("Head Volt VH2 K1R"), index("Head Volt VH1B K1L") + 1);
    EXPECT_EQ(index("Compensation Diff Area um - 600IL"), index("Compensation Less Move Minus - 600N") + 1);
    EXPECT_EQ(index("Job History Sort"), index("Ink Total Consumption") + 1);
    EXPECT_EQ(index("Print Origin"), index("Printer Serial No") + 1);
    EXPECT_EQ(index("Printer Serial No"), index("Feed DPI Select") + 1);
}

// The registry as the console's settings are known outside the code: every value in the order of
// reading and writing, with its limits and its default ("model" limits as the model sets them).
struct KnownValue {
    // Compared exactly, including case and spelling.
    std::string name;
    SettingKind kind;
    // The limits and the default have meaning for kind Dword. The initialisers let a String entry
    // be written with just its name and kind.
    int nMin = 0;
    int nMax = 0;
    int nDefault = 0;
    // For kind Block: the full stored size, also when the dialog keeps the block in two pieces.
    DWORD nBlockBytes = 0;
};

// Written out separately from SettingDescriptors, so that an accidental change to the program's
// table shows up as a difference. An intended change has to be made in both, at the same position,
// because the tests pair the two lists by index.
std::vector<KnownValue> KnownRegistry()
{
    std::vector<KnownValue> v;
    auto dword = [&](std::string name, int nMin, int nMax, int nDefault) {
        v.push_back({std::move(name), SettingKind::Dword, nMin, nMax, nDefault});
    };
    auto block = [&](std::string name, DWORD nBytes) {
        v.push_back({std::move(name), SettingKind::Block, 0, 0, 0, nBytes});
    };
    dword("Language Select", 0, 2, 0);
    // The zeros stand in for limits that depend on the model. Tests leave this value out of the
    // comparison and check g_nModelType instead.
    dword("Model Name", 0, 0, 0);
    for (const char* ink : {"C", "M", "Y", "K", "R", "O", "B", "LK"})
        block(std::string("Ink ") + ink + " Consumption", 8);
    block("Ink Total Consumption", 8);
    dword("Job History Sort", 0, 1, 0);
    block("Total Printed Length", 8);
    dword("Print Frequencey 600DPI Normal", 1000, 30000, 28000);
    dword("Print Frequencey 600DPI Interleave", 1000, 30000, 18000);
    dword("Print Frequencey 900DPI Normal", 1000, 30000, 28000);
    dword("Print Frequencey 900DPI Interleave", 1000, 30000, 18000);
    dword("Print Frequencey 18pl 600DPI Normal", 1000, 20000, 20000);
    dword("Print Frequencey 18pl 600DPI Interleave", 1000, 20000, 18000);
    dword("Print Frequencey 18pl 900DPI Normal", 1000, 20000, 20000);
    dword("Print Frequencey 18pl 900DPI Interleave", 1000, 20000, 18000);
    dword("Feeding Move Speed", 10, 300, 100);
    dword("Carr - Accel Time", 100, 2000, 300);
    dword("Carr - Decel Time", 100, 2000, 300);
    dword("Feed - Accel Time", 100, 2000, 240);
    dword("Feed - Decel Time", 100, 2000, 240);
    dword("Belt Test Speed", 10, 100, 10);
    dword("Belt Test Direction", 0, 1, 0);
    dword("Winder Mode", 0, 1, 1);
    dword("Winder Direction", 0, 1, 0);
    dword("Unwinder Direction", 0, 1, 0);
    dword("Belt Cleanning Release Time", 1, 20, 5);
    dword("Belt Cleanning At Power Down", 0, 1, 0);
    dword("Head Cleaning Interval", 0, 60, 60);
    dword("Head Cleaning At Power On", 0, 1, 0);
    dword("Head Cleaning At Power Down", 0, 1, 0);
    dword("Wrinkle Sensor OnOff", 0, 1, 1);
    dword("Media End OnOff", 0, 1, 1);
    dword("Abnormal Sensor OnOff", 0, 1, 1);
    dword("Wing Sensor OnOff", 0, 1, 1);
    dword("Unit System", 0, 1, 0);
    dword("End Feeding ON", 0, 1, 1);
    dword("Horizontal DPI Select", 0, 1, 0);
    dword("Bidirectional DPI Select", 0, 1, 0);
    dword("Feed DPI Select", 0, 7, 0);
    v.push_back({"Printer Serial No", SettingKind::String});
    dword("Print Origin", -2000, 2000, 200);
    dword("Purging Time", 1000, 5000, 1000);
    dword("Heater Off Time", 1, 20, 5);
    dword("Kind Of Ink", 0, 2, 0);
    dword("Head Gap Reference", 0, 150, 10);
    dword("Head Gap 0 Reference", 10, 1000, 300);
    dword("Head Gap Base Position", 0, 1800, 900);
    dword("Max Drop", 0, 1, 0);
    dword("Belt Length", 0, 5000000, 0);
    dword("Color Vibration Freq", 0, 300, 0);
    dword("Feed Compensation Not Apply", 0, 1, 0);
    dword("Feed Compensation Sub Scan", 0, 7, 3);
    dword("Safety Sensor", 0, 1, 1);
    dword("Buzzer Beep Enable", 0, 1, 1);
    // Here the seventh colour is spelled "Lk", while the Head Volt Adjust family further down has
    // "LK". The heater and head values are grouped by property: all eight colours of one, then all
    // eight of the next.
    const char* colours[] = {"Y", "R", "O", "M", "K", "B", "Lk", "C"};
    for (const char* c : colours)
        dword(std::string("Heater Control Enable ") + c, 0, 1, 1);
    for (const char* c : colours)
        dword(std::string("Heater Control Temperature ") + c, 100, 400, 320);
    for (const char* c : colours)
        dword(std::string("HEAD Control ") + c, 0, 1, 1);
    dword("Start Weeping Number", 1, 10000, 400);
    // These are grouped by mode instead: five values for 600N, then the same five for 600IL, and
    // so on, thirty in all.
    for (const char* mode : {"600N", "600IL", "1200N", "1200IL", "1800N", "1800IL"}) {
        const std::string suffix = std::string(" - ") + mode;
        // True for 600N and 600IL and false for the other four, so the first minus value defaults
        // to 650 for those two and to 350 for the rest.
        const bool b600 = std::string(mode).starts_with("600");
        dword("Compensation Diff Area um" + suffix, 0, 1000, 10);
        dword("Compensation Retry Number" + suffix, 1, 100, 10);
        dword("Compensation First Minus Value" + suffix, 0, 1000, b600 ? 650 : 350);
        dword("Compensation More Move Minus" + suffix, 0, 1000, 10);
        dword("Compensation Less Move Minus" + suffix, 0, 1000, 0);
    }
    dword("Compensation Linear Sub Scan", 0, 5, 0);
    // The default is also the maximum. One more than it, which the limit test stores, still fits
    // an int.
    dword("Media Remain Distance", 0, 320000000, 320000000);
    dword("RTL Left Margin", 0, 17000, 0);
    dword("RTL Top Margin", -10000, 10000, 0);
    dword("RTL File Error Check", 0, 1, 0);
    dword("RTL Interleave", 0, 2, 0);
    // Minimum and maximum are equal, so the stored probes 4 and 2 both load as 3.
    dword("CALIB Drop Size", 3, 3, 3);
    dword("CALIB C Speed", 1, 5, 5);
    dword("CALIB Print Freq", 1000, 30000, 10000);
    dword("CALIB F Speed", 1, 5, 5);
    dword("CALIB Feed Speed", 10, 300, 100);
    dword("CALIB Left Margin", 0, 17000, 0);
    dword("CALIB Top Margin", -10000, 10000, 0);
    dword("Ionizer Enable", 0, 1, 1);
    dword("Cleaning Mode", 0, 2, 0);
    dword("Head Temperature Limit", 0, 500, 0);
    dword("Media Back Reference", -1000, 1000, 0);
    dword("Head Gap Set", 10, 90, 90);
    dword("Media Thickness", 1, 10, 1);
    dword("Head Gap Media Thickness", 0, 150, 0);
    dword("Color Weeping Interval", 0, 500, 500);
    dword("Color Weeping Volume", 1, 20000, 20000);
    dword("Feed Off Request", 0, 1, 0);
    const char* heads[] = {"K1L",  "K1R",  "C1L", "C1R", "M1L", "M1R", "Y1L", "Y1R", "LC1L", "LC1R",
                           "LM1L", "LM1R", "W1L", "W1R", "W2L", "W2R", "W3L", "W3R", "W4L",  "W4R"};
    // Three values per head, so the voltages of one head stay together; the on/off switches follow
    // in a loop of their own after all twenty heads.
    for (const char* h : heads) {
        dword(std::string("Head Volt VH2 ") + h, 90, 190, 190);
        dword(std::string("Head Volt VH1A ") + h, 50, 100, 100);
        dword(std::string("Head Volt VH1B ") + h, 50, 100, 100);
    }
    for (const char* h : heads)
        dword(std::string("Head Volt On Off ") + h, 0, 1, 1);
    // The resolution is the outer loop: 600DPI Normal, 600DPI Interleave, then 1200DPI Normal.
    for (const char* dpi : {"600DPI", "1200DPI", "1800DPI", "2400DPI"})
        for (const char* mode : {" Normal", " Interleave"})
            dword(std::string("Feed Value ") + dpi + mode, -1000, 1000, 0);
    // 64 words of four bytes make the 256. Head Unit Volt below has the same size, and the feed
    // compensation table is 512 single bytes.
    block("Calibration Table Value", 256);
    block("Feed Compensation Table Value", 512);
    for (const char* c : {"Y", "R", "O", "M", "K", "B", "LK", "C"})
        dword(std::string("Head Volt Adjust ") + c, -127, 127, 0);
    block("Head Unit Volt", 256);
    return v;
}

// Compares the program's table with the independent list, first for an empty registry, then with
// every number stored just outside its limits.
TEST_F(SettingsStoreTest, EveryValueHasItsNameOrderLimitsAndDefault)
{
    const std::vector<KnownValue> known = KnownRegistry();
    const std::vector<SettingDescriptor>& table = SettingDescriptors();
    // Must stop the test when the sizes differ, since the loops below index both lists with one
    // counter.
    ASSERT_EQ(table.size(), known.size());

    // Missing values: the default of each, whatever the table says.
    dlg->LoadSettings();
    for (std::size_t i = 0; i < known.size(); ++i) {
        const KnownValue& k = known[i];
        const SettingDescriptor& s = table[i];
        SCOPED_TRACE(k.name);
        // An assertion and not an expectation: after one inserted or lost row all later pairs
        // would be shifted, and each would fail for no reason of its own.
        ASSERT_EQ(s.strName, k.name) << "at " << i;
        ASSERT_EQ(s.pRow->kind, k.kind);
        if (k.kind == SettingKind::Block) {
            // A block can lie in two places in the dialog. The registry holds them as one value,
            // so the sum of both sizes is what must match.
            const BlockRef b = s.pRow->pfnBlock(*dlg, s.nEntry);
            EXPECT_EQ(b.nBytes + b.nBytes2, k.nBlockBytes);
        } else if (k.kind == SettingKind::Dword && k.name != "Model Name") {
            EXPECT_EQ(Value(*dlg, s), k.nDefault);
        }
    }

    // One above the maximum and one below the minimum load as the limits.
    for (int nSide : {+1, -1}) {
        for (const KnownValue& k : known)
            if (k.kind == SettingKind::Dword)
                StoreDword(k.name, nSide > 0 ? k.nMax + 1 : k.nMin - 1);
        // For Feeding Move Speed, 10 to 300, a stored 301 loads as 300 and a stored 9 as 10. Where
        // the minimum is 0, the stored -1 is 0xFFFFFFFF; it has to load as 0, which shows that the
        // value is compared as signed.
        auto loaded = Reload();
        for (std::size_t i = 0; i < known.size(); ++i)
            if (known[i].kind == SettingKind::Dword && known[i].name != "Model Name") {
                EXPECT_EQ(Value(*loaded, table[i]), nSide > 0 ? known[i].nMax : known[i].nMin) << known[i].name;
            }
        // The model stays 11 although 1 and then -1 were stored under its name.
        EXPECT_EQ(g_nModelType, 11);
    }
}

// Here the expected default comes from the table itself, which ties the descriptor's nDefault to
// what loading does. The fields read directly below make sure that the accessors reach the
// intended members.
TEST_F(SettingsStoreTest, MissingValuesTakeTheirDefaults)
{
    dlg->LoadSettings();
    for (const SettingDescriptor& s : SettingDescriptors())
        if (s.pRow->kind == SettingKind::Dword && s.strName != "Model Name") {
            EXPECT_EQ(Value(*dlg, s), s.nDefault) << s.strName;
        }
    EXPECT_EQ(g_nModelType, 11);
    EXPECT_EQ(dlg->m_tabShip.m_strPrinterSerialNo, "None");
    // Entries follow the mode order of the table: 1 is 600IL and 2 is 1200N, the two sides of the
    // change from 650 to 350.
    EXPECT_EQ(dlg->m_tabShip.m_nCompensationFirstMinusValue[1], 650);
    EXPECT_EQ(dlg->m_tabShip.m_nCompensationFirstMinusValue[2], 350);
    EXPECT_EQ(dlg->m_nGapLimit, 1800);
}

// Takes the limits from the table, resolved against a loaded dialog, and so also covers those that
// are not constants but come from the model.
TEST_F(SettingsStoreTest, ValuesOutsideTheirLimitsAreClampedOnLoading)
{
    dlg->LoadSettings(); // the model limits
    struct Probe {
        const SettingDescriptor* pSetting;
        int nMin;
        int nMax;
    };
    // Resolved once, before anything out of range is stored, so the expectations do not depend on
    // the dialogs being tested.
    std::vector<Probe> probes;
    for (const SettingDescriptor& s : SettingDescriptors())
        if (s.pRow->kind == SettingKind::Dword)
            probes.push_back({&s, s.pRow->min.Resolve(*dlg), s.pRow->max.Resolve(*dlg)});
    for (int nSide : {+1, -1}) {
        for (const Probe& p : probes)
            StoreDword(p.pSetting->strName, nSide > 0 ? p.nMax + 1 : p.nMin - 1);
        auto loaded = Reload();
        for (const Probe& p : probes) {
            // Its value was stored out of range like the others, but the model is checked through
            // g_nModelType at the end.
            if (p.pSetting->strName == "Model Name")
                continue;
            EXPECT_EQ(Value(*loaded, *p.pSetting), nSide > 0 ? p.nMax : p.nMin) << p.pSetting->strName;
        }
    }
    // The model limits: margins and the head gap base position.
    StoreDword("RTL Left Margin", 20000);
    StoreDword("RTL Top Margin", -20000);
    StoreDword("Head Gap Base Position", 5000);
    // A stored model of 7 must not take effect; the limits used below are those of model 11.
    StoreDword("Model Name", 7);
    auto loaded = Reload();
    EXPECT_EQ(loaded->m_tabPrint.m_nRtlLeftMargin, 17000);
    EXPECT_EQ(loaded->m_tabPrint.m_nRtlTopMargin, -10000);
    EXPECT_EQ(loaded->m_tabShip.m_nHeadGapBasePosition, 1800);
    EXPECT_EQ(g_nModelType, 11);
}

// ClampToSetting changes the number it is given and returns whether a number setting of that exact
// name exists. With no such setting the number must come back as it went in.
TEST_F(SettingsStoreTest, AValueFromAFileIsClampedToItsSettingsLimits)
{
    dlg->LoadSettings(); // the model limits
    struct Case {
        const char* pszName;
        int nValue;
        // Expected return value. The two false cases are a name in the wrong case and the name of
        // a block.
        bool bFound;
        int nClamped;
    } cases[] = {
        {"Belt Test Speed", 500, true, 100},
        {"Belt Test Speed", -7, true, 10},
        {"Belt Test Speed", 50, true, 50},
        {"Max Drop", 2, true, 1},
        {"Head Gap Base Position", 5000, true, 1800}, // the model's gap limit
        {"belt test speed", 500, false, 500},
        {"Head Unit Volt", 9, false, 9}, // a block, not a number
    };
    for (const Case& c : cases) {
        // A copy, because the call writes its result into the argument and the original is needed
        // for the failure message.
        int nValue = c.nValue;
        EXPECT_EQ(ClampToSetting(*dlg, c.pszName, nValue), c.bFound) << c.pszName;
        EXPECT_EQ(nValue, c.nClamped) << c.pszName << " " << c.nValue;
    }
}

// Fills the settings with distinctive values, saves them, clears the globals, and compares a
// freshly loaded dialog with the one that was saved.
TEST_F(SettingsStoreTest, EveryValueSavesAndReloadsEqual)
{
    dlg->LoadSettings();
    // Advances for each number that gets changed, so neighbours with equal limits get different
    // remainders. Job History Sort, 0 to 1, is first: 7919 % 2 gives 1. The next, 1000 to 30000,
    // takes 15838 % 29001 and becomes 16838.
    int k = 0;
    for (const SettingDescriptor& s : SettingDescriptors()) {
        const SettingRow& row = *s.pRow;
        // The model is left out because it loads as 11 whatever is stored. The language keeps its
        // loaded value but still takes part in the comparison after the reload.
        if (row.kind == SettingKind::Dword && s.strName != "Model Name" && s.strName != "Language Select") {
            const int nMin = row.min.Resolve(*dlg);
            const int nMax = row.max.Resolve(*dlg);
            // A value inside the limits that differs from its neighbours.
            row.pfnInt(*dlg, s.nEntry)
                = nMin + static_cast<int>((7919LL * ++k) % (static_cast<long long>(nMax) - nMin + 1));
        }
    }
    // All eight bytes of a counter differ, so a changed byte order or a lost upper half shows.
    // Entry 3 becomes 0x04080C1014181C20.
    for (int i = 0; i < kInkCount; ++i)
        g_aullInkConsumption[i] = 0x0102030405060708ULL * (i + 1);
    // Larger than 32 bits can hold, so a counter cut to a DWORD would not reload equal.
    dlg->m_nTotalPrintedLength = 123456789012ULL;
    // Cut to one byte: the last entry, 511 * 7 = 3577, becomes 249. It is not zero, so it can't be
    // mistaken for the cleared table.
    for (int i = 0; i < kFeedCompTableSize; ++i)
        g_abyFeedCompTable[i] = static_cast<BYTE>(i * 7);
    // The last bidirectional and the first horizontal value are the two ends of the calibration
    // block, and a negative number checks that the sign survives.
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
        if (s.pRow->kind == SettingKind::Dword && s.strName != "Model Name") {
            EXPECT_EQ(Value(*loaded, s), Value(*dlg, s)) << s.strName;
        }
    EXPECT_EQ(g_aullInkConsumption[3], ullInk3);
    EXPECT_EQ(loaded->m_nTotalPrintedLength, 123456789012ULL);
    EXPECT_EQ(g_abyFeedCompTable[511], static_cast<BYTE>(511 * 7));
    EXPECT_EQ(loaded->m_tabAdjustment.m_nBidirApplied[3][7], -5);
    EXPECT_EQ(loaded->m_tabAdjustment.m_nHoriApplied[0][0], 500);
    EXPECT_EQ(loaded->m_tabCalibration.m_nHeadUnitVolt[63], -1);
    EXPECT_EQ(loaded->m_tabShip.m_strPrinterSerialNo, "PX7362-0042");
    // Loading also sets the edit copy of this setting, so that both start out equal.
    EXPECT_EQ(loaded->m_tabShip.m_nCompensationLinearSubScanEdit, loaded->m_tabShip.m_nCompensationLinearSubScan);
    EXPECT_EQ(loaded->m_tabShip.m_nCalibValue, 0);
}

// Checks the stored bytes themselves. A save and reload that agree with each other would still
// pass if both changed the layout, and registries already written would then be misread.
TEST_F(SettingsStoreTest, TheBlocksAndTheSerialNumberKeepTheirFixedLayouts)
{
    // The calibration table: 64 little-endian words, horizontal then bidirectional.
    BYTE abyTable[100] = {};
    abyTable[0] = 0xFE; // word 0 = -2
    abyTable[1] = abyTable[2] = abyTable[3] = 0xFF;
    // Eight colours per mode: mode 3, colour 0 is word 3 * 8 + 0 = 24, at byte offset 96. It is
    // the last whole word of these 100 bytes, so the bidirectional half is not stored at all.
    abyTable[4 * 24] = 9; // word 24: horizontal, mode 3, colour 0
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
    // Goes in as the room in the buffer and comes back as the size of the stored value: 64
    // characters of two bytes, 128.
    DWORD dwSize = sizeof abySerial;
    EXPECT_EQ(RegQueryValueEx(hKey, "Printer Serial No", nullptr, &dwType, abySerial, &dwSize), ERROR_SUCCESS);
    EXPECT_EQ(dwType, REG_SZ);
    EXPECT_EQ(dwSize, 128u);
    // Character 63 starts at byte 2 * 63 = 126: its low byte is 'S' and its high byte 0. The value
    // fills all 128 bytes.
    EXPECT_EQ(abySerial[126], 'S'); // UTF-16 little-endian, no room for a terminator
    EXPECT_EQ(abySerial[127], 0);
    BYTE abyCounter[8] = {};
    EXPECT_EQ(platform::RegistryReadBinary(hKey, "Total Printed Length", abyCounter, 8), 8);
    RegCloseKey(hKey);
    // Without a stored terminator the reader has to stop at the size of the value; the result is
    // exactly 64 characters.
    EXPECT_EQ(Reload()->m_tabShip.m_strPrinterSerialNo, CString(std::string(64, 'S')));
}

TEST_F(SettingsStoreTest, AnUnreadableKeyGivesTheBuiltInValues)
{
    // /dev/null is not a folder, so no file can be opened or made below it, not even by root, for
    // whom file permissions would be no obstacle.
    setenv("HELMO_REGISTRY", "/dev/null/registry.ini", 1);
    // Set to something other than the built-in 0, so that the check below sees the load reset it.
    g_nLanguage = 1;
    // Queued beforehand, because LoadSettings opens the message box and does not return until it
    // is answered.
    platform::test::AnswerNextModal(IDOK);
    dlg->LoadSettings();
    // An id of 0 marks a message box. Taking the list also empties it, so the check at the end
    // sees the box of the save alone.
    const std::vector<CString> shown = [] {
        std::vector<CString> v;
        for (UINT nID : platform::test::TakeOpenedModals())
            v.push_back(nID == 0 ? "box" : "dialog");
        return v;
    }();
    EXPECT_EQ(shown, std::vector<CString>{"box"});
    EXPECT_EQ(g_nLanguage, 0);
    EXPECT_EQ(g_nModelType, 11);
    // The built-in values are not the table's defaults for missing values: purging time is 3000
    // here against 1000, the sub scan 6 against 3, and the serial number is empty where a missing
    // one gives "None".
    EXPECT_EQ(dlg->m_tabShip.m_nPurgingTime, 3000);
    EXPECT_EQ(dlg->m_tabShip.m_nFeedCompensationSubScan, 6);
    EXPECT_EQ(dlg->m_tabShip.m_strPrinterSerialNo, "");
    EXPECT_EQ(dlg->m_tabShip.m_nHeaterControlTemperature[15], 320);
    EXPECT_EQ(dlg->m_tabShip.m_nHEADControl[12], 1);
    EXPECT_EQ(dlg->m_tabShip.m_nHeadGapBasePosition, 900);
    EXPECT_EQ(dlg->m_tabCalibration.m_nCalibDropSize, 3);
    EXPECT_EQ(dlg->m_nMediaRemainDistance, 320000000);
    // Nothing is written back: the save fails, and says so.
    platform::test::AnswerNextModal(IDOK);
    dlg->SaveSettings(1);
    EXPECT_EQ(platform::test::TakeOpenedModals(), std::vector<UINT>{0});
}

namespace fs = std::filesystem;

// Every message box while it lives, answered with OK.
class BoxRecorder {
public:
    // The handler holds a pointer to this object, so the recorder must stay at its address while
    // installed; this is why copying is deleted.
    BoxRecorder()
    {
        m_previous = platform::SetMessageBoxHandler([this](const CString& text, UINT) {
            texts.push_back(text);
            return IDOK;
        });
    }
    // Puts back the handler found at construction. Nested recorders therefore have to end in the
    // reverse order of their creation.
    ~BoxRecorder() { platform::SetMessageBoxHandler(m_previous); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<CString> texts;

private:
    platform::MessageBoxHandler m_previous;
};

// Binary, so line ends are compared as they are. A file that is missing or can't be opened gives
// an empty string.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The log keeps growing across tests and cases, so callers take a count before the step and
// compare the difference.
int CountInLog(const std::string& piece)
{
    const std::string text = helmo_test::RunLogText();
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

constexpr const char* kNotSaved = "Registry Save Error !\n\nThe settings were not saved.";
constexpr const char* kKeptUnread = "Registry Save Error !\n\nThe registry could not be read at start; the settings "
                                    "are not saved, so that what it holds is kept.";

// The registry in a folder of its own, which a fault can take whole.
class SettingsFaultTest : public SettingsStoreTest {
protected:
    // The variable has to be set before the base SetUp, which creates the registry key and would
    // otherwise do so at another path.
    void SetUp() override
    {
        fs::create_directories(folder);
        setenv("HELMO_REGISTRY", path.c_str(), 1);
        SettingsStoreTest::SetUp();
    }
    // Declared before path, which is built from it.
    const std::string folder = sandbox.dir().file("registry");
    const std::string path = folder + "/registry.ini";
};

// Starts a dialog while the registry can't be read, lifts the fault where possible, and saves
// twice. What the file held must stay, because the dialog has built-in values that would otherwise
// replace the user's settings.
TEST_F(SettingsFaultTest, ARegistryThatCouldNotBeReadAtStartIsNeverWrittenOver)
{
    struct Case {
        const char* pszCase;
        // Makes the fault for the start, given the registry as stored; empty, or why not here.
        std::function<std::string()> make;
        // Where what the registry held stays.
        std::string kept;
    };
    // Lives outside the cases because the fault has to last from make until after LoadSettings.
    std::unique_ptr<helmo_test::UnreadableFile> unreadable;
    const std::string target = sandbox.dir().file("elsewhere.ini");
    const Case cases[] = {
        {"a file of another user's that cannot be read",
         [&] {
             unreadable = std::make_unique<helmo_test::UnreadableFile>(path);
             return unreadable->Refusal();
         },
         path},
        {"a symbolic link in its place",
         [&] {
             // The content moves to target and the link takes its old name, so a save that
             // followed the link would show in target.
             fs::rename(path, target);
             fs::create_symlink(target, path);
             return std::string();
         },
         target},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // Clears what the previous case left. Removing a link removes the link and not its target,
        // and a name that does not exist is no error.
        fs::remove(path);
        fs::remove(target);
        // Written as the store writes it, but by another process: this one holds nothing of it.
        const std::string stored = "[General]\nLanguage%20Select=dword:00000001\nPurging%20Time=dword:000009c4\n";
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the fault is made. Language 1 and purging time 0x9c4 = 2500 differ from the
        // built-in 0 and 3000, so a value read in spite of the fault would be noticed.
        std::ofstream(path, std::ios::binary) << stored;
        if (const std::string refusal = c.make(); !refusal.empty())
            FAIL() << refusal;
        BoxRecorder boxes;
        const int nLogged = CountInLog("could not be read at start");
        auto started = std::make_unique<CHelmoDlg>();
        started->CreateRegistryKey();
        started->LoadSettings();
        // From here the file of the first case can be read again; the dialog has to remember that
        // its start failed. In the link case the pointer is empty and the link stays.
        unreadable.reset();
        // Nothing was read through the fault: the built-in values stand.
        EXPECT_EQ(g_nLanguage, 0);
        EXPECT_EQ(started->m_tabShip.m_nPurgingTime, 3000);
        EXPECT_EQ(boxes.texts,
                  (std::vector<CString>{"ERROR : Failed to create new registry key!", "Registry Open Error !"}));
        // Even once the file can be read, the built-in values never replace what it holds.
        started->SaveSettings(1);
        started->SaveSettings(1);
        helmo_test::MakeReadable(c.kept);
        EXPECT_EQ(Bytes(c.kept), stored);
        // Two boxes from the start and one for both saves together: the refusal is shown the first
        // time and not repeated.
        EXPECT_EQ(boxes.texts.size(), 3u);
        EXPECT_EQ(boxes.texts.back(), kKeptUnread);
        if (g_logFile.IsOpen()) {
            EXPECT_EQ(CountInLog("could not be read at start") - nLogged, 1);
        }
        g_nLanguage = 0;
    }
}

// Here the registry was read properly and the save itself fails. Each case first makes a good
// save, then the fault, then saves a changed value and compares the file with the good one.
TEST_F(SettingsFaultTest, AFailedSaveIsSaidAndLoggedAndTheOldFileStaysWhole)
{
    using helmo_test::FolderFault;
    struct Case {
        const char* pszCase;
        // Makes the fault before the start, or once the settings are loaded (bLoaded); empty,
        // or why not here.
        std::function<std::string(bool bLoaded)> make;
        // Where the registry as it was before the save stays.
        std::string kept;
    };
    std::unique_ptr<FolderFault> fault;
    const std::string moved = sandbox.dir().file("moved.ini");
    const Case cases[] = {
        {"a folder in its place",
         [&](bool bLoaded) {
             if (bLoaded) {
                 fs::rename(path, moved);
                 fs::create_directories(path);
             }
             return std::string();
         },
         moved},
        {"a symbolic link in its place",
         [&](bool bLoaded) {
             if (bLoaded) {
                 fs::rename(path, moved);
                 fs::create_symlink(moved, path);
             }
             return std::string();
         },
         moved},
        {"a full file system",
         [&](bool bLoaded) {
             if (!bLoaded) {
                 // Set up before the start, so that the good registry is written into the small
                 // file system; filling it waits until the settings are loaded.
                 fault = std::make_unique<FolderFault>(folder, FolderFault::Kind::SmallFileSystem);
                 return fault->Refusal();
             }
             return fault->Fill() ? std::string() : std::string("the file system did not fill");
         },
         path},
        {"a read-only folder",
         [&](bool bLoaded) {
             // Nothing before the start, because the first save must still be able to write into
             // the folder.
             if (!bLoaded)
                 return std::string();
             fault = std::make_unique<FolderFault>(folder, FolderFault::Kind::ReadOnly);
             return fault->Refusal();
         },
         path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // The last fault has to go first: the files of a folder that is still read-only could not
        // be removed.
        fault.reset();
        // The first case leaves a folder at this path, so a plain remove may not be enough. For a
        // link, remove_all takes away the link itself.
        fs::remove_all(path);
        fs::remove(moved);
        if (const std::string refusal = c.make(false); !refusal.empty())
            FAIL() << refusal;
        auto started = std::make_unique<CHelmoDlg>();
        started->CreateRegistryKey();
        started->LoadSettings();
        started->SaveSettings(1);
        const std::string saved = Bytes(path);
        // Bytes also gives an empty string for a missing file, so without this check two missing
        // files would compare as equal below.
        ASSERT_FALSE(saved.empty());
        if (const std::string refusal = c.make(true); !refusal.empty())
            FAIL() << refusal;
        BoxRecorder boxes;
        const int nLogged = CountInLog("The settings could not be saved to " + path);
        // Makes the settings differ from the saved ones, so that any write that got through would
        // change the bytes.
        started->m_tabShip.m_nPurgingTime = 1234;
        started->SaveSettings(1);
        // Unlike a registry that was unread at the start, every failed save is reported: two saves
        // give two boxes and two lines in the log.
        started->SaveSettings(1);
        EXPECT_EQ(boxes.texts, (std::vector<CString>{kNotSaved, kNotSaved}));
        if (g_logFile.IsOpen()) {
            EXPECT_EQ(CountInLog("The settings could not be saved to " + path) - nLogged, 2);
        }
        EXPECT_EQ(Bytes(c.kept), saved);
    }
    fault.reset();
}

} // namespace
