/*
 * Turns the Windows paths that the console keeps into Linux paths and back, and tells where a path
 * really leads. MapPath works on the text alone, on top of DriveDFolder, which asks for the
 * setting again at each call. IsInsideFolder and LeadsOutOfDriveD pass the mapped path through
 * Resolve, which looks at the file system, so their answer holds only for the moment of the call.
 */
#include "platform/paths.h"

#include "platform/installation.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>
#include <vector>
#include <algorithm>

namespace fs = std::filesystem;

namespace platform {

std::string HomeFolder()
{
    // An empty HOME counts as unset.
    if (const char* h = std::getenv("HOME"); h && *h)
        return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

namespace {

bool IsDriveD(const std::string& s)
{
    return s.size() >= 2 && (s[0] == 'D' || s[0] == 'd') && s[1] == ':';
}

// When the file system cannot be asked, the text alone is normalised, so that the checks below
// still have a path to compare.
fs::path Resolve(const std::string& p)
{
    std::error_code ec;
    fs::path abs = fs::absolute(fs::path(p), ec);
    if (ec)
        return fs::path(p).lexically_normal();
    // weakly_canonical follows links of the part that exists and normalises the rest.
    fs::path r = fs::weakly_canonical(abs, ec);
    return ec ? abs.lexically_normal() : r;
}

} // namespace

std::string DriveDFolder()
{
    CString s = CInstallationSettings::Instance().GetString("DriveD");
    std::string d = s.str();
    if (d.empty())
        d = HomeFolder();
    else if (d[0] == '~')
        d = HomeFolder() + d.substr(1);
    // MapPath adds its own slash after the root and ToWindowsPath looks for one there, so trailing
    // slashes go.
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    return d;
}

// With DriveD at /home/u, "D:\RIP\a.rtl" becomes "/home/u/RIP/a.rtl" and "e:\x" becomes
// "/home/u/E-drive/x". An empty path stays empty.
std::string MapPath(const CString& path)
{
    std::string s = path.str();
    if (s.empty())
        return s;
    if (s[0] == '/')
        return s;
    std::string rest;
    std::string root;
    if (IsDriveD(s)) {
        root = DriveDFolder();
        rest = s.substr(2);
    } else if (s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':') {
        // Other drives have no place on this machine; keep them apart under DriveD.
        root = DriveDFolder() + "/" + static_cast<char>(std::toupper(static_cast<unsigned char>(s[0]))) + "-drive";
        rest = s.substr(2);
    } else {
        rest = s;
    }
    for (char& c : rest)
        if (c == '\\')
            c = '/';
    if (root.empty()) {
        if (rest.rfind("./", 0) == 0)
            rest = rest.substr(2);
        return rest.empty() ? std::string(".") : rest;
    }
    // The slash after the drive is optional: "D:\a" and "D:a" give the same path.
    while (!rest.empty() && rest[0] == '/')
        rest.erase(0, 1);
    return rest.empty() ? root + "/" : root + "/" + rest;
}

CString ToWindowsPath(const std::string& linuxPath)
{
    const std::string root = DriveDFolder();
    // The root must end at a slash or at the end of the path: with root /home/u, "/home/u2/a"
    // begins with the same text but lies outside.
    if (linuxPath.size() >= root.size() && linuxPath.compare(0, root.size(), root) == 0
        && (linuxPath.size() == root.size() || linuxPath[root.size()] == '/')) {
        std::string rest = linuxPath.substr(root.size());
        for (char& c : rest)
            if (c == '/')
                c = '\\';
        if (rest.empty())
            rest = "\\";
        return CString("D:" + rest);
    }
    return CString(linuxPath);
}

bool IsPlainFileName(const CString& name)
{
    const std::string& s = name.str();
    if (s.empty() || s == "." || s == "..")
        return false;
    for (char c : s)
        if (c == '/' || c == '\\' || c == ':' || c == '\0')
            return false;
    return true;
}

bool IsInsideFolder(const CString& path, const CString& folder)
{
    auto parts = [](const fs::path& p) {
        std::vector<std::string> v;
        for (const auto& e : p)
            if (!e.empty())
                v.push_back(e.string());
        return v;
    };
    const auto p = parts(Resolve(MapPath(path)));
    const auto f = parts(Resolve(MapPath(folder)));
    // The folder is not inside itself. Whole components are compared, so "/a/bc" is not inside
    // "/a/b".
    if (p.size() <= f.size())
        return false;
    return std::equal(f.begin(), f.end(), p.begin());
}

// Only the parent folder is resolved, so a link as the last component is not judged here.
bool LeadsOutOfDriveD(const CString& path)
{
    if (!IsDriveD(path.str()))
        return false;
    // The folder as its links lead, against DriveD as its own links lead.
    const fs::path folder = Resolve(fs::path(MapPath(path)).parent_path().string());
    const fs::path root = Resolve(DriveDFolder());
    // The folder lies within when the whole root is matched; an empty last component of the root,
    // from a trailing slash, is no difference.
    const auto itRoot = std::mismatch(root.begin(), root.end(), folder.begin(), folder.end()).first;
    return itRoot != root.end() && !itRoot->empty();
}

CString FileNameOf(const CString& path)
{
    const std::string& s = path.str();
    const std::size_t pos = s.find_last_of("\\/");
    return CString(pos == std::string::npos ? s : s.substr(pos + 1));
}

CString FolderOf(const CString& path)
{
    const std::string& s = path.str();
    const std::size_t pos = s.find_last_of("\\/");
    return CString(pos == std::string::npos ? std::string() : s.substr(0, pos + 1));
}

} // namespace platform
