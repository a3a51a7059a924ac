#include "platform/installation.h"

#include "platform/files.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace {

// Access codes are stored as "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". The machine
// is delivered with none: the installer sets each one.
const InstallationKey kKeys[] = {
    {"ControllerAddress", "127.0.0.1", "dotted address of the machine controller"},
    {"PortOffset", "0", "added to the controller ports 5508, 8000 and 6000 (for side-by-side tests)"},
    {"DriveD", "", "folder that stands for \"D:\\\" (empty: the user's home folder)"},
    {"OnScreenKeyboard", "/usr/bin/onboard", "absolute path of the on-screen keyboard program"},
    {"PrintDataBackend", "simulated", "print-data devices: \"simulated\" (card and USB handed to helmo-sim) or \"libusb\" (a real USB device)"},
    {"PrintDataPort", "8001", "port of the simulated controller's print-data input, which the simulated card and USB device send to (PortOffset is added)"},
    {"SimulatedUsbPlugged", "0", "1: the simulated USB print-data device is plugged in at start (USB is then chosen over the card)"},
    {"AccessCodeLevel1", "", "hash of the operator level 1 code (6 digits), set with Helmo --set-access-code AccessCodeLevel1; none: level 1 cannot be entered"},
    {"AccessCodeLevel2", "", "hash of the operator level 2 code (4 digits), set with Helmo --set-access-code AccessCodeLevel2; none: level 2 cannot be entered"},
    {"AccessCodeLevel3", "", "hash of the first operator level 3 code (8 digits), set with Helmo --set-access-code AccessCodeLevel3"},
    {"AccessCodeLevel3Second", "", "hash of the second operator level 3 code (8 digits), set with Helmo --set-access-code AccessCodeLevel3Second"},
};

std::string HomeFolder()
{
    if (const char* h = std::getenv("HOME"); h && *h)
        return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

const InstallationKey* FindKey(const char* pszKey)
{
    for (const auto& k : kKeys)
        if (std::string_view(k.pszName) == pszKey)
            return &k;
    return nullptr;
}

std::string Trimmed(const std::string& s)
{
    const std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

} // namespace

CInstallationSettings& CInstallationSettings::Instance()
{
    static CInstallationSettings s;
    return s;
}

std::span<const InstallationKey> CInstallationSettings::Keys()
{
    return kKeys;
}

CInstallationSettings::CInstallationSettings()
{
    std::lock_guard lock(m_lock);
    LoadLocked();
}

std::string CInstallationSettings::FilePath() const
{
    std::lock_guard lock(m_lock);
    return m_path;
}

void CInstallationSettings::Reload()
{
    std::lock_guard lock(m_lock);
    LoadLocked();
}

void CInstallationSettings::LoadLocked()
{
    if (const char* env = std::getenv("HELMO_INSTALLATION"); env && *env)
        m_path = env;
    else
        m_path = HomeFolder() + "/.config/helmo/installation.ini";
    m_values.clear();
    std::vector<CString> lines;
    if (!platform::ReadTextLines(CString(m_path), lines))
        return;
    for (const CString& line : lines) {
        const std::string s = Trimmed(line.str());
        if (s.empty() || s[0] == '#' || s[0] == ';' || s[0] == '[')
            continue;
        const std::size_t eq = s.find('=');
        if (eq == std::string::npos)
            continue;
        m_values[Trimmed(s.substr(0, eq))] = Trimmed(s.substr(eq + 1));
    }
}

CString CInstallationSettings::GetString(const char* pszKey) const
{
    std::lock_guard lock(m_lock);
    if (auto it = m_values.find(pszKey); it != m_values.end())
        return CString(it->second);
    const InstallationKey* k = FindKey(pszKey);
    return CString(k ? k->pszDefault : "");
}

int CInstallationSettings::GetInt(const char* pszKey) const
{
    const CString s = GetString(pszKey);
    char* end = nullptr;
    const long v = std::strtol(s.GetString(), &end, 10);
    return end && end != s.GetString() ? static_cast<int>(v) : 0;
}

bool CInstallationSettings::IsSet(const char* pszKey) const
{
    std::lock_guard lock(m_lock);
    return m_values.count(pszKey) != 0;
}

bool CInstallationSettings::SetString(const char* pszKey, const CString& value)
{
    if (value.Find('\n') >= 0 || value.Find('\r') >= 0 || !pszKey || !*pszKey)
        return false;
    std::lock_guard lock(m_lock);
    auto values = m_values;
    values[pszKey] = value.str();
    std::string text = "# Helmo installation settings\n[installation]\n";
    for (const auto& [k, v] : values)
        text += k + "=" + v + "\n";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ec);
    if (!platform::WriteFileAtomic(CString(m_path), text.data(), text.size()))
        return false;
    m_values.swap(values);
    return true;
}
