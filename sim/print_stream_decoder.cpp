/*
 * Decodes the print stream as a state machine that accepts pieces cut at any byte. Feed gathers
 * the fixed number of bytes the current state needs and hands them to Token, which checks them and
 * names the next state through Expect; head data bypasses this and is counted in bulk. A violation
 * goes through Reject, after which Resync passes over bytes until the next job start. Completed
 * headers, band passes and job ends each count as a unit, which lets the caller see when a staged
 * buffer is used up.
 */
#include "print_stream_decoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string.h>

namespace {

constexpr BYTE ESC = 0x1B;
constexpr char kRegisterOrder[] = "RYWHQDCABPTEF";
// Has to equal the number of letters in kRegisterOrder, which is indexed by the count of register
// lines read.
constexpr int kRegisterCount = 13;
constexpr BYTE kTrailer[8] = {0x34, 0x12, 0xDD, 0xFF, 0xCD, 0xAB, 0x78, 0x56};

bool IsCommand(const BYTE* t, char letter)
{
    return t[0] == ' ' && t[1] == ESC && t[2] == '&' && t[3] == static_cast<BYTE>(letter);
}

// Lower-case digits are refused. "0000012C" gives 300; after a failure value holds only the digits
// read so far.
bool ParseHex8(const BYTE* p, DWORD& value)
{
    value = 0;
    for (int i = 0; i < 8; ++i) {
        const BYTE c = p[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        value = (value << 4) | static_cast<DWORD>(d);
    }
    return true;
}

std::string Show(const BYTE* p, std::size_t n)
{
    std::string s;
    char buf[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", p[i]);
        s += buf;
    }
    return s;
}

// Two-bit slots that are not 0: a slot's high bit is folded onto its low bit.
// The drops of a run of words: set bits of either bit of each two-bit pixel.
template <class Count>
ULONGLONG CountDropsWith(const BYTE* p, std::size_t n, Count count)
{
    // Folding maps each pixel to its low bit: 0xB4 is 10 11 01 00, becomes 01 01 01 00 and counts
    // 3 drops. The bit shifted in from a neighbouring pixel lands on a high bit and is masked
    // away, so byte order does not matter, and a block may be counted in pieces cut at any byte.
    ULONGLONG drops = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        drops += count((w | (w >> 1)) & 0x5555555555555555ull);
    }
    for (; i < n; ++i)
        drops += count(static_cast<std::uint64_t>((p[i] | (p[i] >> 1)) & 0x55));
    return drops;
}

// The processor's population count: the generic build calls a library routine per word,
// which took the simulated controller longer than the console took to build the band.
__attribute__((target("popcnt"))) ULONGLONG CountDropsPopcnt(const BYTE* p, std::size_t n)
{
    return CountDropsWith(p, n, [](std::uint64_t w) { return static_cast<ULONGLONG>(__builtin_popcountll(w)); });
}

ULONGLONG CountDrops(const BYTE* p, std::size_t n)
{
    // The variant built for popcnt may run only where the processor has the instruction. Support
    // is asked for once and kept.
    static const bool bPopcnt = __builtin_cpu_supports("popcnt");
    if (bPopcnt)
        return CountDropsPopcnt(p, n);
    return CountDropsWith(p, n, [](std::uint64_t w) { return static_cast<ULONGLONG>(std::popcount(w)); });
}

// The text is cut at 255 characters. The arguments go through C varargs, so a std::string has to
// be appended outside, as the callers do with Show.
std::string Format(const char* fmt, auto... args)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

} // namespace

// At least one head is needed for a band pass ever to complete; 16 heads carry the letters A to P.
CSimPrintStreamDecoder::CSimPrintStreamDecoder(int nHeads) : m_nHeads(std::clamp(nHeads, 1, 16))
{
}

// n is the exact size of the token that Token will get. It is 0 for BlockData and Rejected, which
// Feed handles before it gathers tokens.
void CSimPrintStreamDecoder::Expect(State s, std::size_t n)
{
    m_state = s;
    m_need = n;
    m_token.clear();
}

// Between units means no partial token and either no job under way or a job between two band
// passes. A finished head block inside a band does not count.
bool CSimPrintStreamDecoder::AtUnitBoundary() const
{
    return m_token.empty() && (m_state == State::Idle || (m_state == State::Body && m_nBlock == 0));
}

