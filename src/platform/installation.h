#pragma once
// The installation settings: what the machine's installer sets once (controller address,
// the folder that stands for "D:\", access codes, the print-data back end, ...).
// One INI file, ~/.config/helmo/installation.ini, or the file named by HELMO_INSTALLATION.

#include "platform/cstring.h"

#include <map>
#include <mutex>
#include <span>
#include <string>

struct InstallationKey {
    const char* pszName;
    const char* pszDefault;
    const char* pszMeaning;
};

class CInstallationSettings {
public:
    static CInstallationSettings& Instance();

    // Every key the console knows, with its default (README lists them).
    static std::span<const InstallationKey> Keys();

    std::string FilePath() const;

    // The value set in the file, else the key's default.
    CString GetString(const char* pszKey) const;
    int GetInt(const char* pszKey) const;
    bool IsSet(const char* pszKey) const;

    // Stores a value and rewrites the file atomically; false when it cannot be written.
    bool SetString(const char* pszKey, const CString& value);

    // Reads the file again (tests change HELMO_INSTALLATION between cases).
    void Reload();

private:
    CInstallationSettings();
    void LoadLocked();

    mutable std::mutex m_lock;
    std::map<std::string, std::string> m_values;
    std::string m_path;
};
