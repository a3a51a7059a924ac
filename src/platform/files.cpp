/*
 * Provides Windows-style file calls on Linux, with callers' paths translated by platform::MapPath.
 * Text streams convert line ends through callbacks given to the C library, and binary streams use
 * the descriptor directly. Whole files are replaced by writing a temporary beside the target and
 * renaming it; the leftover removers know such temporaries by their name alone, so the naming and
 * the test for it must agree. CFileFind walks a listing taken once by ListFolder, and its getters
 * answer for the entry last stepped to.
 */
#include "platform/files.h"

#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <random>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

BOOL CreateDirectory(const char* pszPath, void*)
{
    // Makes one level only: a missing parent or an existing folder gives FALSE. CreateDirectories
    // makes the whole chain. The umask takes its bits from 0777.
    return ::mkdir(platform::MapPath(pszPath).c_str(), 0777) == 0 ? TRUE : FALSE;
}

BOOL RemoveDirectory(const char* pszPath)
{
    return ::rmdir(platform::MapPath(pszPath).c_str()) == 0 ? TRUE : FALSE;
}

BOOL DeleteFile(const char* pszPath)
{
    const std::string p = platform::MapPath(pszPath);
    struct stat st {};
    // lstat looks at a link itself, so a link to a folder is removed as a link and the folder
    // stays. A real folder is refused.
    if (::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return FALSE;
    return ::unlink(p.c_str()) == 0 ? TRUE : FALSE;
}

BOOL MoveFile(const char* pszFrom, const char* pszTo)
{
    // rename() replaces an existing target without asking, so the test for one has to come first.
    const std::string to = platform::MapPath(pszTo);
    // MoveFile refuses to replace an existing file.
    if (::access(to.c_str(), F_OK) == 0)
        return FALSE;
    std::error_code ec;
    // A rename does not copy, so a move to another file system gives FALSE.
    fs::rename(platform::MapPath(pszFrom), to, ec);
    return ec ? FALSE : TRUE;
}

BOOL CopyFile(const char* pszFrom, const char* pszTo, BOOL bFailIfExists)
{
    std::error_code ec;
    // With no option set, an existing target is an error that comes back in ec.
    const auto opt = bFailIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    return fs::copy_file(platform::MapPath(pszFrom), platform::MapPath(pszTo), opt, ec) && !ec ? TRUE : FALSE;
}

BOOL PathFileExists(const char* pszPath)
{
    return ::access(platform::MapPath(pszPath).c_str(), F_OK) == 0 ? TRUE : FALSE;
}

BOOL PathIsDirectory(const char* pszPath)
{
    struct stat st {};
    // stat follows links, so a link to a folder counts as a folder here, unlike in DeleteFile.
    return ::stat(platform::MapPath(pszPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

BOOL GetDiskFreeSpaceEx(const char* pszFolder, ULONGLONG* pFreeToCaller, ULONGLONG* pTotal, ULONGLONG* pTotalFree)
{
    struct statvfs v {};
    if (::statvfs(platform::MapPath(pszFolder).c_str(), &v) != 0)
        return FALSE;
    // f_bavail leaves out the blocks reserved for privileged users and f_bfree includes them, so
    // the first figure can be smaller than the last. Block counts are in units of f_frsize; the
    // cast comes first so that the product is 64 bits wide.
    if (pFreeToCaller)
        *pFreeToCaller = static_cast<ULONGLONG>(v.f_bavail) * v.f_frsize;
    if (pTotal)
        *pTotal = static_cast<ULONGLONG>(v.f_blocks) * v.f_frsize;
    if (pTotalFree)
        *pTotalFree = static_cast<ULONGLONG>(v.f_bfree) * v.f_frsize;
    return TRUE;
}

// ---- text-mode streams -------------------------------------------------------------

namespace {

// The state of one text stream. OpenStream creates it, the FILE carries it, and TextClose frees
// it. Only reading keeps data here; TextWrite passes its bytes straight on.
struct TextCookie {
    int fd = -1;
    bool bPendingCr = false; // a CR at the end of a chunk, not yet known to start CR LF
    std::string decoded;     // decoded bytes not yet handed out
    std::size_t nDecodedPos = 0;
};

ssize_t TextRead(void* c, char* buf, size_t size)
{
    auto* tc = static_cast<TextCookie*>(c);
    // A chunk can decode to nothing, for instance a single CR. Returning 0 would then mean end of
    // file, so reading goes on until there is a byte to give or the file really ends.
    while (tc->nDecodedPos >= tc->decoded.size()) {
        tc->decoded.clear();
        tc->nDecodedPos = 0;
        char raw[8192];
        const ssize_t n = ::read(tc->fd, raw, sizeof raw);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0) {
            if (!tc->bPendingCr)
                return 0;
            // The file ends in a CR with no LF after it: it is handed out as it stands, and the
            // next call reports the end.
            tc->bPendingCr = false;
            tc->decoded = "\r";
            break;
        }
        for (ssize_t i = 0; i < n; ++i) {
            const char ch = raw[i];
            // The CR seen before this byte is settled now, even if it came in the previous chunk:
            // "a\r" followed by "\nb" gives "a\nb", while "a\rb" keeps its CR.
            if (tc->bPendingCr) {
                tc->bPendingCr = false;
                if (ch == '\n') {
                    tc->decoded += '\n';
                    continue;
                }
                tc->decoded += '\r';
            }
            if (ch == '\r')
                tc->bPendingCr = true;
            else
                tc->decoded += ch;
        }
    }
    // What does not fit into the caller's buffer waits in decoded for the next call.
    const std::size_t nOut = std::min(size, tc->decoded.size() - tc->nDecodedPos);
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): bytes read into the caller's buffer, not a string
    std::memcpy(buf, tc->decoded.data() + tc->nDecodedPos, nOut);
    tc->nDecodedPos += nOut;
    return static_cast<ssize_t>(nOut);
}

ssize_t TextWrite(void* c, const char* buf, size_t size)
{
    auto* tc = static_cast<TextCookie*>(c);
    std::string out;
    out.reserve(size + size / 16 + 2);
    // A CR already in the data is kept, so writing "\r\n" puts "\r\r\n" in the file, as Windows
    // text mode does. Callers write LF alone.
    for (size_t i = 0; i < size; ++i) {
        if (buf[i] == '\n')
            out += '\r';
        out += buf[i];
    }
    size_t done = 0;
    while (done < out.size()) {
        // write() may take only part of the data, so the loop goes on from where it stopped.
        const ssize_t n = ::write(tc->fd, out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += static_cast<size_t>(n);
    }
    // The C library counts the bytes it passed in, so the added CRs must not show in the result.
    return static_cast<ssize_t>(size);
}

int TextSeek(void* c, off64_t* pos, int whence)
{
    auto* tc = static_cast<TextCookie*>(c);
    // Decoded bytes and a waiting CR belong to the old position and would otherwise turn up after
    // the seek. The offset itself counts raw file bytes, CRs included.
    tc->bPendingCr = false;
    tc->decoded.clear();
    tc->nDecodedPos = 0;
    const off64_t r = ::lseek64(tc->fd, *pos, whence);
    if (r < 0)
        return -1;
    *pos = r;
    return 0;
}

int TextClose(void* c)
{
    auto* tc = static_cast<TextCookie*>(c);
    // The state is freed even when close reports an error, so the stream is gone either way.
    const int r = ::close(tc->fd);
    delete tc;
    return r;
}

} // namespace

namespace {

FILE* OpenStream(const char* pszPath, const char* pszMode, int nExtraFlags)
{
    if (!pszPath || !pszMode)
        return nullptr;
    const std::string path = platform::MapPath(pszPath);
    std::string mode;
    bool bBinary = false;
    // Takes the mode apart: "rt" leaves "r", "r+b" leaves "r+" and marks the stream binary.
    // Without a "b" the stream is text. Encodings after a comma have no effect; bytes are passed
    // on undecoded.
    for (const char* m = pszMode; *m; ++m) {
        if (*m == 'b')
            bBinary = true;
        else if (*m == 't')
            continue;
        else if (*m == ',')
            break; // ", ccs=..." encodings of the Windows run-time
        else
            mode += *m;
    }
    int flags = 0;
    const bool bPlus = mode.find('+') != std::string::npos;
    switch (mode.empty() ? 'r' : mode[0]) {
    case 'r': flags = bPlus ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (bPlus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags = (bPlus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
    }
    // O_CLOEXEC keeps the descriptor out of programs started later. Creation and truncation happen
    // here, since the stream calls below only wrap the open descriptor.
    const int fd = ::open(path.c_str(), flags | nExtraFlags | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    if (bBinary) {
        // fdopen takes over the descriptor only if it succeeds, so a failure leaves closing it to
        // this function.
        FILE* fp = ::fdopen(fd, (mode + "b").c_str());
        if (!fp)
            ::close(fd);
        return fp;
    }
    auto* tc = new TextCookie;
    tc->fd = fd;
    cookie_io_functions_t io{TextRead, TextWrite, TextSeek, TextClose};
    // From here on fclose reaches TextClose, which closes fd and frees tc. If no stream was made,
    // both are released below.
    FILE* fp = fopencookie(tc, (mode.empty() ? std::string("r") : mode).c_str(), io);
    if (!fp) {
        ::close(fd);
        delete tc;
    }
    return fp;
}

} // namespace

FILE* _tfopen(const char* pszPath, const char* pszMode)
{
    return OpenStream(pszPath, pszMode, 0);
}

FILE* OpenStreamNoFollow(const char* pszPath, const char* pszMode)
{
    // O_NOFOLLOW concerns the last part of the path only; links among its folders are still
    // followed.
    return OpenStream(pszPath, pszMode, O_NOFOLLOW);
}

int _fseeki64(FILE* fp, long long offset, int origin)
{
    return fseeko(fp, static_cast<off_t>(offset), origin);
}

long long _ftelli64(FILE* fp)
{
    return static_cast<long long>(ftello(fp));
}

// ---- folders and whole files -------------------------------------------------------

namespace platform {
namespace {

FILETIME ToFileTime(const struct timespec& ts)
{
    const auto tp
        = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec)));
    return TimePointToFileTime(tp);
}

bool FillEntry(const std::string& path, FileEntry& e)
{
    struct statx sx {};
    // statx is used because stat has no creation time. It follows links, so a link is described by
    // its target and a broken link fails.
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return false;
    e.size = sx.stx_size;
    e.isDirectory = S_ISDIR(sx.stx_mode);
    const struct timespec mt {
        static_cast<time_t>(sx.stx_mtime.tv_sec), static_cast<long>(sx.stx_mtime.tv_nsec)
    };
    e.lastWriteTime = ToFileTime(mt);
    // Not all file systems record a creation time. The mask tells whether the field was filled; if
    // not, the last write time stands in.
    if (sx.stx_mask & STATX_BTIME) {
        const struct timespec bt {
            static_cast<time_t>(sx.stx_btime.tv_sec), static_cast<long>(sx.stx_btime.tv_nsec)
        };
        e.creationTime = ToFileTime(bt);
    } else {
        e.creationTime = e.lastWriteTime;
    }
    return true;
}

// The mark and the digit count must match the format in TempNameBeside, or leftovers are no longer
// recognised.
constexpr std::string_view kTempMark = ".tmp";
constexpr std::size_t kTempDigits = 8;

std::string TempNameBeside(const std::string& path)
{
    // One generator per thread, so that concurrent writers need no lock.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    char suffix[32];
    // The mask keeps the number within eight digits: "a.csv" may become "a.csv.tmp0012ab9f". Being
    // in the target's folder keeps the later rename within one file system.
    std::snprintf(suffix, sizeof suffix, ".tmp%08llx", static_cast<unsigned long long>(rng() & 0xFFFFFFFFu));
    return path + suffix;
}

// "<name>.tmp" and eight hex digits, as TempNameBeside makes them.
bool IsTempName(const std::string& name)
{
    // The tail is 12 characters and the name must be longer, so ".tmp0012ab9f" with nothing before
    // it does not count.
    const std::size_t nTail = kTempMark.size() + kTempDigits;
    if (name.size() <= nTail || name.compare(name.size() - nTail, kTempMark.size(), kTempMark) != 0)
        return false;
    return std::all_of(name.end() - static_cast<std::ptrdiff_t>(kTempDigits), name.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

bool FsyncFolder(const std::string& path)
{
    // A new name is stored in the folder, not in the file, so the folder needs a sync of its own
    // for a rename to survive a power loss.
    const fs::path folder = fs::path(path).parent_path();
    const int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return false;
    ::fsync(dfd);
    ::close(dfd);
    return true;
}

} // namespace

std::vector<FileEntry> ListFolder(const CString& pattern)
{
    std::vector<FileEntry> out;
    const std::string mapped = MapPath(pattern);
    // The part after the last slash is the pattern and the rest the folder; without a slash the
    // current folder is listed.
    const std::size_t slash = mapped.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : mapped.substr(0, slash + 1);
    std::string pat = slash == std::string::npos ? mapped : mapped.substr(slash + 1);
    // On Windows "*.*" also matches names without a dot, which fnmatch would refuse. A path ending
    // in a slash lists the whole folder.
    if (pat.empty() || pat == "*.*")
        pat = "*";
    std::error_code ec;
    // The iterator leaves out "." and "..". A folder that cannot be opened gives an empty list,
    // and an error on the way ends it with the entries found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (::fnmatch(pat.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0) {
            // "*.ext" on Windows also matches a name that starts with a dot.
            if (::fnmatch(pat.c_str(), name.c_str(), FNM_CASEFOLD) != 0)
                continue;
        }
        FileEntry e;
        e.name = CString(name);
        // An entry that vanished meanwhile, or a link to nothing, is left out.
        if (!FillEntry(it->path().string(), e))
            continue;
        out.push_back(std::move(e));
    }
    // The system hands out entries in no fixed order; sorting makes listings repeatable.
    std::sort(out.begin(), out.end(),
              [](const FileEntry& a, const FileEntry& b) { return a.name.str() < b.name.str(); });
    return out;
}

namespace {

// A temporary of the replace: a plain file of that name; a link or a folder was not made by it.
bool RemoveIfLeftover(const fs::directory_entry& entry)
{
    std::error_code ec;
    // The link test is needed as well, because is_regular_file follows links and would accept a
    // link to a plain file.
    return IsTempName(entry.path().filename().string()) && !entry.is_symlink(ec) && entry.is_regular_file(ec)
           && ::unlink(entry.path().c_str()) == 0;
}

} // namespace

// Takes a Linux path, as no mapping is done here. A temporary still being written looks the same
// as a leftover, so this must not run while WriteFileAtomic works in the folder: its rename would
// fail.
int RemoveReplaceLeftovers(const std::string& folder)
{
    int nRemoved = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        nRemoved += RemoveIfLeftover(*it) ? 1 : 0;
    return nRemoved;
}

int RemoveReplaceLeftoversBelow(const std::string& folder)
{
    int nRemoved = 0;
    std::error_code ec;
    // Folders that cannot be listed are passed over; links to folders are never followed.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code ecType;
        // is_directory follows links, so links are told apart here. A link to a folder goes on to
        // RemoveIfLeftover, which refuses it.
        if (it->is_directory(ecType) && !it->is_symlink(ecType)) {
            // Folders whose name starts with a dot are not entered.
            if (it->path().filename().string().starts_with('.'))
                it.disable_recursion_pending();
            continue;
        }
        nRemoved += RemoveIfLeftover(*it) ? 1 : 0;
    }
    return nRemoved;
}

bool CreateDirectories(const CString& path)
{
    std::error_code ec;
    fs::create_directories(MapPath(path), ec);
    // create_directories also returns false when the folder was there already, so success is
    // judged by whether the folder exists afterwards.
    return !ec && fs::is_directory(MapPath(path), ec);
}

// The same conversion as TextWrite, for text in memory. The input should have LF alone, as an
// existing CR LF would get a second CR.
std::string ToCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Sets result on each way out. On failure it returns null and leaves the reason in errno, which
// OpenFailureText can put into words.
FILE* OpenFileForLoad(const CString& path, LoadResult& result)
{
    // Not blocking: a FIFO in its place must not hold the console.
    const int fd = ::open(MapPath(path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // A link in the file's place fails with ELOOP and so counts as Unreadable, not Missing;
    // WriteFileAtomic relies on this to leave it alone.
    if (fd < 0) {
        // Nothing there, or a folder on its way is missing or is a file: nothing to keep.
        result = errno == ENOENT || errno == ENOTDIR ? LoadResult::Missing : LoadResult::Unreadable;
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // A folder can be opened for reading, so it is caught only here. The code is chosen before
        // close, which may change errno. If fstat failed, st is still zeroed and gives EINVAL.
        const int nErrno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = nErrno;
        result = LoadResult::Unreadable;
        return nullptr;
    }
    FILE* fp = ::fdopen(fd, "rb");
    if (!fp) {
        ::close(fd);
        result = LoadResult::Unreadable;
        return nullptr;
    }
    result = LoadResult::Read;
    return fp;
}

LoadResult LoadFile(const CString& path, std::string& data, std::size_t nMaxBytes)
{
    LoadResult result = LoadResult::Missing;
    FILE* fp = OpenFileForLoad(path, result);
    if (!fp)
        return result;
    std::string out;
    char buf[65536];
    std::size_t n;
    // Each read is capped by what is left of the limit: with 100000 it asks for 65536 bytes, then
    // 34464. A longer file is cut there and still counts as Read.
    while (out.size() < nMaxBytes && (n = std::fread(buf, 1, std::min(sizeof buf, nMaxBytes - out.size()), fp)) > 0)
        out.append(buf, n);
    const bool ok = !std::ferror(fp);
    // fclose may overwrite errno, so the read error is kept for the caller.
    const int nErrno = errno;
    std::fclose(fp);
    if (!ok) {
        errno = nErrno;
        return LoadResult::Unreadable;
    }
    // data changes only after a complete read; on failure it keeps what it held.
    data.swap(out);
    return LoadResult::Read;
}

// Tells only whether the file can be opened as a plain file; an error further in shows up only
// when it is read.
LoadResult ProbeLoad(const CString& path)
{
    LoadResult result = LoadResult::Missing;
    if (FILE* fp = OpenFileForLoad(path, result))
        std::fclose(fp);
    return result;
}

std::string OpenFailureText(const CString& path, int nErrno)
{
    // Asked first because OpenFileNoFollow reports this case as ELOOP too, and the text below
    // would then blame the file itself.
    if (LeadsOutOfDriveD(path))
        return "a symbolic link of one of its folders leads it out of the drive folder";
    switch (nErrno) {
    case ELOOP: return "a symbolic link is in its place";
    case EISDIR: return "a folder is in its place";
    case EINVAL: return "it is not a plain file";
    default: return std::strerror(nErrno);
    }
}

// Unlike LoadFile, this follows a link at the end of the path, has no size limit and does not tell
// a missing file from an unreadable one.
bool ReadWholeFile(const CString& path, std::string& data)
{
    FILE* fp = std::fopen(MapPath(path).c_str(), "rb");
    if (!fp)
        return false;
    std::string out;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0)
        out.append(buf, n);
    const bool ok = !std::ferror(fp);
    std::fclose(fp);
    if (ok)
        data.swap(out);
    return ok;
}

FILE* OpenFileNoFollow(const CString& path, int nFlags, const char* pszMode)
{
    // O_NOFOLLOW below looks only at the last part of the path, so links among the folders are
    // checked separately.
    if (LeadsOutOfDriveD(path)) {
        errno = ELOOP;
        return nullptr;
    }
    const int fd = ::open(MapPath(path).c_str(), nFlags | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    // pszMode has to agree with nFlags. fdopen neither creates nor empties a file, so that is up
    // to the flags.
    FILE* fp = ::fdopen(fd, pszMode);
    if (!fp)
        ::close(fd);
    return fp;
}

FILE* OpenNewFileNoFollow(const CString& path)
{
    // An existing plain file is accepted and emptied.
    return OpenFileNoFollow(path, O_WRONLY | O_CREAT | O_TRUNC, "wb");
}

bool ReadTextLines(const CString& path, std::vector<CString>& lines)
{
    std::string data;
    if (!ReadWholeFile(path, data))
        return false;
    std::vector<CString> out;
    std::size_t i = 0;
    while (i < data.size()) {
        // "a\r\n\nb\n" gives "a", an empty line and "b". One CR before the LF is dropped, and the
        // last LF does not start another line.
        std::size_t j = data.find('\n', i);
        std::size_t end = j == std::string::npos ? data.size() : j;
        std::size_t len = end - i;
        if (len > 0 && data[i + len - 1] == '\r')
            --len;
        out.emplace_back(data.substr(i, len));
        i = j == std::string::npos ? data.size() : j + 1;
    }
    lines.swap(out);
    return true;
}

// Readers of the target find either the old content or the new, since the rename swaps them in one
// step. On false the target is as it was and the temporary is unlinked.
bool WriteFileAtomic(const CString& path, const std::function<bool(FILE*)>& writer, bool bText, FileAccess access)
{
    if (LeadsOutOfDriveD(path)) {
        errno = ELOOP;
        return false;
    }
    // A missing or readable plain file may be replaced. A link, a folder or a file that cannot be
    // opened stops the write before anything is created.
    if (ProbeLoad(path) == LoadResult::Unreadable)
        return false;
    const std::string target = MapPath(path);
    const std::string temp = TempNameBeside(target);
    // Made here, with its mode, so the content is never readable by more than it should be;
    // the mode goes with it through the rename.
    const int fdNew = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             access == FileAccess::OwnerOnly ? 0600 : 0666);
    if (fdNew < 0)
        return false;
    // The umask can take bits away from the mode given to open; fchmod sets exactly 0600.
    if (access == FileAccess::OwnerOnly && ::fchmod(fdNew, 0600) != 0) {
        ::close(fdNew);
        ::unlink(temp.c_str());
        return false;
    }
    ::close(fdNew);
    // Opening the file again by name empties it but keeps its mode. For text, _tfopen adds the
    // CRs, so the writer puts out LF alone.
    FILE* fp = bText ? _tfopen(temp.c_str(), "w") : std::fopen(temp.c_str(), "wb");
    if (!fp) {
        ::unlink(temp.c_str());
        return false;
    }
    bool ok = writer(fp);
    // The flush stands before the && so that it runs even if the writer failed, and the same goes
    // for fclose below. An earlier failure is never turned back into success.
    ok = (std::fflush(fp) == 0) && ok;
    ok = ok && !std::ferror(fp);
    if (ok) {
        // A text stream made from callbacks has no descriptor to sync, so the file is opened once
        // more for that. The flush must come before it, and the sync before the rename, or a power
        // loss could leave the new name with incomplete content.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            ok = ::fsync(fd) == 0;
            ::close(fd);
        }
    }
    ok = (std::fclose(fp) == 0) && ok;
    if (ok)
        ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The result is not used: the new file is already in place, so the write counts as done.
    FsyncFolder(target);
    return true;
}

bool WriteFileAtomic(const CString& path, const void* pData, std::size_t nBytes, FileAccess access)
{
    // With no bytes fwrite is skipped, so pData may be null and an empty file results.
    return WriteFileAtomic(
        path, [&](FILE* fp) { return nBytes == 0 || std::fwrite(pData, 1, nBytes, fp) == nBytes; }, false, access);
}

} // namespace platform

// ---- CFileFind -------------------------------------------------------------------------

BOOL CFileFind::FindFile(const char* pszPattern)
{
    // Resets the position and the old entries, so one object can serve several searches.
    Close();
    const CString pattern(pszPattern ? pszPattern : "*.*");
    m_root = platform::FolderOf(pattern);
    m_entries = platform::ListFolder(pattern);
    return m_entries.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_next >= m_entries.size()) {
        m_bHasCurrent = false;
        return FALSE;
    }
    // FALSE comes together with the last entry, as in MFC, so the caller must still use that
    // entry. With two entries the calls return TRUE, then FALSE with the second one current; a
    // third call leaves none.
    ++m_next;
    m_bHasCurrent = true;
    return m_next < m_entries.size() ? TRUE : FALSE;
}

void CFileFind::Close()
{
    m_entries.clear();
    m_root.Empty();
    m_next = 0;
    m_bHasCurrent = false;
}

const platform::FileEntry* CFileFind::Current() const
{
    // m_next is one past the current entry. The result is null before the first FindNextFile and
    // after the end, and the pointer lasts only until Close or the next FindFile.
    return m_bHasCurrent && m_next >= 1 && m_next <= m_entries.size() ? &m_entries[m_next - 1] : nullptr;
}

CString CFileFind::GetFileName() const
{
    const auto* e = Current();
    return e ? e->name : CString();
}

CString CFileFind::GetFilePath() const
{
    const auto* e = Current();
    // No separator is added, so m_root has to end in one.
    return e ? m_root + e->name : CString();
}

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    // "a.tar.gz" gives "a.tar"; a name whose only dot comes first gives an empty title.
    const int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Left(dot) : name;
}

ULONGLONG CFileFind::GetLength() const
{
    const auto* e = Current();
    // 0 can mean an empty file or no current entry.
    return e ? e->size : 0;
}

BOOL CFileFind::IsDirectory() const
{
    const auto* e = Current();
    return e && e->isDirectory ? TRUE : FALSE;
}

BOOL CFileFind::GetCreationTime(CTime& t) const
{
    const auto* e = Current();
    // Without a current entry t keeps its value, so the caller has to look at the result. The
    // other time getters do the same.
    if (!e)
        return FALSE;
    t = CTime(e->creationTime);
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& t) const
{
    const auto* e = Current();
    if (!e)
        return FALSE;
    t = CTime(e->lastWriteTime);
    return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* pft) const
{
    const auto* e = Current();
    if (!e || !pft)
        return FALSE;
    *pft = e->creationTime;
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pft) const
{
    const auto* e = Current();
    if (!e || !pft)
        return FALSE;
    *pft = e->lastWriteTime;
    return TRUE;
}
