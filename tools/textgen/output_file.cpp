/*
 * Reads the existing file back in binary, compares it byte for byte with the new content, and
 * truncates and rewrites it only on a difference.
 */
#include "output_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace textgen {

bool WriteIfChanged(const std::string& path, const std::string& content)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in && std::string(std::istreambuf_iterator<char>(in), {}) == content)
            return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Closing flushes the buffer, so a late write failure shows in the test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "textgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace textgen
