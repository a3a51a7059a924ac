#pragma once
// Decodes and checks the print-data command stream as it arrives, in pieces of any size:
// job header (job start, job mode, the thirteen register lines, header end), head blocks
// (the block header twice, the head's data, the trailer) in head order, job close and job
// end. A stream that breaks the form is rejected with a message saying where and why; the
// decoder then passes over bytes until the next job start.

#include "print_stream_stats.h"

#include <map>

#include <functional>
#include <vector>

class CSimPrintStreamDecoder {
public:
    // Head data beyond this is refused: it exceeds any band the console can arrange.
    static constexpr DWORD kMaxHeadData = 664u * 131072u;
    static constexpr DWORD kHeadLineBytes = 664;

    explicit CSimPrintStreamDecoder(int nHeads = 8);

    // Given the whole data of every head block; only then does the decoder keep it.
    using BlockSink = std::function<void(int job, int pass, char head, const BYTE* data, std::size_t n)>;
    void SetBlockSink(BlockSink sink) { m_sink = std::move(sink); }
    // Told when a job's first header is complete and when the job ends (false: abandoned).
    std::function<void()> onJobStart;
    std::function<void(bool bEnded)> onJobEnd;

    void Feed(const BYTE* p, std::size_t n);
    // The data path is prepared anew: a job still open is abandoned.
    void Reset();

    const SimStreamStats& Stats() const { return m_stats; }
    // Header ends, band passes and job ends decoded so far.
    ULONGLONG UnitsCompleted() const { return m_nUnits; }
    // Between the units of the stream: not inside a header, a band pass or the job end.
    bool AtUnitBoundary() const;

private:
    enum class State {
        Idle,
        JobMode,
        Register,
        HeaderEnd,
        Body,
        BlockHeader,
        BlockHeaderCopy,
        BlockData,
        Trailer,
        Close,
        Rejected
    };

    void Token(const BYTE* t);
    void Expect(State s, std::size_t n);
    void Reject(const std::string& why);
    void Resync(const BYTE* p, std::size_t n, std::size_t& i);
    void NewJob();
    void EndJob(bool bEnded);
    void FinishBlock();
    SimJobStats& Job() { return m_stats.jobs.back(); }
    const SimJobStats& Job() const { return m_stats.jobs.back(); }
    std::string Where() const;

    int m_nHeads;
    State m_state = State::Idle;
    std::size_t m_need = 4;
    std::vector<BYTE> m_token;
    int m_nRegister = 0;
    bool m_bInJob = false;
    bool m_bRepeat = false; // a job start met inside the job: its header is read again
    std::map<char, DWORD> m_header;
    int m_nBlock = 0; // head blocks done in the current pass
    BYTE m_blockHeader[16] = {};
    DWORD m_nDataLeft = 0;
    SimHeadBlockStats m_block;
    SimBandPassStats m_pass;
    std::vector<BYTE> m_blockData;
    ULONGLONG m_nUnits = 0;
    ULONGLONG m_nOffset = 0;
    ULONGLONG m_nTokenStart = 0;
    BYTE m_window[4] = {};
    int m_nWindow = 0;
    BlockSink m_sink;
    SimStreamStats m_stats;
};
