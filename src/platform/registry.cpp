/*
 * Stands in for the Windows registry with one key under HKEY_CURRENT_USER, kept in an INI file
 * through QSettings. RegCreateKeyEx or RegOpenKeyEx probes the file and returns a key that owns
 * its QSettings; the value calls work on that object, and RegCloseKey writes out what changed,
 * reports a failure and frees the key. Each value is stored as text, a type tag and hex digits,
 * which Encode writes and Decode reads back.
 */
#include "platform/registry.h"

#include "platform/byte_order.h"
#include "platform/files.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QDir>
#include <QSettings>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <unistd.h>

// An opened key belongs to the caller until RegCloseKey deletes it. The value calls refuse a key
// without settings, which is how the static root below is kept from being read or written.
struct RegistryKey {
    bool bRoot = false;
    bool bWritable = false;
    bool bDirty = false;
    std::unique_ptr<QSettings> settings;
};

namespace {

RegistryKey g_hkcu{true, false, false, nullptr};

QString EncodeName(const char* pszName)
{
    // '/' and '\' separate groups in QSettings; '%' is the escape itself.
    QString s = QString::fromUtf8(pszName ? pszName : "");
    // '%' must be replaced first, or the escapes of the other two would be escaped again: "a/b"
    // becomes "a%2Fb", not "a%252Fb".
    s.replace("%", "%25").replace("/", "%2F").replace("\\", "%5C");
    return s;
}

const char* TypeTag(DWORD dwType)
{
    switch (dwType) {
    case REG_DWORD: return "dword";
    case REG_BINARY: return "hex";
    case REG_SZ: return "sz";
    default: return "none";
    }
}

// The reverse of Encode. False for text without a tag, with an unknown tag or with a malformed
// number; Lookup then treats the value as missing.
bool Decode(const QString& stored, DWORD& dwType, QByteArray& bytes)
{
    const int colon = stored.indexOf(':');
    if (colon < 0)
        return false;
    const QString tag = stored.left(colon);
    const QByteArray hex = stored.mid(colon + 1).toLatin1();
    if (tag == "dword") {
        bool ok = false;
        const uint v = QString::fromLatin1(hex).toUInt(&ok, 16);
        // Encode writes exactly eight digits, so a shorter or longer number is refused.
        if (!ok || hex.size() != 8)
            return false;
        dwType = REG_DWORD;
        bytes.resize(4);
        // "dword:0000000a" gives the bytes 0a 00 00 00, lowest first.
        StoreLE32(reinterpret_cast<BYTE*>(bytes.data()), v);
        return true;
    }
    if (tag == "hex" || tag == "sz" || tag == "none") {
        dwType = tag == "hex" ? REG_BINARY : tag == "sz" ? REG_SZ : REG_NONE;
        bytes = QByteArray::fromHex(hex);
        // An odd digit count fails here: "hex:0a1" decodes to 2 bytes, and 4 is not 3.
        return bytes.size() * 2 == hex.size();
    }
    return false;
}

QString Encode(DWORD dwType, const BYTE* pData, DWORD cbData)
{
    if (dwType == REG_DWORD && cbData == 4) {
        DWORD v = 0;
        std::memcpy(&v, pData, 4);
        return QString::asprintf("dword:%08x", v);
    }
    const QByteArray raw(reinterpret_cast<const char*>(pData), static_cast<int>(cbData));
    // A REG_DWORD that is not 4 bytes long cannot have the eight digits that "dword" needs, so it
    // is tagged as binary.
    return QString::fromLatin1(TypeTag(dwType == REG_DWORD ? REG_BINARY : dwType)) + ":"
           + QString::fromLatin1(raw.toHex());
}

// The one key that exists, compared without regard to case as registry key names are.
bool IsHelmoKey(HKEY hKey, const char* pszSubKey)
{
    return hKey == HKEY_CURRENT_USER && pszSubKey
           && QString::fromUtf8(pszSubKey).compare(QString::fromUtf8(kHelmoRegistryKey), Qt::CaseInsensitive) == 0;
}

bool Lookup(HKEY hKey, const char* pszName, DWORD& dwType, QByteArray& bytes)
{
    if (!hKey || !hKey->settings)
        return false;
    const QVariant v = hKey->settings->value(EncodeName(pszName));
    if (!v.isValid())
        return false;
    return Decode(v.toString(), dwType, bytes);
}

// QSettings waits up to half a minute for a lock whose owner it cannot tell; a console killed
// while it saved leaves such a lock (often empty). Only one console runs, so a lock whose
// owner is unknown or gone is let go at once.
void ReleaseStaleLock(const QString& path)
{
    const QString lockPath = path + ".lock";
    if (!QFileInfo::exists(lockPath))
        return;
    QLockFile lock(lockPath);
    qint64 pid = 0;
    QString host;
    QString app;
    // Signal 0 only tests whether the process exists; EPERM means that it does but belongs to
    // another user. Such a lock is left alone.
    if (lock.getLockInfo(&pid, &host, &app) && pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
        return;
    lock.removeStaleLockFile();
}

// The file as a load would meet it: a link or a folder in its place, or a file that cannot be
// read, is never opened, so that nothing reads another file or writes over what it could not read.
LSTATUS ProbeStore(const QString& path)
{
    switch (platform::ProbeLoad(CString(path.toStdString()))) {
    case platform::LoadResult::Read: return ERROR_SUCCESS;
    case platform::LoadResult::Missing: return ERROR_FILE_NOT_FOUND;
    case platform::LoadResult::Unreadable: break;
    }
    return ERROR_ACCESS_DENIED;
}

// An empty store file, made only where nothing is, not even a link.
bool CreateStoreFile(const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // O_EXCL makes the check and the creation one step, so nothing that appears after the caller's
    // probe is opened or cut.
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Someone else may have made the file since the probe; it is accepted if it can be read like
    // any existing store.
    if (fd < 0)
        return errno == EEXIST && ProbeStore(path) == ERROR_SUCCESS;
    return ::close(fd) == 0;
}

std::unique_ptr<QSettings> OpenStore(const QString& path)
{
    // Before QSettings first touches the file, so that it does not meet a dead owner's lock.
    ReleaseStaleLock(path);
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

} // namespace

const HKEY HKEY_CURRENT_USER = &g_hkcu;

namespace platform {

std::string RegistryFilePath()
{
    // HELMO_REGISTRY replaces the whole path, file name included; an empty value counts as unset.
    if (const char* env = std::getenv("HELMO_REGISTRY"); env && *env)
        return env;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config/Korvel_PX_7362/registry.ini";
}

bool RegistryReadDword(HKEY hKey, const char* pszName, DWORD& value)
{
    DWORD dwType = REG_NONE;
    QByteArray bytes;
    // value is left untouched on failure, so a caller can set its default beforehand.
    if (!Lookup(hKey, pszName, dwType, bytes) || dwType != REG_DWORD || bytes.size() != 4)
        return false;
    std::memcpy(&value, bytes.constData(), 4);
    return true;
}

// Returns the bytes copied, or -1 when the value is missing or not binary. A longer value is cut
// without notice: 6 stored bytes with nSize 4 copy and return 4.
int RegistryReadBinary(HKEY hKey, const char* pszName, void* pDest, DWORD nSize)
{
    DWORD dwType = REG_NONE;
    QByteArray bytes;
    if (!Lookup(hKey, pszName, dwType, bytes) || dwType != REG_BINARY)
        return -1;
    const int n = std::min<int>(bytes.size(), static_cast<int>(nSize));
    std::memcpy(pDest, bytes.constData(), static_cast<std::size_t>(n));
    return n;
}

} // namespace platform

LSTATUS RegCreateKeyEx(HKEY hKey, const char* pszSubKey, DWORD, const char*, DWORD, REGSAM samDesired, void*,
                       HKEY* phkResult, DWORD* pdwDisposition)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    if (!IsHelmoKey(hKey, pszSubKey))
        return ERROR_ACCESS_DENIED;
    const QString path = QString::fromStdString(platform::RegistryFilePath());
    const LSTATUS nFound = ProbeStore(path);
    // Only a missing file may be created; one that is there but cannot be read stops here.
    if (nFound == ERROR_ACCESS_DENIED)
        return ERROR_ACCESS_DENIED;
    const bool bExisted = nFound == ERROR_SUCCESS;
    if (!bExisted && !CreateStoreFile(path))
        return ERROR_ACCESS_DENIED;
    auto* key = new RegistryKey;
    key->settings = OpenStore(path);
    // The bits that KEY_WRITE shares with KEY_READ are masked out, or a key opened for reading
    // alone would count as writable.
    key->bWritable = (samDesired & KEY_WRITE & ~KEY_READ) != 0 || samDesired == KEY_ALL_ACCESS;
    // QSettings does not throw on a file that it cannot read or parse; its status tells.
    if (key->settings->status() != QSettings::NoError) {
        delete key;
        return ERROR_ACCESS_DENIED;
    }
    *phkResult = key;
    if (pdwDisposition)
        *pdwDisposition = bExisted ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyEx(HKEY hKey, const char* pszSubKey, DWORD, REGSAM samDesired, HKEY* phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    if (!IsHelmoKey(hKey, pszSubKey))
        return ERROR_FILE_NOT_FOUND;
    const QString path = QString::fromStdString(platform::RegistryFilePath());
    // Unlike RegCreateKeyEx, a missing store is an error here, passed on as ERROR_FILE_NOT_FOUND.
    if (const LSTATUS nFound = ProbeStore(path); nFound != ERROR_SUCCESS)
        return nFound;
    const bool bWrite = (samDesired & KEY_WRITE & ~KEY_READ) != 0 || samDesired == KEY_ALL_ACCESS;
    // Refused at the open, since otherwise the failure would only show when the changes are
    // written.
    if (bWrite && !QFileInfo(path).isWritable())
        return ERROR_ACCESS_DENIED;
    auto* key = new RegistryKey;
    key->settings = OpenStore(path);
    key->bWritable = bWrite;
    if (key->settings->status() != QSettings::NoError) {
        delete key;
        return ERROR_ACCESS_DENIED;
    }
    *phkResult = key;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueEx(HKEY hKey, const char* pszValueName, DWORD*, DWORD* pdwType, BYTE* pData, DWORD* pcbData)
{
    if (!hKey || !hKey->settings)
        return ERROR_INVALID_PARAMETER;
    DWORD dwType = REG_NONE;
    QByteArray bytes;
    if (!Lookup(hKey, pszValueName, dwType, bytes))
        return ERROR_FILE_NOT_FOUND;
    if (pdwType)
        *pdwType = dwType;
    const DWORD nStored = static_cast<DWORD>(bytes.size());
    if (!pcbData)
        return pData ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    // Goes in as the room in pData and comes out as the full stored size. With pData null this is
    // a pure size query.
    const DWORD nRoom = *pcbData;
    *pcbData = nStored;
    if (!pData)
        return ERROR_SUCCESS;
    if (nStored > nRoom) {
        // The part that fits is still copied: 6 stored bytes with room for 4 copy 4, set the size
        // to 6 and return ERROR_MORE_DATA.
        std::memcpy(pData, bytes.constData(), nRoom);
        return ERROR_MORE_DATA;
    }
    std::memcpy(pData, bytes.constData(), nStored);
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueEx(HKEY hKey, const char* pszValueName, DWORD, DWORD dwType, const BYTE* pData, DWORD cbData)
{
    if (!hKey || !hKey->settings)
        return ERROR_INVALID_PARAMETER;
    if (!hKey->bWritable)
        return ERROR_ACCESS_DENIED;
    if (dwType == REG_DWORD && cbData != 4)
        return ERROR_INVALID_PARAMETER;
    if (cbData && !pData)
        return ERROR_INVALID_PARAMETER;
    // Success here means that QSettings holds the value, not that it is on disk; a write error
    // shows in RegCloseKey.
    hKey->settings->setValue(EncodeName(pszValueName), Encode(dwType, pData, cbData));
    hKey->bDirty = true;
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteValue(HKEY hKey, const char* pszValueName)
{
    if (!hKey || !hKey->settings)
        return ERROR_INVALID_PARAMETER;
    if (!hKey->bWritable)
        return ERROR_ACCESS_DENIED;
    if (!hKey->settings->contains(EncodeName(pszValueName)))
        return ERROR_FILE_NOT_FOUND;
    hKey->settings->remove(EncodeName(pszValueName));
    hKey->bDirty = true;
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey)
{
    // The root is a static object and must never reach the delete below.
    if (!hKey || hKey == HKEY_CURRENT_USER)
        return ERROR_INVALID_PARAMETER;
    LSTATUS r = ERROR_SUCCESS;
    // A key that changed nothing is closed without probing or syncing the file.
    if (hKey->bDirty) {
        const QString path = hKey->settings->fileName();
        // A link or a folder put in its place since the open would be written through or over.
        if (ProbeStore(path) == ERROR_ACCESS_DENIED) {
            r = ERROR_ACCESS_DENIED;
        } else {
            ReleaseStaleLock(path);
            // Synced here and not left to the destructor, which could not report a failed write.
            hKey->settings->sync();
            if (hKey->settings->status() != QSettings::NoError)
                r = ERROR_ACCESS_DENIED;
        }
    }
    // The key is gone even when an error is returned, so the caller must not use or close it
    // again.
    delete hKey;
    return r;
}
