// The firmware file loader and the download frames built from its image.

#include "link/firmware_downloader.h"
#include "message_box_capture.h"
#include "support/temp_dir.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Drives the downloader without a link to a device: the tests load an image from a real file, then
// build frames and check replies directly in its buffers.
class FirmwareImageTest : public ::testing::Test {
protected:
    // Loads a file with this content; the loader's result.
    BYTE Load(const std::string& content)
    {
        const std::string path = m_dir.file("fw.hex");
        // Binary mode keeps control bytes and \r\n as given, and "w" empties the file, so one test
        // can load several contents in turn.
        FILE* fp = std::fopen(path.c_str(), "wb");
        std::fwrite(content.data(), 1, content.size(), fp);
        std::fclose(fp);
        fw.m_strFilePath = path.c_str();
        return fw.LoadHexFile();
    }
    Bytes Image() const { return Bytes(fw.m_pImage.get(), fw.m_pImage.get() + fw.m_nImageLen); }

    // n numbers "ab " after the start byte.
    static std::string Numbers(std::size_t n)
    {
        // The start byte and then three characters for each number, hence the n * 3 + 1 reserved
        // below. Each "ab" is read as hexadecimal and gives one image byte, 0xAB.
        std::string s = "\x02";
        s.reserve(n * 3 + 1);
        for (std::size_t i = 0; i < n; ++i)
            s += "ab ";
        return s;
    }

    CFirmwareDownloader fw;
    linktest::CMessageBoxCapture boxes;

private:
    helmo_test::TempDir m_dir;
};

TEST_F(FirmwareImageTest, NumbersBecomeImageBytes)
{
    // The literal is split after \x02 because a hexadecimal escape takes in all the hex digits
    // that follow; unsplit, it would swallow the "00".
    ASSERT_EQ(Load("\x02"
                   "00 01\tff\r\n0x7F 1FF -1 0X0a"),
              1);
    // Numbers are hexadecimal with or without 0x or 0X, apart by any white space, and only the low
    // byte is kept: 1FF and -1 both give 0xFF.
    EXPECT_EQ(Image(), (Bytes{0x00, 0x01, 0xFF, 0x7F, 0xFF, 0xFF, 0x0A}));
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(fw.m_pFile, nullptr);
}

TEST_F(FirmwareImageTest, ReadingStopsAtTheFirstItemThatIsNoNumber)
{
    ASSERT_EQ(Load("\x02"
                   "10 20\n\x03 30 40"),
              1);
    // The \x03 ends the reading without an error; 30 and 40 after it are ignored.
    EXPECT_EQ(Image(), (Bytes{0x10, 0x20}));
}

TEST_F(FirmwareImageTest, RefusedFiles)
{
    // Selects the language of the messages compared below.
    g_nLanguage = 0;
    struct Case {
        std::string content;
        BYTE result;
        const char* pszMessage;
    } cases[] = {
        {" \x02 00 01", 254, "Hex File Error !!!"},
        {"0 00 01", 254, "Hex File Error !!!"},
        {"\x02 \x03", 254, "Hex File Error !!!"}, // nothing to flash
        {Numbers(kFirmwareImageSize + 1), 253, "Hex File Size Error !!!"},
    };
    // The start byte must be the very first: a space before it is enough to refuse the file. One
    // number more than kFirmwareImageSize gives 253, while exactly that many load in the next
    // test. After each refusal the file must be closed again.
    for (const Case& c : cases) {
        boxes.texts.clear();
        EXPECT_EQ(Load(c.content), c.result);
        EXPECT_EQ(boxes.texts, (std::vector<CString>{c.pszMessage}));
        EXPECT_EQ(fw.m_pFile, nullptr);
    }

    fw.m_strFilePath = "/nonexistent/fw.hex";
    boxes.texts.clear();
    EXPECT_EQ(fw.LoadHexFile(), 255);
    EXPECT_EQ(boxes.texts, (std::vector<CString>{"Can not open file !!!"}));
}

