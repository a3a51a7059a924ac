/*
 * Reads installation settings from a text file of key=value lines, checks them and supplies
 * defaults. LoadLocked stores every pair it finds, while kKeys gives the known keys a default and
 * a check that Effective applies at each read. A rejected value is reported in the problems and on
 * stderr but stays stored. SetString checks the new value, rewrites the whole file and only then
 * changes the values in memory. Methods that touch the path, values or problems hold m_lock; the
 * helper functions take no lock and work on the map passed to them.
 */
#include "platform/installation.h"

#include "platform/access_code_hash.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <charconv>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// An optional sign and decimal digits, nothing else.
bool ParseInteger(const std::string& s, long long& v)
{
    // The sign is taken off by hand and the digits are read as unsigned. A second sign, as in
    // "+-5", fails the digit test.
    std::string_view t = s;
    const bool bNegative = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '-' || t[0] == '+'))
        t.remove_prefix(1);
    if (t.empty() || t[0] < '0' || t[0] > '9')
        return false;
    unsigned long long u = 0;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), u);
    // Trailing characters such as the "x" in "12x" are refused. The limit of LLONG_MAX keeps both
    // the cast and the negation from overflowing, at the price of refusing the lowest long long
    // value.
    if (ec != std::errc() || ptr != t.data() + t.size() || u > static_cast<unsigned long long>(LLONG_MAX))
        return false;
    v = bNegative ? -static_cast<long long>(u) : static_cast<long long>(u);
    return true;
}

// The value a key has: the file's when its check takes it, else the default.
std::string Effective(const InstallationValues& values, std::string_view key);

bool IsDottedIpv4(const std::string& v, const InstallationValues&)
{
    BYTE abyIp[4];
    return platform::ParseDottedIpv4(v, abyIp);
}

bool IsPort(const std::string& v, const InstallationValues&)
{
    long long n = 0;
    return ParseInteger(v, n) && n >= 1 && n <= 65535;
}

// Every port the console connects to, moved by the offset, stays a port.
bool IsPortOffset(const std::string& v, const InstallationValues& values)
{
    long long nOffset = 0;
    long long nPrintData = 0;
    // The print-data port is taken through Effective, so a bad entry in the file counts as the
    // default 8001 and the value is between 1 and 65535 in the sums below.
    if (!ParseInteger(v, nOffset) || !ParseInteger(Effective(values, "PrintDataPort"), nPrintData))
        return false;
    for (const long long nPort : {5508LL, 8000LL, 6000LL, nPrintData})
        if (nOffset < 1 - nPort || nOffset > 65535 - nPort)
            return false;
    return true;
}

bool IsAbsolutePath(const std::string& v, const InstallationValues&)
{
    // Only the form is checked, not whether the path exists.
    return !v.empty() && v[0] == '/';
}

// Empty stands for the home folder; "~" and "~/..." lie inside it.
bool IsFolderOrEmpty(const std::string& v, const InstallationValues& values)
{
    return v.empty() || v == "~" || v.rfind("~/", 0) == 0 || IsAbsolutePath(v, values);
}

bool IsBackend(const std::string& v, const InstallationValues&)
{
    return v == "simulated" || v == "libusb";
}

bool IsFlag(const std::string& v, const InstallationValues&)
{
    return v == "0" || v == "1";
}

bool IsAccessCodeHashOrEmpty(const std::string& v, const InstallationValues&)
{
    platform::AccessCodeHash hash;
    return v.empty() || platform::ParseAccessCodeHash(v, hash);
}

constexpr const char* kHashExpected = "empty, or a hash made by Helmo --set-access-code";

