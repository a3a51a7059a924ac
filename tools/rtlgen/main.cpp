// helmo-rtlgen: writes a sample job file for the console's job folder.

#include "platform/files.h"
#include "platform/paths.h"
#include "rtlgen/rtl_patterns.h"
#include "rtlgen/rtl_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Usage()
{
    std::fprintf(stderr, "usage: helmo-rtlgen [--out PATH] [--width PIXELS] [--lines LINES] [--res CODE]\n"
                         "                    [--pattern NAME] [--unidir]\n"
                         "  PATH     Windows (D:\\...) or Linux path, default D:\\PX-7362\\RIPFILE\\sample.rtl\n"
                         "  PIXELS   pixels across, default 2400;  LINES raster lines, default 3000\n"
                         "  CODE     resolution code 0 to 11 (0 = 600 x 600), default 0\n"
                         "  NAME     ramp, bars, checker or solid, default ramp\n");
}

// Takes a whole decimal number from nMin to nMax and leaves value untouched on failure. "12x"
// fails because strtol stops at the x; the *text test catches the empty string, which would
// otherwise pass as 0. An overflowing number is clamped by strtol to the limits of long and then
// fails the range check.
bool ParseInt(const char* text, int nMin, int nMax, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < nMin || v > nMax)
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

// Returns 0 on success, 1 if the file can't be written and 2 for bad arguments.
int main(int argc, char** argv)
{
    std::string out = "D:\\PX-7362\\RIPFILE\\sample.rtl";
    std::string pattern = "ramp";
    rtlgen::RtlHeaderValues h;
    h.nWidth = 2400;
    h.nHeight = 3000;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that lacks its value falls through to the last else and is reported like an
        // unknown one.
        const bool bHasValue = i + 1 < argc;
        bool bOk = true;
        if (arg == "--out" && bHasValue)
            out = argv[++i];
        else if (arg == "--width" && bHasValue)
            bOk = ParseInt(argv[++i], 1, 65536, h.nWidth);
        else if (arg == "--lines" && bHasValue)
            bOk = ParseInt(argv[++i], 0, 1000000, h.nHeight);
        else if (arg == "--res" && bHasValue)
            bOk = ParseInt(argv[++i], 0, 11, h.nResolutionCode);
        else if (arg == "--pattern" && bHasValue)
            pattern = argv[++i];
        else if (arg == "--unidir")
            h.nPrintDir = 1;
        else
            bOk = false;
        if (!bOk) {
            Usage();
            return 2;
        }
    }

    // Made after the loop, so the options may come in any order. An unknown name gives an empty
    // source, which must be caught here because calling it would throw.
    const rtlgen::PixelSource pixels = rtlgen::SamplePattern(pattern, h.nWidth, h.nHeight);
    if (!pixels) {
        Usage();
        return 2;
    }
    const std::string path = platform::MapPath(out.c_str());
    // The result is not looked at; a folder that is still missing shows up as a failed open in
    // SaveBytes.
    platform::CreateDirectories(platform::FolderOf(path.c_str()));
    if (!rtlgen::SaveBytes(path, rtlgen::WriteRtlJob(h, pixels))) {
        std::fprintf(stderr, "helmo-rtlgen: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("%s: %d x %d pixels, resolution code %d, pattern %s\n", path.c_str(), h.nWidth, h.nHeight,
                h.nResolutionCode, pattern.c_str());
    return 0;
}
