#pragma once
// Shared helpers of the engine tests: message boxes captured, job files written to a fresh
// folder, and row buffers as the band engines lay them out.

#include "platform/message_box.h"
#include "print/engine/engine_buffers.h"
#include "print/engine/print_job_settings.h"
#include "print/pack/head_line.h"
#include "rtlgen/rtl_writer.h"
#include "support/temp_dir.h"

#include <array>
#include <string>
#include <vector>

namespace engine_test {

// Every message box of the test, answered OK.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    std::vector<std::string> texts;

private:
    platform::MessageBoxHandler m_previous;
};

class JobFolder {
public:
    // Writes the bytes as a job file and returns its path.
    std::string Write(const std::string& name, const std::string& bytes);

private:
    helmo_test::TempDir m_dir;
};

// Eight zeroed row buffers of nBytes after their length word.
struct Rows {
    explicit Rows(std::size_t nBytes);
    RasterRow* ptr[8];
    std::vector<std::vector<BYTE>> store;
    DWORD Length(int h) const { return RasterRowLength(ptr[h]); }
    BYTE At(int h, std::size_t nOffset) const { return ptr[h][nOffset]; }
};

// The print output engine back to idle with nothing allocated, as built.
void ResetPrintOutput();
// The one value the tests' engines start with, as the print output engine holds a job's
// settings; a test may change it while its job runs.
PrintJobSettings& TestJobSettings();
// The screens' values as they stand, copied into it as a job start copies them.
const PrintJobSettings& ScreenJobSettings();
// What every cancel leaves: state 0, the next hand-over allowed, nothing staged or pending.
void ExpectCancelled();

// A valid header for a job of nWidth x nLines at a resolution code.
rtlgen::RtlHeaderValues Header(int nWidth, int nLines, int nResolutionCode = 0);

// Eight planes of nBytes bytes, plane k filled with byte (base + k).
std::array<std::string, 8> Planes(std::size_t nBytes, int nBase);

// Every buffer pointer of a band engine is null.
bool BuffersIdle(const EngineBuffers& b);

} // namespace engine_test
