#include "rtlgen/rtl_patterns.h"

#include <algorithm>

namespace rtlgen {

PixelSource SamplePattern(const std::string& name, int nWidth, int nHeight)
{
    const int w = std::max(nWidth, 1);
    const int h = std::max(nHeight, 1);
    if (name == "ramp") // drop size rises across the width, each plane a quarter further on
        return [w](int k, int, int c) { return (4 * c / w + k) % 4; };
    if (name == "bars") // every plane prints its own eighth of the width
        return [w](int k, int, int c) { return 8 * c / w == k ? 3 : 0; };
    if (name == "checker") // 64-pixel squares, alternating between the planes
        return [](int k, int line, int c) { return ((line / 64 + c / 64 + k) % 2) ? 3 : 0; };
    if (name == "solid") // one ink per band of lines along the feed
        return [h](int k, int line, int) { return 8 * line / h == k ? 3 : 0; };
    return {};
}

std::vector<std::string> SamplePatternNames()
{
    return {"ramp", "bars", "checker", "solid"};
}

} // namespace rtlgen
