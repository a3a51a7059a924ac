#pragma once
// The registry settings table: every value of the key HKCU "Software\Korvel_PX_7362" with its
// name, kind, holder, limits and default, in the order of reading and writing. Load, save and
// the built-in values (the key cannot be opened) all walk this one table.

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <climits>
#include <span>
#include <string>
#include <vector>

class CHelmoDlg;

enum class SettingKind { Dword, Block, String };

// How a byte block is laid out in the registry: raw bytes, one unsigned 64-bit counter, or
// signed 32-bit words, each little-endian.
enum class BlockLayout { Bytes, Uint64, Int32Words };

// The holder of a block: one region, or two that follow each other in the registry value.
struct BlockRef {
    BlockLayout layout = BlockLayout::Bytes;
    void* pData = nullptr;
    DWORD nBytes = 0;
    void* pData2 = nullptr;
    DWORD nBytes2 = 0;
};

using IntHolder = int& (*)(CHelmoDlg& dlg, int nEntry);
using BlockHolder = BlockRef (*)(CHelmoDlg& dlg, int nEntry);
using StringHolder = CString& (*)(CHelmoDlg& dlg);
using SettingHook = void (*)(CHelmoDlg& dlg);

// A limit: a number, or one of the model's key-pad limits held by the main dialog.
struct SettingLimit {
    int nValue = 0;
    int CHelmoDlg::*pModel = nullptr;

    constexpr SettingLimit(int n) : nValue(n) {}
    constexpr SettingLimit(int CHelmoDlg::*p) : pModel(p) {}
    int Resolve(const CHelmoDlg& dlg) const;
};

// The suffixes a family of values is named with, in the order of its entries.
using SettingFamily = std::span<const char* const>;

constexpr int kSameAsDefault = INT_MIN;

struct SettingRow {
    const char* pszName; // "%s" stands for the family's suffix
    SettingKind kind;
    IntHolder pfnInt = nullptr;
    BlockHolder pfnBlock = nullptr;
    StringHolder pfnString = nullptr;
    SettingLimit min = 0;
    SettingLimit max = 0;
    int nDefault = 0;
    const char* pszDefault = ""; // the string's default
    SettingFamily family = {};
    // The row and the nGroupRows - 1 rows after it repeat, as a group, for each suffix.
    int nGroupRows = 1;
    const int* pnEntryDefaults = nullptr; // per entry, instead of nDefault
    // When the key cannot be opened: the value given instead of the default, the string
    // given instead of its default, and how many entries of the array get it.
    int nBuiltIn = kSameAsDefault;
    const char* pszBuiltIn = nullptr;
    int nBuiltInEntries = 0;
    // Runs after the value was read (or given its built-in value).
    SettingHook pfnAfterLoad = nullptr;

    constexpr SettingRow Family(SettingFamily f, int nRows = 1) const
    {
        SettingRow r = *this;
        r.family = f;
        r.nGroupRows = nRows;
        return r;
    }
    constexpr SettingRow EntryDefaults(const int* p) const
    {
        SettingRow r = *this;
        r.pnEntryDefaults = p;
        return r;
    }
    constexpr SettingRow BuiltIn(int nValue, int nEntries = 0) const
    {
        SettingRow r = *this;
        r.nBuiltIn = nValue;
        r.nBuiltInEntries = nEntries;
        return r;
    }
    constexpr SettingRow BuiltInText(const char* psz) const
    {
        SettingRow r = *this;
        r.pszBuiltIn = psz;
        return r;
    }
    constexpr SettingRow After(SettingHook pfn) const
    {
        SettingRow r = *this;
        r.pfnAfterLoad = pfn;
        return r;
    }
};

// One registry value: its name and the row and entry it comes from.
struct SettingDescriptor {
    std::string strName;
    const SettingRow* pRow;
    int nEntry; // index in the family, 0 for a single value
    int nDefault;
};

std::span<const SettingRow> SettingRows();
// The table with its families spelled out, in the order of reading and writing.
const std::vector<SettingDescriptor>& SettingDescriptors();

// A value taken from a file, within the limits of the 32-bit registry setting of that name
// (the model's limits resolved); false, and the value left, when there is no such setting.
bool ClampToSetting(const CHelmoDlg& dlg, const char* pszName, int& nValue);
