// Fuzz entries of the layer's stored files: the registry file, the installation file and
// the stored access-code hashes.

#include "fuzz_entries.h"

#include "platform/access_code.h"
#include "platform/access_code_hash.h"
#include "platform/installation.h"
#include "platform/registry.h"

#include <QSettings>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

// A folder of this process for the files the readers are given, removed at its end.
class WorkFolder {
public:
    // mkdtemp replaces the XXXXXX in tmpl itself, so tmpl holds the real folder name only after
    // the call. If it fails the path stays empty, and File() then puts the files straight into
    // /tmp.
    WorkFolder()
    {
        std::string tmpl = "/tmp/helmo-fuzz-XXXXXX";
        m_path = mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~WorkFolder()
    {
        // rmdir removes only an empty folder, so each entry has to unlink its own input file
        // first.
        if (!m_path.empty())
            ::rmdir(m_path.c_str());
    }
    std::string File(const std::string& name) const { return (m_path.empty() ? "/tmp" : m_path) + "/" + name; }

private:
    std::string m_path;
};

// The folder is made at the first call and lives until the static objects are destroyed at the end
// of the process.
const WorkFolder& Work()
{
    static const WorkFolder folder;
    return folder;
}

bool WriteInput(const std::string& path, const std::uint8_t* pData, std::size_t nSize)
{
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp)
        return false;
    // An empty input skips fwrite, as pData may then be null, and still leaves an empty file.
    // fclose stands first in the return so that the file is closed after a short write too; its
    // result counts because buffered bytes may fail only there.
    const bool ok = nSize == 0 || std::fwrite(pData, 1, nSize, fp) == nSize;
    return std::fclose(fp) == 0 && ok;
}

// The value name a stored key stands for (the store escapes '%', '/' and '\').
std::string ValueName(const QString& key)
{
    // Three characters become one: "a%2Fb" gives "a/b". Decoded text is not scanned again, so
    // "%252F" gives "%2F" and not "/".
    static const std::pair<const char*, char> kEscapes[] = {{"%25", '%'}, {"%2F", '/'}, {"%5C", '\\'}};
    const std::string s = key.toStdString();
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        for (const auto& [pszEscape, chPlain] : kEscapes)
            if (s.compare(i, 3, pszEscape) == 0) {
                c = chPlain;
                i += 2;
                break;
            }
        out += c;
    }
    return out;
}

// Standard error is quiet while a reader reports what it refuses, once per input.
class QuietStderr {
public:
    // The copy of descriptor 2 is what the destructor puts back, so the quiet lasts exactly as
    // long as the object's scope.
    QuietStderr() : m_saved(::dup(2))
    {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, 2);
            ::close(null);
        }
    }
    ~QuietStderr()
    {
        if (m_saved >= 0) {
            ::dup2(m_saved, 2);
            ::close(m_saved);
        }
    }

private:
    int m_saved;
};

} // namespace

