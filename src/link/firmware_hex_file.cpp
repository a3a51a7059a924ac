#include "link/firmware_downloader.h"

#include "platform/global_order.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "text/texts.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int kStx = 0x02;

int HexDigit(int ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// The next number as the scanf conversion "%x" reads it (white space, an optional sign, an
// optional 0x prefix, hexadecimal digits), kept modulo 2^32. False at the end of the file or
// at an item that is not a hexadecimal number.
bool ReadHexNumber(FILE* fp, DWORD& dwValue)
{
    int ch = std::getc(fp);
    while (ch != EOF && std::isspace(ch))
        ch = std::getc(fp);
    bool bNegative = false;
    if (ch == '+' || ch == '-') {
        bNegative = ch == '-';
        ch = std::getc(fp);
    }
    DWORD v = 0;
    int nDigits = 0;
    if (ch == '0') {
        ++nDigits;
        ch = std::getc(fp);
        if (ch == 'x' || ch == 'X')
            ch = std::getc(fp);
    }
    for (int d; (d = HexDigit(ch)) >= 0; ch = std::getc(fp)) {
        v = v * 16 + static_cast<DWORD>(d);
        ++nDigits;
    }
    if (ch != EOF)
        std::ungetc(ch, fp);
    if (nDigits == 0)
        return false;
    dwValue = bNegative ? 0u - v : v;
    return true;
}

} // namespace

CFirmwareDownloader g_fwDownloader HELMO_GLOBAL(GlobalOrder::FwDownloader);

CFirmwareDownloader::~CFirmwareDownloader()
{
    CloseFile();
}

void CFirmwareDownloader::CloseFile()
{
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
}

BYTE CFirmwareDownloader::LoadHexFile()
{
    m_nImageLen = 0;
    m_pFile = _tfopen(m_strFilePath, "rt");
    if (!m_pFile) {
        AfxMessageBox(g_strCanNotOpenFile[g_nLanguage]);
        return 255;
    }
    if (std::getc(m_pFile) != kStx) {
        CloseFile();
        AfxMessageBox(g_strHexFileError[g_nLanguage]);
        return 254;
    }

    // Bytes past the loaded image go out in the last block as erased flash.
    m_pImage = std::make_unique_for_overwrite<BYTE[]>(kFirmwareImageSize);
    std::memset(m_pImage.get(), 0xFF, kFirmwareImageSize);

    DWORD dwNumber = 0;
    while (ReadHexNumber(m_pFile, dwNumber)) {
        if (m_nImageLen == kFirmwareImageSize) {
            CloseFile();
            m_pImage.reset();
            m_nImageLen = 0;
            AfxMessageBox(g_strHexFileSizeError[g_nLanguage]);
            return 253;
        }
        m_pImage[m_nImageLen++] = static_cast<BYTE>(dwNumber);
    }
    CloseFile();

    // Nothing to flash: an erase followed by no program would leave the controller blank.
    if (m_nImageLen == 0) {
        m_pImage.reset();
        AfxMessageBox(g_strHexFileError[g_nLanguage]);
        return 254;
    }
    return 1;
}
