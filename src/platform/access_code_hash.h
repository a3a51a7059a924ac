#pragma once
// The stored form of an access code's hash: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AccessCodeHash {
    int nIterations = 0;
    std::vector<std::uint8_t> salt;
    std::vector<std::uint8_t> hash; // 32 bytes
};

constexpr int kAccessCodeHashBytes = 32;
// The iteration count of new hashes: today's recommendation for PBKDF2-HMAC-SHA256 (OWASP).
// A stored hash keeps the count it was made with, so older hashes verify as before.
constexpr int kAccessCodeIterations = 600000;
// Counts outside these are no hash the console made; a huge one would hold a check for minutes.
constexpr int kAccessCodeMinIterations = 1;
constexpr int kAccessCodeMaxIterations = 10000000;

// False for anything that is not a whole, well-formed stored hash.
bool ParseAccessCodeHash(std::string_view stored, AccessCodeHash& out);
std::string FormatAccessCodeHash(const AccessCodeHash& hash);

// The count new hashes are made with: kAccessCodeIterations unless a test lowered it.
int AccessCodeIterations();

namespace test {
// Test programs hash new codes with fewer iterations; 0 restores the default.
void SetAccessCodeIterations(int nIterations);
} // namespace test

} // namespace platform
