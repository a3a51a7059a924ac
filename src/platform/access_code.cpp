/*
 * Turns access codes into salted hash strings and checks typed codes against them. Setting a code
 * hashes it and writes the string to the installation settings; checking reads the string back,
 * takes the salt and iteration count out of it and repeats the derivation. An empty string marks a
 * hash that could not be made, so it is not stored, and an empty setting matches no code.
 */
#include "platform/access_code.h"

#include "platform/access_code_hash.h"
#include "platform/installation.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace platform {
namespace {

constexpr int kSaltBytes = 16;

bool Derive(const CString& code, const std::vector<std::uint8_t>& salt, int nIterations, std::uint8_t* pOut)
{
    return PKCS5_PBKDF2_HMAC(code.GetString(), static_cast<int>(code.str().size()), salt.data(),
                             static_cast<int>(salt.size()), nIterations, EVP_sha256(), kAccessCodeHashBytes, pOut)
           == 1;
}

} // namespace

CString HashAccessCode(const CString& code)
{
    AccessCodeHash h;
    h.nIterations = AccessCodeIterations();
    h.salt.resize(kSaltBytes);
    h.hash.resize(kAccessCodeHashBytes);
    if (RAND_bytes(h.salt.data(), kSaltBytes) != 1 || !Derive(code, h.salt, h.nIterations, h.hash.data()))
        return CString();
    return CString(FormatAccessCodeHash(h));
}

bool VerifyAccessCode(const CString& typed, const CString& stored)
{
    AccessCodeHash h;
    if (!ParseAccessCodeHash(stored.str(), h))
        return false;
    std::uint8_t got[kAccessCodeHashBytes];
    // Parsing has fixed h.hash at kAccessCodeHashBytes, so the comparison stays inside both
    // buffers.
    return Derive(typed, h.salt, h.nIterations, got) && CRYPTO_memcmp(got, h.hash.data(), kAccessCodeHashBytes) == 0;
}

bool CheckAccessCode(const char* pszKey, const CString& typed)
{
    const CString stored = CInstallationSettings::Instance().GetString(pszKey);
    return !stored.IsEmpty() && VerifyAccessCode(typed, stored);
}

bool SetAccessCode(const char* pszKey, const CString& code)
{
    const CString hash = HashAccessCode(code);
    return !hash.IsEmpty() && CInstallationSettings::Instance().SetString(pszKey, hash);
}

} // namespace platform
