#pragma once
// The controller's print-data input: takes the pieces the card and the USB device hand over,
// diverts the data path test block when one is expected, decodes the rest, and tells when a
// staged buffer has been consumed.

#include "print_stream_decoder.h"

#include <functional>
#include <memory>

class CSimHeadImageWriter;

class CSimPrintInput {
public:
    explicit CSimPrintInput(int nHeads);
    ~CSimPrintInput();

    // One piece. True when it completed what the console staged (a job header, a band, a
    // job end) and ends between units of the stream: the buffer is consumed, a NEXT is due.
    bool TakePiece(const BYTE* p, std::size_t n);

    // The next 1 MiB of print data is the data path test block; done gets whether it matched.
    void ExpectDataTest(std::function<void(bool bMatched)> done);
    // The next test block arrives with one bit flipped, as over a faulty line (tests).
    void SpoilNextTestBlock() { m_bSpoilTest = true; }
    // The data path is prepared anew (a job still open is abandoned, no test block expected).
    void ResetPath();

    // Writes each head block as a PNG into the folder (empty: none).
    void SetImageFolder(const std::string& folder);
    int ImagesWritten() const;
    // Sees every decoded head block as well, beside the images (empty: none).
    void SetBlockObserver(CSimPrintStreamDecoder::BlockSink observer);

    CSimPrintStreamDecoder& Decoder() { return m_decoder; }
    const CSimPrintStreamDecoder& Decoder() const { return m_decoder; }
    ULONGLONG Pieces() const { return m_nPieces; }

private:
    // The decoder's one sink serves the images and the observer.
    void InstallBlockSink();

    CSimPrintStreamDecoder m_decoder;
    std::unique_ptr<CSimHeadImageWriter> m_images;
    CSimPrintStreamDecoder::BlockSink m_observer;
    ULONGLONG m_nUnitsAtNext = 0;
    ULONGLONG m_nPieces = 0;
    bool m_bTestExpected = false;
    bool m_bSpoilTest = false;
    std::vector<BYTE> m_testBlock;
    std::function<void(bool)> m_testDone;
};
