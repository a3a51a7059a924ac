#include "platform/access_code.h"

#include "platform/installation.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace platform {
namespace {

constexpr int kIterations = 20000;
constexpr int kHashBytes = 32;

QByteArray Derive(const CString& code, const QByteArray& salt, int nIterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray(code.GetString()), salt,
                                              nIterations, kHashBytes);
}

} // namespace

CString HashAccessCode(const CString& code)
{
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QByteArray hash = Derive(code, salt, kIterations);
    return CString(QString("pbkdf2-sha256$%1$%2$%3")
                       .arg(kIterations)
                       .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(hash.toHex()))
                       .toStdString());
}

bool VerifyAccessCode(const CString& typed, const CString& stored)
{
    const QStringList parts = QString::fromUtf8(stored.GetString()).split('$');
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256")
        return false;
    bool ok = false;
    const int nIterations = parts[1].toInt(&ok);
    if (!ok || nIterations < 1 || nIterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expect = QByteArray::fromHex(parts[3].toLatin1());
    if (salt.isEmpty() || expect.size() != kHashBytes)
        return false;
    const QByteArray got = Derive(typed, salt, nIterations);
    unsigned char diff = 0;
    for (int i = 0; i < kHashBytes; ++i)
        diff |= static_cast<unsigned char>(got[i] ^ expect[i]);
    return diff == 0;
}

bool CheckAccessCode(const char* pszKey, const CString& typed)
{
    const CString stored = CInstallationSettings::Instance().GetString(pszKey);
    return !stored.IsEmpty() && VerifyAccessCode(typed, stored);
}

bool SetAccessCode(const char* pszKey, const CString& code)
{
    return CInstallationSettings::Instance().SetString(pszKey, HashAccessCode(code));
}

} // namespace platform