// An open job is reported as not ended. The statistics, the unit count and the stream offset run
// on, so job numbers continue after a reset.
void CSimPrintStreamDecoder::Reset()
{
    EndJob(false);
    Expect(State::Idle, 4);
    m_pass = {};
    m_nBlock = 0;
    m_nWindow = 0;
    m_blockData.clear();
}

void CSimPrintStreamDecoder::NewJob()
{
    SimJobStats job;
    job.number = static_cast<int>(m_stats.jobs.size()) + 1;
    job.bytes = 4; // its job start
    m_stats.jobs.push_back(std::move(job));
    m_bInJob = true;
    m_bRepeat = false;
    m_header.clear();
}

// The flag is cleared before the callback, so a job's end is reported once even if the callback
// resets the decoder.
void CSimPrintStreamDecoder::EndJob(bool bEnded)
{
    if (!m_bInJob)
        return;
    m_bInJob = false;
    if (onJobEnd)
        onJobEnd(bEnded);
}

std::string CSimPrintStreamDecoder::Where() const
{
    // Outside a job the message names the number the next job would get, and pass 0.
    const int job = m_bInJob ? Job().number : static_cast<int>(m_stats.jobs.size()) + 1;
    const int pass = m_bInJob ? static_cast<int>(Job().bandPasses.size()) + 1 : 0;
    return Format("job %d, band pass %d, stream offset %llu: ", job, pass,
                  static_cast<unsigned long long>(m_nTokenStart));
}

void CSimPrintStreamDecoder::Reject(const std::string& why)
{
    // The message is built and stored in the job before EndJob, because Where and the job's error
    // both depend on the job still being open.
    const std::string message = Where() + why;
    ++m_stats.errors;
    m_stats.lastError = message;
    if (m_bInJob)
        Job().error = message;
    EndJob(false);
    Expect(State::Rejected, 0);
    m_pass = {};
    m_nBlock = 0;
    m_nWindow = 0;
    m_blockData.clear();
}

void CSimPrintStreamDecoder::Resync(const BYTE* p, std::size_t n, std::size_t& i)
{
    static constexpr BYTE kJobStart[4] = {' ', ESC, '&', 'S'};
    // A job start that began in the bytes passed over before: byte by byte, at most three.
    while (i < n && m_nWindow > 0) {
        if (m_nWindow == 4) {
            std::memmove(m_window, m_window + 1, 3);
            m_nWindow = 3;
        }
        m_window[m_nWindow++] = p[i++];
        ++m_nOffset;
        ++m_stats.skippedBytes;
        // These four bytes were all counted as skipped when they entered the window, so they are
        // taken back once they prove to be a job start.
        if (m_nWindow == 4 && IsCommand(m_window, 'S')) {
            m_stats.skippedBytes -= 4;
            m_nWindow = 0;
            NewJob();
            Expect(State::JobMode, 4);
            return;
        }
        // The window no longer holds the beginning of a job start.
        const bool bPrefix = std::memcmp(m_window + 1, kJobStart, 3) == 0
                             || std::memcmp(m_window + 2, kJobStart, 2) == 0 || m_window[3] == kJobStart[0];
        // A window ending in blank, ESC, & is kept, since an S may follow. One that ends in no
        // such beginning is emptied, which ends the byte-wise loop and lets the faster search take
        // the rest.
        if (m_nWindow == 4 && !bPrefix)
            m_nWindow = 0;
    }
    if (i == n)
        return;
    // Then a search of the rest of the piece at once.
    const BYTE* pFound = static_cast<const BYTE*>(::memmem(p + i, n - i, kJobStart, sizeof kJobStart));
    if (pFound) {
        const std::size_t nSkip = static_cast<std::size_t>(pFound - (p + i));
        m_stats.skippedBytes += nSkip;
        m_nOffset += nSkip + sizeof kJobStart;
        i += nSkip + sizeof kJobStart;
        NewJob();
        Expect(State::JobMode, 4);
        return;
    }
    // The piece's last bytes may begin a job start that the next piece completes.
    const std::size_t nRest = n - i;
    m_stats.skippedBytes += nRest;
    m_nOffset += nRest;
    // Three bytes are enough: a complete job start of four would have been found by the search.
    // They count as skipped for now.
    const std::size_t nKeep = std::min<std::size_t>(3, nRest);
    std::memcpy(m_window, p + n - nKeep, nKeep);
    m_nWindow = static_cast<int>(nKeep);
    i = n;
}

