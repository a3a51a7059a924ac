/*
 * Supplies the state and data the engine tests start from: captured message boxes, job files, row
 * buffers and the print output engine put back to idle. The message handler and the print output
 * object are global, so a test that changes them affects the next one unless they are restored.
 * Job settings live in one static object that is handed out by reference.
 */
#include "engine_test_support.h"

#include "print/engine/print_output.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine_test {

MessageCapture::MessageCapture()
{
    // The handler holds this object's address, so it must not outlive it; the destructor puts the
    // previous handler back. Nested captures have to end in reverse order.
    m_previous = platform::SetMessageBoxHandler([this](const CString& text, UINT) {
        texts.push_back(text.str());
        return IDOK;
    });
}

MessageCapture::~MessageCapture()
{
    platform::SetMessageBoxHandler(m_previous);
}

std::string JobFolder::Write(const std::string& name, const std::string& bytes)
{
    std::string path = m_dir.file(name);
    // Binary mode keeps the bytes unchanged. The temporary stream closes at the end of the
    // statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The four extra bytes are the length word, zero at first. The pointers refer into this object's
// own store, so a copied Rows would still point at the original's buffers.
Rows::Rows(std::size_t nBytes) : store(8, std::vector<BYTE>(nBytes + 4, 0))
{
    for (int h = 0; h < 8; ++h)
        ptr[h] = store[h].data();
}

void ResetPrintOutput()
{
    CPrintOutput& out = g_printOutput;
    out.FreeDataBuffers();
    out.m_nState = out.m_nNextState = 0;
    out.m_bPciDataFull = 0;
    out.m_bStepDone = 0;
    out.m_bNextAllowed = 1;
    out.m_bResendRequest = 0;
    out.m_upDirectSend = nullptr;
    out.m_nDirectRemain = 0;
}

PrintJobSettings& TestJobSettings()
{
    static PrintJobSettings s_job;
    return s_job;
}

const PrintJobSettings& ScreenJobSettings()
{
    // Overwrites the shared object and returns a reference to it, so references obtained earlier
    // see the new values too.
    return TestJobSettings() = PrintJobSettingsOfScreens();
}

void ExpectCancelled()
{
    const CPrintOutput& out = g_printOutput;
    EXPECT_EQ(out.m_nState, 0);
    EXPECT_EQ(out.m_nNextState, 0);
    EXPECT_EQ(out.m_bNextAllowed, 1);
    EXPECT_EQ(out.m_bResendRequest, 0);
    // The cancelled job's staged buffer never goes out.
    EXPECT_EQ(out.m_bPciDataFull, 0);
    EXPECT_EQ(out.m_nPciDataLen, 0u);
    EXPECT_EQ(out.m_nDirectRemain, 0u);
}

rtlgen::RtlHeaderValues Header(int nWidth, int nLines, int nResolutionCode)
{
    rtlgen::RtlHeaderValues h;
    h.nWidth = nWidth;
    h.nHeight = nLines;
    h.nResolutionCode = nResolutionCode;
    return h;
}

std::array<std::string, 8> Planes(std::size_t nBytes, int nBase)
{
    std::array<std::string, 8> planes;
    for (int k = 0; k < 8; ++k)
        planes[k] = std::string(nBytes, static_cast<char>(nBase + k));
    return planes;
}

bool BuffersIdle(const EngineBuffers& b)
{
    for (int h = 0; h < kHeadCount; ++h) {
        if (b.notArranged[h] || b.arranged[h] || b.packOut[h] || b.fileData[h])
            return false;
        for (int r = 0; r < kNozzleRows; ++r) {
            if (b.stored[h][r])
                return false;
            for (RasterRow* p : b.lineData[h][r])
                if (p)
                    return false;
        }
    }
    return !b.pLineTmp;
}

} // namespace engine_test
