/*
 * Moves the main dialog's settings between its members and the registry. LoadSettings and
 * SaveSettings walk the same descriptor table, whose rows give each value's name, kind, limits and
 * place in the dialog; small helpers convert numbers, blocks and serial texts to and from their
 * stored bytes. When the store cannot be opened, LoadSettings falls back on built-in values and,
 * unless the store was simply absent, sets m_bSettingsUnread, which makes SaveSettings refuse
 * while it is set.
 */
#include "app/settings_store.h"

#include "core/editions.h"
#include "core/log_file.h"
#include "app/helmo_dlg.h"
#include "app/settings_table.h"
#include "platform/byte_order.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "text/language.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// The model's key-pad limits; lengths in 0.1 mm, the gap limit in whole millimetres.
struct ModelLimitRow {
    int nModelType;
    int nLeftMarginMin, nLeftMarginMax;
    int nTopMarginMin, nTopMarginMax;
    int nGapRangeMin, nGapRangeMax;
    int nGapLimit;
};
// For example, the left margin's 17000 is 1700.0 mm and the top margin's -10000 is -1000.0 mm,
// while the gap limit's 1800 is 1800 mm as it stands.
constexpr ModelLimitRow kModelLimits[] = {
    {kModelPx7362, 0, 17000, -10000, 10000, 0, 150, 1800},
};

// Turns stored bytes into the block's memory. A block may have two parts, stored back to back:
// with 8 and 4 bytes, the second is read from offset 8. Numbers are stored low byte first, so they
// are converted, not copied.
void DecodeBlock(const BlockRef& b, const BYTE* pBytes)
{
    const auto decode = [&](void* pData, DWORD nBytes, const BYTE* p) {
        switch (b.layout) {
        case BlockLayout::Bytes: std::memcpy(pData, p, nBytes); break;
        // Takes eight bytes whatever nBytes says, so a Uint64 part must be declared with 8.
        case BlockLayout::Uint64: *static_cast<ULONGLONG*>(pData) = LoadLE64(p); break;
        case BlockLayout::Int32Words: {
            int* pWords = static_cast<int*>(pData);
            for (DWORD w = 0; w < nBytes / 4; ++w)
                pWords[w] = static_cast<int>(LoadLE32(p + 4 * w));
            break;
        }
        }
    };
    decode(b.pData, b.nBytes, pBytes);
    if (b.pData2)
        decode(b.pData2, b.nBytes2, pBytes + b.nBytes);
}

// The exact mirror of DecodeBlock: a layout added or changed in one must be changed in the other,
// or saved blocks come back wrong.
void EncodeBlock(const BlockRef& b, BYTE* pBytes)
{
    const auto encode = [&](const void* pData, DWORD nBytes, BYTE* p) {
        switch (b.layout) {
        case BlockLayout::Bytes: std::memcpy(p, pData, nBytes); break;
        case BlockLayout::Uint64: StoreLE64(p, *static_cast<const ULONGLONG*>(pData)); break;
        case BlockLayout::Int32Words: {
            const int* pWords = static_cast<const int*>(pData);
            for (DWORD w = 0; w < nBytes / 4; ++w)
                StoreLE32(p + 4 * w, static_cast<DWORD>(pWords[w]));
            break;
        }
        }
    };
    encode(b.pData, b.nBytes, pBytes);
    if (b.pData2)
        encode(b.pData2, b.nBytes2, pBytes + b.nBytes);
}

DWORD BlockSize(const BlockRef& b)
{
    // nBytes2 counts even when pData2 is null, so a block of one part must leave it 0.
    return b.nBytes + b.nBytes2;
}

void ReadSerialNo(HKEY hKey, const char* pszName, CString& strSerial)
{
    // Twice the field, zeroed, so the text always ends within the buffer.
    BYTE szBuffer[2 * kSerialNoFieldBytes] = {};
    DWORD dwType = 0;
    DWORD dwSize = kSerialNoFieldBytes;
    const LSTATUS nResult = RegQueryValueEx(hKey, pszName, nullptr, &dwType, szBuffer, &dwSize);
    // Only a missing value or one of another type gives "None". Other errors go on to the buffer,
    // which starts as zeros.
    if (nResult == ERROR_FILE_NOT_FOUND || (nResult == ERROR_SUCCESS && dwType != REG_SZ)) {
        strSerial = "None";
        return;
    }
    strSerial = ReadUtf16Field(szBuffer, kSerialNoFieldBytes / 2);
}

void WriteSerialNo(HKEY hKey, const char* pszName, const CString& strSerial)
{
    // A number of 64 characters or more fills the whole field, without a terminating zero.
    BYTE szBuffer[2 * kSerialNoFieldBytes] = {};
    WriteUtf16Field(szBuffer, sizeof szBuffer / 2, strSerial);
    // The stored size is the same for each text: a short one is followed by the buffer's zeros,
    // and characters past the field are not stored.
    RegSetValueEx(hKey, pszName, 0, REG_SZ, szBuffer, kSerialNoFieldBytes);
}

