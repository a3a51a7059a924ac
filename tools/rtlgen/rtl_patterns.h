#pragma once
// The sample images of helmo-rtlgen.

#include "rtlgen/rtl_writer.h"

#include <string>
#include <vector>

namespace rtlgen {

// "ramp", "bars", "checker" or "solid"; an empty source for any other name.
PixelSource SamplePattern(const std::string& name, int nWidth, int nHeight);
std::vector<std::string> SamplePatternNames();

} // namespace rtlgen
