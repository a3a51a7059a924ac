#pragma once
// A job file for the benchmarks: device lines of scattered pixels (four lines repeated), in
// the temporary folder, removed when the object goes.

#include <filesystem>
#include <string>

class BenchJobFile {
public:
    BenchJobFile(const char* pszName, int nWidth, int nLines, int nResolutionCode = 0);
    ~BenchJobFile();
    BenchJobFile(const BenchJobFile&) = delete;
    BenchJobFile& operator=(const BenchJobFile&) = delete;
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};