// A settings save that did not reach the registry: said and logged every time, so that no
// one takes the settings for saved.
constexpr const char* kSettingsNotSaved = "Registry Save Error !\n\nThe settings were not saved.";
// The registry could not be read at start: saving the built-in values would replace it.
constexpr const char* kSettingsKept = "Registry Save Error !\n\nThe registry could not be read at start; the "
                                      "settings are not saved, so that what it holds is kept.";

// Why the registry file cannot be used, for the log; strOtherwise when the file itself opens.
std::string RegistryFileProblem(const std::string& strOtherwise)
{
    // Finds the cause by probing the file afresh, not from the registry call's result.
    const CString path(platform::RegistryFilePath());
    switch (platform::ProbeLoad(path)) {
    case platform::LoadResult::Missing: return "it is not there";
    // errno must still be the probe's, so no other call may come between.
    case platform::LoadResult::Unreadable: return platform::OpenFailureText(path, errno);
    case platform::LoadResult::Read: break;
    }
    return strOtherwise;
}

void ReportSettingsNotSaved(const std::string& strWhy)
{
    // Logged before the box opens, since the box waits for an answer.
    g_logFile.Write("The settings could not be saved to %s: %s.\n", platform::RegistryFilePath().c_str(),
                    strWhy.c_str());
    AfxMessageBox(kSettingsNotSaved, MB_OK);
}

} // namespace

void ClampValue(int* pValue, int nMin, int nMax)
{
    // Expects nMin not above nMax. With 0 to 150, 200 becomes 150 and -5 becomes 0.
    if (*pValue > nMax)
        *pValue = nMax;
    else if (*pValue < nMin)
        *pValue = nMin;
}

void ReadRegDword(HKEY hKey, const char* pszName, int* pDest, int nMin, int nMax, int nDefault)
{
    // A value that is not a 32-bit one counts as missing.
    DWORD dwNumber = 0;
    // The cast keeps negative numbers: a stored 0xFFFFFFFF is read as -1. The default goes through
    // the clamp too, so it cannot leave the range either.
    int nValue = platform::RegistryReadDword(hKey, pszName, dwNumber) ? static_cast<int>(dwNumber) : nDefault;
    ClampValue(&nValue, nMin, nMax);
    *pDest = nValue;
}

void ReadRegBinary(HKEY hKey, const char* pszName, void* pDest, DWORD nSize)
{
    // A negative result is a failed read; the destination is then all zeros rather than left with
    // older content.
    if (platform::RegistryReadBinary(hKey, pszName, pDest, nSize) < 0)
        std::memset(pDest, 0, nSize);
}

void WriteRegDword(HKEY hKey, const char* pszName, int nValue)
{
    BYTE abyValue[4];
    // REG_DWORD is stored low byte first; -1 becomes FF FF FF FF and ReadRegDword gives -1 back.
    StoreLE32(abyValue, static_cast<DWORD>(nValue));
    RegSetValueEx(hKey, pszName, 0, REG_DWORD, abyValue, sizeof abyValue);
}

void WriteRegBinary(HKEY hKey, const char* pszName, const void* pSource, DWORD nSize)
{
    RegSetValueEx(hKey, pszName, 0, REG_BINARY, static_cast<const BYTE*>(pSource), nSize);
}

void CHelmoDlg::CreateRegistryKey()
{
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    // An existing key is opened with its values untouched, so this may run at each start.
    const LSTATUS nResult = RegCreateKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_ALL_ACCESS, nullptr, &hKey, &dwDisposition);
    if (nResult != ERROR_SUCCESS)
        AfxMessageBox("ERROR : Failed to create new registry key!", MB_OK);
    if (hKey)
        RegCloseKey(hKey);
}

void CHelmoDlg::SetModelLimits()
{
    // g_nModelType must be set before the call. A model without a row leaves the limits as they
    // were.
    for (const ModelLimitRow& m : kModelLimits) {
        if (m.nModelType != g_nModelType)
            continue;
        m_nLeftMarginMin = m.nLeftMarginMin;
        m_nLeftMarginMax = m.nLeftMarginMax;
        m_nTopMarginMin = m.nTopMarginMin;
        m_nTopMarginMax = m.nTopMarginMax;
        m_nGapRangeMin = m.nGapRangeMin;
        m_nGapRangeMax = m.nGapRangeMax;
        m_nGapLimit = m.nGapLimit;
    }
}

