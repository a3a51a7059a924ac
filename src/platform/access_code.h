#pragma once
// Access codes are installation settings kept as salted PBKDF2-HMAC-SHA256 hashes, never in
// clear.

#include "platform/cstring.h"

namespace platform {

// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" of a code, with a fresh random salt and
// AccessCodeIterations() iterations (access_code_hash.h); empty when it cannot be made.
CString HashAccessCode(const CString& code);
// True when the typed code matches the stored hash (compared in constant time).
bool VerifyAccessCode(const CString& typed, const CString& stored);
// Checks a typed code against the installation setting named pszKey (or its default).
bool CheckAccessCode(const char* pszKey, const CString& typed);
// Stores a new code for the setting; false when the file cannot be written.
bool SetAccessCode(const char* pszKey, const CString& code);

} // namespace platform
