/*
 * Each piece of print data first fills an expected test block, and what is left of it goes to the
 * stream decoder. The decoder's count of completed units, compared with the count at the last
 * consumed buffer, decides whether the piece completes a buffer. Decoded head blocks come back
 * through one sink that is shared by the image writer and the observer.
 */
#include "print_input.h"

#include "data_test_pattern.h"
#include "head_image_writer.h"

#include <algorithm>

CSimPrintInput::CSimPrintInput(int nHeads) : m_decoder(nHeads)
{
}

CSimPrintInput::~CSimPrintInput() = default;

bool CSimPrintInput::TakePiece(const BYTE* p, std::size_t n)
{
    ++m_nPieces;
    if (m_bTestExpected) {
        // The block may span pieces, and its last piece may carry stream data too: with 10 bytes
        // missing, a piece of 64 gives 10 to the block and 54 to the decoder.
        const std::size_t take = std::min(n, sim::kDataTestBytes - m_testBlock.size());
        m_testBlock.insert(m_testBlock.end(), p, p + take);
        p += take;
        n -= take;
        if (m_testBlock.size() == sim::kDataTestBytes) {
            m_bTestExpected = false;
            if (m_bSpoilTest)
                m_testBlock[m_testBlock.size() / 2] ^= 0x01;
            m_bSpoilTest = false;
            const bool matched = m_testBlock == sim::DataTestPattern();
            m_testBlock.clear();
            // Flag, block and callback are put away before the call, so the callback may itself
            // expect another test block.
            if (auto done = std::move(m_testDone))
                done(matched);
        }
        if (n == 0)
            return false;
    }
    m_decoder.Feed(p, n);
    // A header with half a band completes a unit but ends inside the next, so it gives false; the
    // piece that finishes the band gives true once for both.
    if (m_decoder.UnitsCompleted() == m_nUnitsAtNext || !m_decoder.AtUnitBoundary())
        return false;
    m_nUnitsAtNext = m_decoder.UnitsCompleted();
    return true;
}

void CSimPrintInput::ExpectDataTest(std::function<void(bool)> done)
{
    m_bTestExpected = true;
    m_testBlock.clear();
    m_testDone = std::move(done);
}

void CSimPrintInput::ResetPath()
{
    m_decoder.Reset();
    // Units finished before the reset must not make a later piece look like a consumed buffer.
    m_nUnitsAtNext = m_decoder.UnitsCompleted();
    m_bTestExpected = false;
    m_testBlock.clear();
    m_testDone = nullptr;
}

void CSimPrintInput::SetImageFolder(const std::string& folder)
{
    if (folder.empty())
        m_images.reset();
    else
        m_images = std::make_unique<CSimHeadImageWriter>(folder);
    InstallBlockSink();
}

void CSimPrintInput::SetBlockObserver(CSimPrintStreamDecoder::BlockSink observer)
{
    m_observer = std::move(observer);
    InstallBlockSink();
}

void CSimPrintInput::InstallBlockSink()
{
    // Without a sink the decoder only counts drops and does not collect the block data.
    if (!m_images && !m_observer) {
        m_decoder.SetBlockSink(nullptr);
        return;
    }
    m_decoder.SetBlockSink([this](int job, int pass, char head, const BYTE* data, std::size_t n) {
        if (m_images)
            m_images->Write(job, pass, head, data, n);
        if (m_observer)
            m_observer(job, pass, head, data, n);
    });
}

int CSimPrintInput::ImagesWritten() const
{
    return m_images ? m_images->Written() : 0;
}