// Access codes are stored as "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". The machine
// is delivered with no operator level codes: the installer sets each one.
const InstallationKey kKeys[] = {
    {"ControllerAddress", "127.0.0.1", "dotted address of the machine controller", "a dotted IPv4 address",
     IsDottedIpv4},
    {"PortOffset", "0", "added to the controller ports 5508, 8000 and 6000 (for side-by-side tests)",
     "a whole number that keeps the ports 5508, 8000, 6000 and PrintDataPort within 1 to 65535", IsPortOffset},
    {"DriveD", "", "folder that stands for \"D:\\\" (empty: the user's home folder)",
     "empty, or an absolute folder path (\"~/\" for the home folder)", IsFolderOrEmpty},
    {"OnScreenKeyboard", "/usr/bin/onboard", "absolute path of the on-screen keyboard program", "an absolute path",
     IsAbsolutePath},
    {"PrintDataBackend", "simulated",
     "print-data devices: \"simulated\" (card and USB handed to helmo-sim) or \"libusb\" (a real USB device)",
     "\"simulated\" or \"libusb\"", IsBackend},
    {"PrintDataPort", "8001",
     "port of the simulated controller's print-data input, which the simulated card and USB device send to (PortOffset is added)",
     "a port from 1 to 65535", IsPort},
    {"SimulatedUsbPlugged", "0",
     "1: the simulated USB print-data device is plugged in at start (USB is then chosen over the card)", "0 or 1",
     IsFlag},
    {"AccessCodeLevel1", "",
     "hash of the operator level 1 code (6 digits), set with Helmo --set-access-code AccessCodeLevel1; none: level 1 cannot be entered",
     kHashExpected, IsAccessCodeHashOrEmpty},
    {"AccessCodeLevel2", "",
     "hash of the operator level 2 code (4 digits), set with Helmo --set-access-code AccessCodeLevel2; none: level 2 cannot be entered",
     kHashExpected, IsAccessCodeHashOrEmpty},
    {"AccessCodeLevel3", "",
     "hash of the first operator level 3 code (8 digits), set with Helmo --set-access-code AccessCodeLevel3",
     kHashExpected, IsAccessCodeHashOrEmpty},
    {"AccessCodeLevel3Second", "",
     "hash of the second operator level 3 code (8 digits), set with Helmo --set-access-code AccessCodeLevel3Second",
     kHashExpected, IsAccessCodeHashOrEmpty},
    // The total print time clear code has always been the empty code: its hash is the default.
    {"AccessCodeTotalPrintTimeClear",
     "pbkdf2-sha256$600000$d6f1b42926f243abfcb2f070828e1445$21e240bcd05efad361c8b211de6e7a2722c1e9cbe2666b8ac8fe6354effcdb02",
     "hash of the factory setup's total print time clear code (0 to 8 digits), set with Helmo --set-access-code AccessCodeTotalPrintTimeClear; the default is the hash of the empty code",
     kHashExpected, IsAccessCodeHashOrEmpty},
    // The machine is delivered with the calibration code 4729; this is its hash.
    {"AccessCodeCalibration",
     "pbkdf2-sha256$600000$8eb69e49365b95277fecf3b00985463e$d59aeeadff1c280d7f223e1510ca427fa817b610b32ac0d873e135e0cbcdc651",
     "hash of the calibration access code (1 to 8 digits) that shows the first factory calibration page, set with Helmo --set-access-code AccessCodeCalibration",
     kHashExpected, IsAccessCodeHashOrEmpty},
};

// Names must match exactly, case included. The result points into the static table and is null for
// a key that has no row.
const InstallationKey* FindKey(std::string_view key)
{
    for (const auto& k : kKeys)
        if (key == k.pszName)
            return &k;
    return nullptr;
}

bool Allowed(const InstallationKey& key, const std::string& value, const InstallationValues& values)
{
    return !key.pfnValid || key.pfnValid(value, values);
}

// The check can call back into this function: PortOffset asks for PrintDataPort, whose own check
// reads no other key, so the recursion ends there. Two checks that read each other's keys would
// never return.
std::string Effective(const InstallationValues& values, std::string_view key)
{
    const InstallationKey* k = FindKey(key);
    const auto it = values.find(std::string(key));
    // Checking at each read lets one setting affect another: offset 57000 is fine with print-data
    // port 8001, but after that port becomes 9000 the limit is 56535 and the offset reads as 0. A
    // key without a row is returned unchecked, or as empty text when it is not set.
    if (it != values.end() && (!k || Allowed(*k, it->second, values)))
        return it->second;
    return k ? k->pszDefault : "";
}

std::string Trimmed(const std::string& s)
{
    // Including the carriage return lets files with Windows line ends give the same values.
    const std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

} // namespace

