#include "engine_test_support.h"

#include <fstream>

namespace engine_test {

MessageCapture::MessageCapture()
{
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
    const std::string path = m_dir.file(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

Rows::Rows(std::size_t nBytes) : store(8, std::vector<BYTE>(nBytes + 4, 0))
{
    for (int h = 0; h < 8; ++h)
        ptr[h] = store[h].data();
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
