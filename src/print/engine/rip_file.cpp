/*
 * Opens a job file, takes its header into the reader's fields, measures the first device line and
 * checks the end marker. The position in the file belongs either to the stdio stream or, while a
 * band is fed, to the band read; Tell and SeekTo follow whichever is active. Methods that parse
 * from the stream settle the band read first, which hands its position back. The line size
 * measured by DeviceHeader is what lets lines be skipped, or read from last to first.
 */
#include "print/engine/rip_file.h"

#include "print/engine/rip_band_read.h"

#include "platform/files.h"
#include "print/engine/job_failure_box.h"
#include "print/engine/rtl_commands.h"

namespace {
constexpr const char* kSeekError = "RTL File Seek Error !";
constexpr int kStreamBufferBytes = 1 << 16;
} // namespace

CRipFile::CRipFile()
{
    for (int i = 0; i < kResolutionCount; ++i)
        m_strResolutionName[i] = kResolutions[i].pszName;
}

CRipFile::~CRipFile()
{
    Close();
}

BYTE CRipFile::Open()
{
    Close();
    m_pFile = _tfopen(m_strFilePath, "rb");
    if (!m_pFile)
        return 0xFF;
    // Row commands are read byte by byte; a larger buffer keeps that cheap.
    std::setvbuf(m_pFile, nullptr, _IOFBF, kStreamBufferBytes);
    return 0;
}

void CRipFile::Close()
{
    // The band read keeps its window for the reader's next job: mapped anew, its pages would
    // be met for the first time inside the first band's tick.
    SettleBandRead();
    // The next file may get the same descriptor number, and Begin drops the window only when the
    // number changes. Without Forget, bytes of the old file could pass for the new one's.
    if (m_pBandRead)
        m_pBandRead->Forget();
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
}

void CRipFile::BeginBandRead()
{
    // Only the wish is noted here; the band read starts at the first BandRead call, from wherever
    // the stream stands then.
    m_bBandRead = true;
}

void CRipFile::CompleteBandRows()
{
    // Pending copies are done, but the band read stays active and keeps its position.
    if (m_pBandRead && m_pBandRead->Active())
        m_pBandRead->CompleteRows();
}

void CRipFile::EndBandRead()
{
    SettleBandRead();
    m_bBandRead = false;
}

// The stream takes over where the band read has come to.
void CRipFile::SettleBandRead()
{
    if (!m_pBandRead || !m_pBandRead->Active())
        return;
    // End finishes the pending copies before it gives the position. m_bBandRead is left as it is,
    // so inside a band the next device line starts the band read again from the stream's new
    // position.
    const long long llPos = m_pBandRead->End();
    if (m_pFile)
        _fseeki64(m_pFile, llPos, SEEK_SET);
}

void CRipFile::WarmUpBandRead()
{
    if (!m_pBandRead)
        m_pBandRead = std::make_unique<CRipBandRead>();
    m_pBandRead->WarmUpWindow();
}

bool CRipFile::BandReadWarm() const
{
    return !m_pBandRead || m_pBandRead->WindowWarm();
}

CRipBandRead* CRipFile::BandRead()
{
    if (!m_bBandRead || !m_pFile)
        return nullptr;
    if (m_pBandRead && m_pBandRead->Active())
        return m_pBandRead.get();
    // This is the logical position, without the bytes stdio has buffered ahead. The band read uses
    // pread with its own offsets, so the stream does not move until SettleBandRead seeks it. On
    // nullptr the device-line readers use the stream.
    const long long llPos = _ftelli64(m_pFile);
    if (llPos < 0)
        return nullptr;
    if (!m_pBandRead)
        m_pBandRead = std::make_unique<CRipBandRead>();
    m_pBandRead->Begin(fileno(m_pFile), llPos, m_bHoriMirror != 0, m_nDeviceLineBytes);
    return m_pBandRead.get();
}

long long CRipFile::Tell()
{
    if (m_pBandRead && m_pBandRead->Active())
        return m_pBandRead->Tell();
    return _ftelli64(m_pFile);
}

bool CRipFile::SeekTo(long long llPos)
{
    if (m_pBandRead && m_pBandRead->Active()) {
        // Seek of the band read just stores the number, so a negative position is refused here.
        if (llPos < 0)
            return false;
        m_pBandRead->Seek(llPos);
        return true;
    }
    return _fseeki64(m_pFile, llPos, SEEK_SET) == 0;
}

int CRipFile::ReadHeaderValues(bool bStoreDirection, Sizes sizes)
{
    SettleBandRead();
    if (!m_pFile)
        return -1;
    rtl::Header h;
    h.nPrintDir = m_nPrintDir;
    const int nResult = rtl::ReadHeader(m_pFile, h, bStoreDirection);

    // What was read up to the failure, the failing value included, is kept.
    if (h.nRead >= 3)
        m_nRasterWidth = m_nRasterWidthOrg = h.nRasterWidth;
    if (h.nRead >= 4)
        m_nRasterHeight = m_nRasterHeightOrg = h.nRasterHeight;
    if (h.nRead >= 5)
        m_nRasterParamM = h.nParamM;
    if (h.nRead >= 6)
        m_nResolutionCode = h.nResolutionCode;
    // The index goes into kResolutions unchecked, and ResolutionIndexOfCode gives -1 for an
    // unknown code, so this step relies on bCodeAccepted.
    if (h.bCodeAccepted && sizes != Sizes::kNone) {
        const Resolution& res = kResolutions[ResolutionIndexOfCode(m_nResolutionCode)];
        if (sizes == Sizes::kMillimetresAndDpi) {
            m_nDpiAcross = res.nDpiAcross;
            m_nDpiAlong = res.nDpiAlong;
        }
        // Dots times millimetres per dot: 6000 dots at 600 dpi are 6000 * 25.4 / 600 = 254 mm.
        m_dWidthMm = m_nRasterWidth * (25.4 / res.nDpiAcross);
        m_dLengthMm = m_nRasterHeight * (25.4 / res.nDpiAlong);
    }
    if (h.nRead >= 7 && bStoreDirection)
        m_nPrintDir = h.nPrintDir;
    if (h.nRead >= 8)
        m_nRasterParamB = h.nParamB;
    return nResult;
}