void CHelmoDlg::LoadSettings()
{
    HKEY hKey = nullptr;
    if (const LSTATUS nOpen = RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_READ, &hKey);
        nOpen != ERROR_SUCCESS) {
        // A store that is not there holds nothing to keep; one that is there is kept whole.
        m_bSettingsUnread = nOpen != ERROR_FILE_NOT_FOUND;
        g_logFile.Write("The settings could not be read from %s: %s; the built-in values are used.\n",
                        platform::RegistryFilePath().c_str(),
                        RegistryFileProblem("its content could not be read").c_str());
        AfxMessageBox("Registry Open Error !", MB_OK);
        g_nLanguage = 0;
        g_nModelType = kModelPx7362;
        SetModelLimits();
        for (const SettingDescriptor& d : SettingDescriptors()) {
            const SettingRow& row = *d.pRow;
            switch (row.kind) {
            case SettingKind::Dword: {
                const int nValue = row.nBuiltIn == kSameAsDefault ? d.nDefault : row.nBuiltIn;
                // Built-in values are taken as they are, without the clamp that values from the
                // registry get.
                row.pfnInt(*this, d.nEntry) = nValue;
                // Arrays longer than their family get the value in every entry.
                if (d.nEntry == 0)
                    for (int e = 0; e < row.nBuiltInEntries; ++e)
                        row.pfnInt(*this, e) = nValue;
                break;
            }
            case SettingKind::Block: {
                const BlockRef b = row.pfnBlock(*this, d.nEntry);
                std::memset(b.pData, 0, b.nBytes);
                if (b.pData2)
                    std::memset(b.pData2, 0, b.nBytes2);
                break;
            }
            case SettingKind::String: row.pfnString(*this) = row.pszBuiltIn ? row.pszBuiltIn : row.pszDefault; break;
            }
            // Runs here as well, so that a row's follow-up work is also done for its built-in
            // value.
            if (row.pfnAfterLoad)
                row.pfnAfterLoad(*this);
        }
        m_tabCalibration.m_nCalibRightMargin = 0;
        return;
    }

    for (const SettingDescriptor& d : SettingDescriptors()) {
        const SettingRow& row = *d.pRow;
        const char* pszName = d.strName.c_str();
        switch (row.kind) {
        case SettingKind::Dword:
            // The limits are resolved against the dialog as it stands now, so one that depends on
            // another setting needs that setting's row earlier in the table.
            ReadRegDword(hKey, pszName, &row.pfnInt(*this, d.nEntry), row.min.Resolve(*this), row.max.Resolve(*this),
                         d.nDefault);
            break;
        case SettingKind::Block: {
            // Zeroed first, so that a shorter stored value leaves zeros behind it.
            const BlockRef b = row.pfnBlock(*this, d.nEntry);
            // Both parts of a block together must fit these 1024 bytes, here and in SaveSettings.
            BYTE abyBlock[1024] = {};
            ReadRegBinary(hKey, pszName, abyBlock, BlockSize(b));
            DecodeBlock(b, abyBlock);
            break;
        }
        case SettingKind::String: ReadSerialNo(hKey, pszName, row.pfnString(*this)); break;
        }
        if (row.pfnAfterLoad)
            row.pfnAfterLoad(*this);
    }
    RegCloseKey(hKey);
}

void CHelmoDlg::SaveSettings(int bReadRtlCheckBox)
{
    // Read before the checks below, so the member follows the box even when nothing gets saved;
    // without the page or the box it keeps its value.
    if (bReadRtlCheckBox && m_tabPrint.GetSafeHwnd() && m_tabPrint.GetDlgItem(IDC_RTL_ERROR_CHECK))
        m_tabPrint.m_bRtlFileErrorCheck = m_tabPrint.IsDlgButtonChecked(IDC_RTL_ERROR_CHECK) ? 1 : 0;

    if (m_bSettingsUnread) {
        // The refusal is said once, while failed saves further down are reported each time.
        if (!m_bSettingsRefusalSaid) {
            m_bSettingsRefusalSaid = true;
            g_logFile.Write("The settings are not saved: %s could not be read at start.\n",
                            platform::RegistryFilePath().c_str());
            AfxMessageBox(kSettingsKept, MB_OK);
        }
        return;
    }
    HKEY hKey = nullptr;
    // Opens only, never creates: the key must already exist, as CreateRegistryKey provides, or the
    // save is reported as failed.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_WRITE, &hKey) != ERROR_SUCCESS) {
        ReportSettingsNotSaved(RegistryFileProblem("it cannot be written"));
        return;
    }
    for (const SettingDescriptor& d : SettingDescriptors()) {
        const SettingRow& row = *d.pRow;
        const char* pszName = d.strName.c_str();
        switch (row.kind) {
        // Written without a range check; the clamp comes when the value is next loaded.
        case SettingKind::Dword: WriteRegDword(hKey, pszName, row.pfnInt(*this, d.nEntry)); break;
        case SettingKind::Block: {
            const BlockRef b = row.pfnBlock(*this, d.nEntry);
            BYTE abyBlock[1024] = {};
            EncodeBlock(b, abyBlock);
            WriteRegBinary(hKey, pszName, abyBlock, BlockSize(b));
            break;
        }
        case SettingKind::String: WriteSerialNo(hKey, pszName, row.pfnString(*this)); break;
        }
    }
    // Closing the key writes the file, whole and atomically; the old one stays when it fails.
    if (RegCloseKey(hKey) != ERROR_SUCCESS)
        ReportSettingsNotSaved(RegistryFileProblem("it or its folder could not be written"));
}