TEST_F(FirmwareImageTest, AFullImageLoads)
{
    ASSERT_EQ(Load(Numbers(kFirmwareImageSize)), 1);
    EXPECT_EQ(fw.m_nImageLen, kFirmwareImageSize);
}

TEST_F(FirmwareImageTest, BlocksCarryTheirOffsetAndTheLastIsPaddedWithFF)
{
    std::string s = "\x02";
    // Each byte is its own offset modulo 10, so a block taken from the wrong place shows in its
    // data.
    for (int i = 0; i < 300; ++i)
        s += std::to_string(i % 10) + " ";
    ASSERT_EQ(Load(s), 1);

    // The second block: of 300 bytes, 44 remain, which fill data bytes 0 to 43, and the rest up to
    // 256 is 0xFF. With the 12 header bytes the frame stays 268 long.
    fw.m_nOffset = 256;
    fw.BuildProgramFrame();
    ASSERT_EQ(fw.m_nFrameLen, 268);
    // The last four header bytes are the offset, low byte first: 00 01 00 00 is 256.
    EXPECT_EQ(Bytes(fw.m_abySendFrame, fw.m_abySendFrame + 12),
              (Bytes{0x55, 0xAA, 0x5A, 0xA5, 0x12, 0x34, 0x02, 0x02, 0x00, 0x01, 0x00, 0x00}));
    EXPECT_EQ(fw.m_abySendFrame[12], 256 % 10);
    EXPECT_EQ(fw.m_abySendFrame[12 + 43], 299 % 10);
    EXPECT_EQ(fw.m_abySendFrame[12 + 44], 0xFF);
    EXPECT_EQ(fw.m_abySendFrame[267], 0xFF);
}

TEST_F(FirmwareImageTest, ProgramEchoMustMatchHeaderOffsetAndData)
{
    ASSERT_EQ(Load(Numbers(300)), 1);
    fw.m_nOffset = 0;
    fw.BuildProgramFrame();

    // Plays the device: copies the sent frame into the reply and flips one bit of byte nChange, or
    // of none when it is -1. Flipping makes the byte differ whatever it held.
    auto echo = [&](int nChange) {
        std::copy(fw.m_abySendFrame, fw.m_abySendFrame + 268, fw.m_abyReplyFrame);
        if (nChange >= 0)
            fw.m_abyReplyFrame[nChange] ^= 0x40;
        return fw.CheckProgramReply();
    };
    EXPECT_EQ(echo(6), 0);   // command
    EXPECT_EQ(echo(9), 0);   // offset
    EXPECT_EQ(echo(200), 0); // data
    // A refused echo leaves the offset where it was; only a matching one moves it on by 256.
    EXPECT_EQ(fw.m_nOffset, 0u);
    EXPECT_EQ(echo(-1), 1);
    EXPECT_EQ(fw.m_nOffset, 256u);
    // The offset has moved, so the frame must be built again before the next echo can match.
    fw.BuildProgramFrame();
    EXPECT_EQ(echo(-1), 2); // 512 >= 300: the image is done
}

TEST_F(FirmwareImageTest, CommandFramesAndTheirEchoes)
{
    // No image is loaded here: an erase frame is eight bytes, without offset or data.
    fw.BuildEraseFrame();
    ASSERT_EQ(fw.m_nFrameLen, 8);
    EXPECT_EQ(Bytes(fw.m_abySendFrame, fw.m_abySendFrame + 8), (Bytes{0x55, 0xAA, 0x5A, 0xA5, 0x12, 0x34, 0x01, 0x01}));
    std::copy(fw.m_abySendFrame, fw.m_abySendFrame + 8, fw.m_abyReplyFrame);
    EXPECT_TRUE(fw.CheckEraseReply());
    // Spoils only the last byte, so the check must cover the frame to its end.
    fw.m_abyReplyFrame[7] = 0x00;
    EXPECT_FALSE(fw.CheckEraseReply());
}

} // namespace
