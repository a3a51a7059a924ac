/*
 * Converts between an access code's hash record and its one-line text, and holds the iteration
 * count for new hashes. Parsing cuts the text at each '$', then checks the scheme, the count and
 * both hex fields before the caller's record is touched. Formatting writes the same four fields in
 * the same order, so its output parses back as long as the record is within the limits.
 */
#include "platform/access_code_hash.h"

#include <atomic>
#include <charconv>

namespace platform {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr std::size_t kMaxSaltBytes = 64;

std::atomic<int> g_nTestIterations{0};

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Two digits make a byte, high half first: "2f" gives 2 << 4 | 15 = 47. Empty text is refused, so
// a hash without a salt does not parse; after a failure out may hold the bytes read so far.
bool ParseHex(std::string_view text, std::vector<std::uint8_t>& out)
{
    if (text.empty() || text.size() % 2 != 0)
        return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexValue(text[i]);
        const int lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return true;
}

// The next field up to '$' (or the end); false when there is none.
bool NextField(std::string_view& rest, std::string_view& field, bool bLast)
{
    const std::size_t dollar = rest.find('$');
    if (bLast) {
        // A further '$' means a fifth field, which makes the whole text invalid.
        if (dollar != std::string_view::npos)
            return false;
        field = rest;
        rest = {};
        return true;
    }
    if (dollar == std::string_view::npos)
        return false;
    field = rest.substr(0, dollar);
    rest.remove_prefix(dollar + 1);
    return true;
}

} // namespace

bool ParseAccessCodeHash(std::string_view stored, AccessCodeHash& out)
{
    std::string_view scheme, iterations, salt, hash;
    std::string_view rest = stored;
    if (!NextField(rest, scheme, false) || !NextField(rest, iterations, false) || !NextField(rest, salt, false)
        || !NextField(rest, hash, true) || scheme != kScheme)
        return false;
    AccessCodeHash parsed;
    const char* const pEnd = iterations.data() + iterations.size();
    const auto [ptr, ec] = std::from_chars(iterations.data(), pEnd, parsed.nIterations);
    // The number must fill its field: "600x" stops before pEnd, a count too big for int sets ec,
    // and a negative one falls below the minimum.
    if (iterations.empty() || ec != std::errc() || ptr != pEnd || parsed.nIterations < kAccessCodeMinIterations
        || parsed.nIterations > kAccessCodeMaxIterations)
        return false;
    if (!ParseHex(salt, parsed.salt) || parsed.salt.size() > kMaxSaltBytes || !ParseHex(hash, parsed.hash)
        || parsed.hash.size() != kAccessCodeHashBytes)
        return false;
    out = std::move(parsed);
    return true;
}

std::string FormatAccessCodeHash(const AccessCodeHash& hash)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    auto hex = [](const std::vector<std::uint8_t>& bytes) {
        std::string s;
        for (std::uint8_t b : bytes) {
            s += kDigits[b >> 4];
            s += kDigits[b & 15];
        }
        return s;
    };
    return std::string(kScheme) + "$" + std::to_string(hash.nIterations) + "$" + hex(hash.salt) + "$" + hex(hash.hash);
}

int AccessCodeIterations()
{
    // Loaded once, so the value tested is the value returned even if another thread changes it.
    const int nTest = g_nTestIterations.load();
    return nTest > 0 ? nTest : kAccessCodeIterations;
}

namespace test {

void SetAccessCodeIterations(int nIterations)
{
    g_nTestIterations = nIterations > 0 ? nIterations : 0;
}

} // namespace test

} // namespace platform
