#pragma once
// The installation settings: what the machine's installer sets once (controller address,
// the folder that stands for "D:\", access codes, the print-data back end, ...).
// One INI file, ~/.config/helmo/installation.ini, or the file named by HELMO_INSTALLATION.
// Every value is checked when the file is read: a value its key does not allow is reported
// (on standard error, and by the program in its run-time log) and the key's default is
// used instead.

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The values as the file holds them, by key.
using InstallationValues = std::map<std::string, std::string>;

struct InstallationKey {
    const char* pszName;
    const char* pszDefault;
    const char* pszMeaning;
    // What a value must be, as a report says it, and the check (which may look at the
    // values used for other keys).
    const char* pszExpected;
    bool (*pfnValid)(const std::string& value, const InstallationValues& values);
};

class CInstallationSettings {
public:
    static CInstallationSettings& Instance();

    // Every key the console knows, with its default (README lists them).
    static std::span<const InstallationKey> Keys();

    std::string FilePath() const;

    // The value set in the file when its key allows it, else the key's default.
    CString GetString(const char* pszKey) const;
    int GetInt(const char* pszKey) const;
    bool IsSet(const char* pszKey) const;

    // One line per value of the file that was refused at the last read: the key, the value
    // and the default used instead.
    std::vector<std::string> Problems() const;

    // Stores a value and rewrites the file atomically, readable by its owner only (it holds
    // the access-code hashes); false when the key does not allow the value, the file cannot
    // be written, or it was there but could not be read at the last read.
    bool SetString(const char* pszKey, const CString& value);

    // Reads the file again (tests change HELMO_INSTALLATION between cases).
    void Reload();

private:
    CInstallationSettings();
    void LoadLocked();
    mutable std::mutex m_lock;
    InstallationValues m_values; // as in the file, refused ones included
    std::vector<std::string> m_problems;
    std::string m_path;
    bool m_bUnread = false; // the file is there but could not be read: it is never rewritten
};

namespace platform {
// Four decimal numbers of 0 to 255 joined by dots, without leading zeros or anything else.
bool ParseDottedIpv4(std::string_view text, BYTE (&abyIp)[4]);
} // namespace platform