void CSimPrintStreamDecoder::Feed(const BYTE* p, std::size_t n)
{
    m_stats.bytes += n;
    std::size_t i = 0;
    while (i < n) {
        if (m_state == State::Rejected) {
            Resync(p, n, i);
            continue;
        }
        if (m_state == State::BlockData) {
            // Data is taken straight from the piece, as much as the block still lacks, and stored
            // only when a sink wants it.
            const std::size_t take = std::min<std::size_t>(n - i, m_nDataLeft);
            m_block.drops += CountDrops(p + i, take);
            if (m_sink)
                m_blockData.insert(m_blockData.end(), p + i, p + i + take);
            m_nDataLeft -= static_cast<DWORD>(take);
            i += take;
            m_nOffset += take;
            Job().bytes += take;
            if (m_nDataLeft == 0)
                Expect(State::Trailer, 8);
            continue;
        }
        const std::size_t take = std::min(n - i, m_need - m_token.size());
        m_token.insert(m_token.end(), p + i, p + i + take);
        i += take;
        m_nOffset += take;
        // The first job start is read before its job exists, which is why NewJob begins the count
        // at 4.
        if (m_bInJob)
            Job().bytes += take;
        if (m_token.size() == m_need) {
            std::vector<BYTE> t;
            // Token calls Expect, which clears m_token, so the bytes have to be moved out before
            // they are examined.
            t.swap(m_token);
            m_nTokenStart = m_nOffset - t.size();
            Token(t.data());
        }
    }
}

