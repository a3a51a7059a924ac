/*
 * Tells whether a save may go to a path: the folder tests come first, on the path as given, then
 * the mapped path is compared with three files the console keeps.
 */
#include "screens/host/save_path_rule.h"

#include "platform/installation.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr const char* kDriveRoot = "D:\\";
constexpr const char* kJobFolder = "D:\\PX-7362\\RIPFILE";
constexpr const char* kJobListFile = "D:\\PX-7362\\SETFILE\\JobSet.bin";

bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec) && !ec;
}

} // namespace

bool IsSavePathAllowed(const CString& strPath)
{
    if (!platform::IsInsideFolder(strPath, kDriveRoot) || platform::IsInsideFolder(strPath, kJobFolder))
        return false;
    const fs::path target = platform::MapPath(strPath);
    for (const fs::path& own : {fs::path(platform::MapPath(kJobListFile)), fs::path(platform::RegistryFilePath()),
                                fs::path(CInstallationSettings::Instance().FilePath())})
        if (SameFile(target, own))
            return false;
    return true;
}