int CRipFile::DeviceHeader(BOOL bKeepDirection)
{
    m_nDoubleStrike = 0;
    if (ReadHeaderValues(!bKeepDirection, Sizes::kMillimetres) != 0)
        return -1;

    const long long llFirstLine = _ftelli64(m_pFile);
    // ScanFirstLine leaves this field alone when it fails, so a length from an earlier file must
    // be cleared first.
    m_nFirstRowCmdLen = 0;
    m_nFirstRowBytes = ScanFirstLine('b', 'L', 'V');

    // Back to the first device line, also after a malformed first row: the line readers
    // then refuse it, and a file without lines keeps its end marker whole.
    if (llFirstLine < 0 || _fseeki64(m_pFile, llFirstLine, SEEK_SET) != 0) {
        ReportJobFailure(kSeekError);
        return -1;
    }

    // Eight planes, each a row command and its data: 7 command bytes and 600 data bytes give 8 *
    // 607 = 4856. A failed scan gives 8 * (0 - 1) = -8, and a size beyond int becomes -1; stepping
    // back and skipping lines both refuse such sizes.
    const long long llLineBytes = 8LL * (m_nFirstRowCmdLen + static_cast<long long>(m_nFirstRowBytes));
    m_nDeviceLineBytes = llLineBytes <= 0x7FFFFFFF ? static_cast<int>(llLineBytes) : -1;

    // Reverse order starts at the end of the last line, and each read first steps back one line.
    if (m_bHoriMirror && !SeekOverDeviceLines()) {
        ReportJobFailure(kSeekError);
        return -1;
    }
    return 0;
}

int CRipFile::ReadHeaderInfo()
{
    return ReadHeaderValues(true, Sizes::kNone);
}

int CRipFile::ReadJobInfo()
{
    if (Open() != 0)
        return -1;
    m_nDoubleStrike = 0;
    // This call also fills the dpi fields, which DeviceHeader leaves as they were.
    if (ReadHeaderValues(true, Sizes::kMillimetresAndDpi) != 0)
        return -1;
    Close();
    return 0;
}

int CRipFile::GetResolutionIndex() const
{
    return ResolutionIndexOfCode(m_nResolutionCode);
}

// Forward over m_nRasterHeight device lines of m_nDeviceLineBytes each; the target must lie
// inside the file (a stream may seek past its end without complaint).
bool CRipFile::SeekOverDeviceLines()
{
    const long long llPos = _ftelli64(m_pFile);
    const long long llSize = rtl::StreamSize(m_pFile);
    long long llSpan = 0;
    if (llPos < 0 || llSize < 0 || m_nRasterHeight < 0)
        return false;
    if (m_nRasterHeight > 0
        && (m_nDeviceLineBytes <= 0
            || __builtin_mul_overflow(static_cast<long long>(m_nDeviceLineBytes),
                                      static_cast<long long>(m_nRasterHeight), &llSpan)))
        return false;
    // With the stream at 100, three lines of 4856 bytes need a file of at least 14668 bytes.
    // Ending exactly there is accepted; the end marker is checked separately.
    if (llSpan > llSize - llPos)
        return false;
    return _fseeki64(m_pFile, llPos + llSpan, SEEK_SET) == 0;
}

int CRipFile::DeviceClose()
{
    SettleBandRead();
    if (!m_pFile)
        return -1;
    // After a full reverse pass the stream is back at the first line, so the lines are skipped
    // again to reach the end marker.
    if (m_bHoriMirror && !SeekOverDeviceLines()) {
        ReportJobFailure(kSeekError);
        return -1;
    }
    return rtl::CheckEndMarker(m_pFile);
}

int CRipFile::CheckEndMarker()
{
    SettleBandRead();
    return m_pFile ? rtl::CheckEndMarker(m_pFile) : -1;
}

int CRipFile::ReadEscNumber(char chGroup, char chFinal)
{
    SettleBandRead();
    return m_pFile ? rtl::ReadEscNumber(m_pFile, chGroup, chFinal) : -1;
}

int CRipFile::ReadDigits(char chGroup, char chFinal, int* pnBytes)
{
    SettleBandRead();
    // Set first, so that the caller gets 0 bytes when no file is open.
    if (pnBytes)
        *pnBytes = 0;
    return m_pFile ? rtl::ReadEscNumber(m_pFile, chGroup, chFinal, pnBytes) : -1;
}

int CRipFile::ScanFirstLine(char chGroup, char chPrefix, char chFinal)
{
    SettleBandRead();
    if (!m_pFile)
        return -1;
    int nBytes = 0;
    const int n = rtl::ReadRowCommand(m_pFile, chGroup, chPrefix, chFinal, &nBytes);
    if (n < 0)
        return -1;
    // Counts the whole command, and both commands when a chPrefix one comes before the chFinal
    // one.
    m_nFirstRowCmdLen = nBytes;
    return n;
}

void CRipFile::SetRowLayout(DWORD nSkipBytes, DWORD nRowBytes)
{
    // The room includes the skip: CopyKeptLine with a room of 3000 and a skip of 100 copies at
    // most 2900 bytes.
    m_nRowSkip = nSkipBytes;
    m_nRowRoom = nRowBytes;
}