void CSimPrintStreamDecoder::Token(const BYTE* t)
{
    switch (m_state) {
    case State::Idle:
        if (!IsCommand(t, 'S'))
            return Reject("expected a job start \" ESC&S\", got " + Show(t, 4));
        NewJob();
        return Expect(State::JobMode, 4);

    case State::JobMode:
        if (!IsCommand(t, 'M'))
            return Reject("job header: expected the job mode \" ESC&M\" after the job start, got " + Show(t, 4));
        m_nRegister = 0;
        return Expect(State::Register, 12);

    case State::Register: {
        // The thirteen registers come in this fixed order, each as a 12-byte line: letter, ESC, #,
        // R and eight digits.
        const char letter = kRegisterOrder[m_nRegister];
        if (t[0] != static_cast<BYTE>(letter) || t[1] != ESC || t[2] != '#' || t[3] != 'R')
            return Reject(
                Format("job header: register line %d should begin \"%c ESC#R\", got ", m_nRegister + 1, letter)
                + Show(t, 4));
        DWORD value;
        if (!ParseHex8(t + 4, value))
            return Reject(
                Format("job header: the value of register %c is not 8 upper-case hexadecimal digits: ", letter)
                + Show(t + 4, 8));
        m_header[letter] = value;
        if (++m_nRegister == kRegisterCount)
            return Expect(State::HeaderEnd, 4);
        return Expect(State::Register, 12);
    }

    case State::HeaderEnd:
        if (!IsCommand(t, 'X'))
            return Reject("job header: expected the header end \" ESC&X\" after register F, got " + Show(t, 4));
        // An identical header repeated between band passes continues the job: it is counted, but
        // onJobStart is not called again.
        if (m_bRepeat && m_header == Job().registers) {
            ++Job().headers;
        } else {
            // NewJob clears m_header, so the registers are copied first.
            const std::map<char, DWORD> header = m_header;
            if (m_bRepeat) {
                // A different header inside a job starts a new job; the old one was not ended.
                EndJob(false);
                NewJob();
                Job().bytes = 168; // the header just read
            }
            Job().registers = header;
            Job().headers = 1;
            // Called once the registers are stored, so the listener can read them from the job.
            if (onJobStart)
                onJobStart();
        }
        m_bRepeat = false;
        // A repeated header is a unit as well, so the buffer that carried it can be acknowledged.
        ++m_nUnits;
        m_nBlock = 0;
        return Expect(State::Body, 4);

    case State::Body:
        // Only the first 4 of the header's 16 bytes are here. They are kept so that the whole
        // header can be compared with its copy.
        if (t[0] == ESC && t[1] == '#' && t[2] == 'D') {
            std::memcpy(m_blockHeader, t, 4);
            return Expect(State::BlockHeader, 12);
        }
        // Once a band has begun, nothing but its remaining head blocks may follow; a job start or
        // close is accepted only between bands.
        if (m_nBlock != 0)
            return Reject(Format("band pass: expected the block of head '%c' after %d of %d head blocks, got ",
                                 'A' + m_nBlock, m_nBlock, m_nHeads)
                          + Show(t, 4));
        if (IsCommand(t, 'S')) {
            m_bRepeat = true;
            // Starts the comparison in HeaderEnd from the registers read now, not from those of
            // the previous header.
            m_header.clear();
            return Expect(State::JobMode, 4);
        }
        if (IsCommand(t, 'C'))
            return Expect(State::Close, 4);
        return Reject("expected a head block \"ESC#D\", a job start or the job close, got " + Show(t, 4));

    case State::BlockHeader: {
        std::memcpy(m_blockHeader + 4, t, 12);
        const char letter = static_cast<char>(m_blockHeader[3]);
        // Heads have to come in order from A without gaps: after three blocks, D is due.
        const char due = static_cast<char>('A' + m_nBlock);
        if (letter != due)
            return Reject(Format("head block for head '%c' where the block of head '%c' was due", letter, due));
        DWORD length;
        if (!ParseHex8(m_blockHeader + 4, length))
            return Reject(Format("head block %c: the data length is not 8 upper-case hexadecimal digits: ", letter)
                          + Show(m_blockHeader + 4, 8));
        if (std::any_of(m_blockHeader + 12, m_blockHeader + 16, [](BYTE b) { return b != ' '; }))
            return Reject(Format("head block %c: the block header does not end in four blanks: ", letter)
                          + Show(m_blockHeader + 12, 4));
        return Expect(State::BlockHeaderCopy, 16);
    }

    case State::BlockHeaderCopy: {
        const char letter = static_cast<char>(m_blockHeader[3]);
        if (std::memcmp(t, m_blockHeader, 16) != 0)
            return Reject(Format("head block %c: the second block header differs from the first: ", letter)
                          + Show(t, 16));
        DWORD length;
        // The result needs no check, because BlockHeader has already refused a length with bad
        // digits.
        ParseHex8(m_blockHeader + 4, length);
        if (length > kMaxHeadData)
            return Reject(Format("head block %c: a data length of %u bytes exceeds the limit of %u", letter, length,
                                 kMaxHeadData));
        // With head lines of 664 bytes, 1328 passes as two lines and 1000 is refused. Both length
        // checks come before the reserve and the data count that use the value.
        if (length % kHeadLineBytes != 0)
            return Reject(
                Format("head block %c: a data length of %u bytes is not a whole number of 664-byte head lines", letter,
                       length));
        m_block = SimHeadBlockStats{letter, length, 0};
        m_blockData.clear();
        if (m_sink)
            m_blockData.reserve(length);
        m_nDataLeft = length;
        // A head without data has its trailer directly after the second header.
        if (length == 0)
            return Expect(State::Trailer, 8);
        return Expect(State::BlockData, 0);
    }

    // A block whose data is shorter or longer than its stated length normally shows up here, as
    // the trailer is then not where it is due.
    case State::Trailer:
        if (std::memcmp(t, kTrailer, 8) != 0)
            return Reject(Format("head block %c: the trailer is ", m_block.head) + Show(t, 8)
                          + " instead of 34 12 DD FF CD AB 78 56");
        return FinishBlock();

    case State::Close:
        if (!IsCommand(t, 'E'))
            return Reject("expected the job end \" ESC&E\" after the job close, got " + Show(t, 4));
        // The job is marked and the unit counted before EndJob, so the job-end callback already
        // sees both.
        Job().ended = true;
        ++m_nUnits;
        EndJob(true);
        return Expect(State::Idle, 4);

    // Feed deals with these two states itself; they are listed to complete the switch.
    case State::BlockData:
    case State::Rejected: return;
    }
}

// The sink runs before the band pass is stored, hence the + 1: with two passes done, the block
// belongs to pass 3. The data pointer is good only during the call, since the buffer is cleared
// right after.
void CSimPrintStreamDecoder::FinishBlock()
{
    m_pass.heads.push_back(m_block);
    if (m_sink)
        m_sink(Job().number, static_cast<int>(Job().bandPasses.size()) + 1, m_block.head, m_blockData.data(),
               m_blockData.size());
    m_blockData.clear();
    // With 8 heads, block H completes the band: the pass joins the job, the unit is counted and
    // head A is due again.
    if (++m_nBlock == m_nHeads) {
        Job().bandPasses.push_back(std::move(m_pass));
        m_pass = {};
        m_nBlock = 0;
        ++m_nUnits;
    }
    Expect(State::Body, 4);
}