// QSettings supplies the list of stored keys, and each is then read back through the registry
// calls. The input itself may be any bytes; a trap means that two answers about the same value
// contradict each other.
int RegistryFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // A new name each time: the settings library keeps what it read of a file by name.
    static unsigned nCount = 0;
    const std::string path = Work().File("registry-" + std::to_string(nCount++) + ".ini");
    if (!WriteInput(path, pData, nSize))
        return 0;
    setenv("HELMO_REGISTRY", path.c_str(), 1);
    QStringList keys;
    {
        // The inner scope ends this QSettings object before the registry layer opens the same
        // file.
        QSettings settings(QString::fromStdString(path), QSettings::IniFormat);
        keys = settings.allKeys();
    }
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        BYTE buffer[600];
        int nKeys = 0;
        for (const QString& key : keys) {
            // At most 64 keys are tried, which bounds the time one input can take.
            if (++nKeys > 64)
                break;
            const std::string name = ValueName(key);
            DWORD dwType = REG_NONE;
            DWORD cbStored = 0;
            // Without a buffer the query gives only type and size; cbStored is the measure for the
            // reads below.
            if (RegQueryValueEx(hKey, name.c_str(), nullptr, &dwType, nullptr, &cbStored) != ERROR_SUCCESS)
                continue;
            for (const DWORD cbRoom : {DWORD{0}, DWORD{1}, DWORD{4}, cbStored, DWORD{sizeof buffer}}) {
                // The room is capped at the 600 bytes of buffer, since cbStored can be larger.
                // Whether the value fits or not, cb must come back as the stored size: a 10-byte
                // value reports 10 for a room of 1 as well as for 600.
                DWORD cb = std::min<DWORD>(cbRoom, sizeof buffer);
                const LSTATUS r = RegQueryValueEx(hKey, name.c_str(), nullptr, &dwType, buffer, &cb);
                if ((r == ERROR_SUCCESS || r == ERROR_MORE_DATA) && cb != cbStored)
                    __builtin_trap();
            }
            DWORD dwValue = 0;
            // A read as a number may succeed only for a REG_DWORD of exactly 4 bytes; a refusal is
            // fine for any value.
            if (platform::RegistryReadDword(hKey, name.c_str(), dwValue) && (dwType != REG_DWORD || cbStored != 4))
                __builtin_trap();
            // A negative result means that nothing was read, so the type is checked only from 0
            // up. The limit of 512 is below the buffer's 600 bytes.
            const int nRead = platform::RegistryReadBinary(hKey, name.c_str(), buffer, 512);
            if (nRead > 512 || (nRead >= 0 && dwType != REG_BINARY))
                __builtin_trap();
        }
        RegCloseKey(hKey);
    }
    ::unlink(path.c_str());
    return 0;
}

int InstallationFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string path = Work().File("installation.ini");
    if (!WriteInput(path, pData, nSize))
        return 0;
    // The variable has to name the new file before Reload reads it.
    setenv("HELMO_INSTALLATION", path.c_str(), 1);
    CInstallationSettings& settings = CInstallationSettings::Instance();
    {
        QuietStderr quiet;
        settings.Reload();
    }
    ::unlink(path.c_str());
    // What the console uses is what its keys allow, taken together.
    InstallationValues used;
    // The whole set is collected before the first check, because a key's validator also gets the
    // other values and may judge one against another.
    for (const InstallationKey& k : CInstallationSettings::Keys())
        used[k.pszName] = settings.GetString(k.pszName).str();
    for (const InstallationKey& k : CInstallationSettings::Keys())
        if (k.pfnValid && !k.pfnValid(used[k.pszName], used))
            __builtin_trap();
    BYTE abyIp[4];
    if (!platform::ParseDottedIpv4(used["ControllerAddress"], abyIp))
        __builtin_trap();
    // Each port must stay within 1 to 65535 after the shift. With an offset of 57535 port 8000
    // becomes 65535 and passes; with 57536 it traps.
    const int nOffset = settings.GetInt("PortOffset");
    for (const int nPort : {5508, 8000, 6000, settings.GetInt("PrintDataPort")})
        if (nPort + nOffset < 1 || nPort + nOffset > 65535)
            __builtin_trap();
    // A key may add one problem at the most.
    if (settings.Problems().size() > CInstallationSettings::Keys().size())
        __builtin_trap();
    return 0;
}

int AccessHashFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string stored(reinterpret_cast<const char*>(pData), nSize);
    platform::AccessCodeHash hash;
    if (!platform::ParseAccessCodeHash(stored, hash))
        return 0;
    // What was taken writes back to a form that reads the same.
    platform::AccessCodeHash again;
    // The parsed fields are compared and not the text, so the written form may differ from the
    // input as long as it means the same.
    if (!platform::ParseAccessCodeHash(platform::FormatAccessCodeHash(hash), again)
        || again.nIterations != hash.nIterations || again.salt != hash.salt || again.hash != hash.hash)
        __builtin_trap();
    // A check costs its iterations; small counts only.
    if (hash.nIterations <= 16)
        platform::VerifyAccessCode("4729", CString(stored));
    return 0;
}