namespace platform {

// Needs exactly four decimal numbers with single dots between them and nothing around them. The
// bytes are collected in parts first, so abyIp is untouched on failure.
bool ParseDottedIpv4(std::string_view text, BYTE (&abyIp)[4])
{
    BYTE parts[4] = {};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != '.')
                return false;
            ++at;
        }
        const std::size_t nFirst = at;
        unsigned value = 0;
        // Stopping after four digits keeps the value at 9999 or less, so it cannot overflow, and
        // still lets the test below see that there were more than three.
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && at - nFirst < 4; ++at)
            value = value * 10 + static_cast<unsigned>(text[at] - '0');
        const std::size_t nDigits = at - nFirst;
        // A leading zero would read as octal elsewhere ("010" is 8 to inet_aton).
        if (nDigits == 0 || nDigits > 3 || value > 255 || (nDigits > 1 && text[nFirst] == '0'))
            return false;
        parts[i] = static_cast<BYTE>(value);
    }
    if (at != text.size())
        return false;
    for (int i = 0; i < 4; ++i)
        abyIp[i] = parts[i];
    return true;
}

} // namespace platform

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
    // LoadLocked expects its caller to hold the lock, here as in Reload.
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
    // The variable is read at each load, so a Reload can move to another file. An empty variable
    // counts as not set.
    if (const char* env = std::getenv("HELMO_INSTALLATION"); env && *env)
        m_path = env;
    else
        m_path = platform::HomeFolder() + "/.config/helmo/installation.ini";
    // A reload starts from nothing, so keys removed from the file return to their defaults, and a
    // file that has become readable can be written again.
    m_values.clear();
    m_problems.clear();
    m_bUnread = false;
    std::vector<CString> lines;
    // A missing file is no problem to report: the early return leaves the values empty and
    // m_bUnread false, so that SetString can create the file.
    if (!platform::ReadTextLines(CString(m_path), lines)) {
        // A file that is there but cannot be read keeps what it holds: no value set in this
        // run replaces it with a file that has only the values set since.
        if (platform::ProbeLoad(CString(m_path)) == platform::LoadResult::Missing)
            return;
        m_bUnread = true;
        m_problems.push_back("the installation file " + m_path + " cannot be read ("
                             + platform::OpenFailureText(CString(m_path), errno)
                             + "); the defaults are used and the file is not rewritten");
        std::fprintf(stderr, "Helmo: %s\n", m_problems.back().c_str());
        return;
    }
    for (const CString& line : lines) {
        const std::string s = Trimmed(line.str());
        if (s.empty() || s[0] == '#' || s[0] == ';' || s[0] == '[')
            continue;
        // The split is at the first equals sign, so a value may contain more of them. When a key
        // occurs twice, the later line wins.
        const std::size_t eq = s.find('=');
        if (eq == std::string::npos)
            continue;
        m_values[Trimmed(s.substr(0, eq))] = Trimmed(s.substr(eq + 1));
    }
    // This waits until all lines are in, because the check of PortOffset needs PrintDataPort,
    // which may stand further down in the file. Rejected values are not removed, so a later
    // SetString writes them back as they were.
    for (const InstallationKey& k : kKeys) {
        const auto it = m_values.find(k.pszName);
        if (it == m_values.end() || Allowed(k, it->second, m_values))
            continue;
        const std::string strDefault = *k.pszDefault ? std::string("\"") + k.pszDefault + "\"" : "(empty)";
        m_problems.push_back(std::string("installation setting ") + k.pszName + " = \"" + it->second + "\" in " + m_path
                             + " is not " + k.pszExpected + "; the default " + strDefault + " is used");
        std::fprintf(stderr, "Helmo: %s\n", m_problems.back().c_str());
    }
}

CString CInstallationSettings::GetString(const char* pszKey) const
{
    std::lock_guard lock(m_lock);
    return CString(Effective(m_values, pszKey));
}

int CInstallationSettings::GetInt(const char* pszKey) const
{
    long long v = 0;
    // Gives 0 for text that is no whole number and for values outside int, so 0 alone does not
    // show that the setting is valid. The lock is taken inside GetString.
    return ParseInteger(GetString(pszKey).str(), v) && v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : 0;
}

bool CInstallationSettings::IsSet(const char* pszKey) const
{
    std::lock_guard lock(m_lock);
    // True also for a stored value that its check rejects, although GetString then returns the
    // default.
    return m_values.count(pszKey) != 0;
}

std::vector<std::string> CInstallationSettings::Problems() const
{
    std::lock_guard lock(m_lock);
    return m_problems;
}

bool CInstallationSettings::SetString(const char* pszKey, const CString& value)
{
    // A line break inside the value would be read back as a separate line of the file.
    if (value.Find('\n') >= 0 || value.Find('\r') >= 0 || !pszKey || !*pszKey)
        return false;
    std::lock_guard lock(m_lock);
    if (m_bUnread)
        return false;
    // The change is made in a copy, so a refused value or a failed write leaves the settings in
    // memory as they were.
    auto values = m_values;
    values[pszKey] = value.str();
    // The check gets the copy that already holds the new value. A key without a row is accepted as
    // it is.
    if (const InstallationKey* k = FindKey(pszKey); k && !Allowed(*k, value.str(), values))
        return false;
    // The file is built from the stored values alone, so comments and section lines of the old
    // file are not carried over, while unknown keys are.
    std::string text = "# Helmo installation settings\n[installation]\n";
    for (const auto& [k, v] : values)
        text.append(k).append("=").append(v).append("\n");
    // The error is not looked at here: if the folder could not be made, the write below fails and
    // reports it.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ec);
    if (!platform::WriteFileAtomic(CString(m_path), text.data(), text.size(), platform::FileAccess::OwnerOnly))
        return false;
    // Only now, with the file written, do readers see the new value.
    m_values.swap(values);
    return true;
}
