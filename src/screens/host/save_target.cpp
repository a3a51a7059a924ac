/*
 * Decides whether a chosen path may be written and words the refusal. The path must first lie
 * inside drive D:, then its mapped form is checked against the console's own files; an empty
 * result means accepted. AcceptSaveTarget adds just the message box, so both functions follow one
 * rule.
 */
#include "screens/host/save_target.h"

#include "platform/installation.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "screens/host/job_history_file.h"
#include "text/texts.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDriveD = "D:\\";
// The jobs: nothing in their folder is replaced, nor a job file elsewhere.
constexpr const char* kJobFileFolder = "D:\\PX-7362\\RIPFILE";
constexpr const char* kJobFileExtension = ".rtl";
// The console's own records in its tree.
constexpr const char* kOwnRecordFiles[] = {"D:\\PX-7362\\SETFILE\\JobSet.bin", kJobHistoryPath};

fs::path Resolved(const std::string& path)
{
    std::error_code ec;
    // Resolves the part of the path that exists and keeps the rest, so a file not yet created can
    // be compared; on an error the path is only normalised as text.
    const fs::path r = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::path(path).lexically_normal() : r;
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    // Finds one file behind two spellings or links, but needs it to exist; for a missing file this
    // is false and the resolved paths decide.
    if (fs::equivalent(a, b, ec))
        return true;
    return Resolved(a) == Resolved(b);
}

bool IsJobFile(const std::string& path)
{
    std::string ext = fs::path(path).extension().string();
    // Lower case makes A.RTL count as a job file in whatever folder it lies; the unsigned char
    // parameter keeps tolower defined for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == kJobFileExtension || platform::IsInsideFolder(CString(path), kJobFileFolder);
}

bool IsKeptByConsole(const std::string& path)
{
    if (SameFile(path, CInstallationSettings::Instance().FilePath()) || SameFile(path, platform::RegistryFilePath()))
        return true;
    if (IsJobFile(path))
        return true;
    return std::any_of(std::begin(kOwnRecordFiles), std::end(kOwnRecordFiles),
                       [&](const char* pszOwn) { return SameFile(path, platform::MapPath(pszOwn)); });
}

// The refusals in English and Korean; the other languages show the English text.
struct RefusalText {
    const char* pszEnglish;
    const char* pszKorean;
};
constexpr RefusalText kOutsideDriveD
    = {"Files can be saved only in the folders of drive D:.", "파일은 D: 드라이브의 폴더에만 저장할 수 있습니다."};
constexpr RefusalText kConsoleFile = {"This file belongs to the program and cannot be replaced.",
                                      "이 파일은 프로그램이 사용하는 파일이므로 바꿀 수 없습니다."};

CString Refusal(const CString& strPath, const RefusalText& text)
{
    return CString("[") + strPath + "] - " + (g_nLanguage == 1 ? text.pszKorean : text.pszEnglish);
}

} // namespace

CString SaveTargetRefusal(const CString& strPath)
{
    // An empty path is refused here, before the mapping and the file comparisons.
    if (strPath.IsEmpty() || !platform::IsInsideFolder(strPath, kDriveD))
        return Refusal(strPath, kOutsideDriveD);
    if (IsKeptByConsole(platform::MapPath(strPath)))
        return Refusal(strPath, kConsoleFile);
    return CString();
}

bool AcceptSaveTarget(const CString& strPath)
{
    const CString strRefusal = SaveTargetRefusal(strPath);
    if (strRefusal.IsEmpty())
        return true;
    AfxMessageBox(strRefusal, MB_OK);
    return false;
}
