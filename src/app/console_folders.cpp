#include "app/console_folders.h"

#include "core/log_file.h"
#include "platform/files.h"
#include "platform/installation.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <filesystem>
#include <string>

namespace {

// Every folder the console reads from or saves into by default.
constexpr const char* kConsoleFolders[] = {
    "D:\\PX-7362",      "D:\\PX-7362\\CONFIG",  "D:\\PX-7362\\EXPORT",  "D:\\PX-7362\\LISTFILE",
    "D:\\PX-7362\\LOG", "D:\\PX-7362\\RIPFILE", "D:\\PX-7362\\SETFILE", "D:\\PX-7362\\TestPrint",
};

std::string FolderOfFile(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

} // namespace

void PrepareConsoleFolders()
{
    for (const char* pszFolder : kConsoleFolders)
        if (!platform::CreateDirectories(pszFolder))
            g_logFile.Write("Cannot create the folder %s.\n", platform::MapPath(pszFolder).c_str());
    // A save dialog writes anywhere in the D: tree, so a replace may have been cut short in
    // any folder of it.
    platform::RemoveReplaceLeftoversBelow(platform::DriveDFolder());
    platform::RemoveReplaceLeftovers(FolderOfFile(CInstallationSettings::Instance().FilePath()));
    platform::RemoveReplaceLeftovers(FolderOfFile(platform::RegistryFilePath()));
}
