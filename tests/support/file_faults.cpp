/*
 * Makes file faults with Linux means that also bind root: dropped capabilities for a single file,
 * and mounts in a private namespace for a folder. Constructors do the work and record a reason in
 * m_refusal when a step fails, and destructors undo what the flags say was done. Capabilities and
 * namespace belong to the calling thread, so an object must be made, used and destroyed on the
 * same thread.
 */
#include "support/file_faults.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace helmo_test {
namespace {

// Another user, who need not exist: the file is simply not root's.
constexpr uid_t kOtherUser = 65534;
// The capabilities by which root reads and writes any file whatever its mode.
constexpr unsigned kPassOverPermissions = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Call it directly after the failing call, before anything else can change errno.
std::string Why(const char* pszWhat)
{
    return std::string(pszWhat) + ": " + std::strerror(errno);
}

// The calling thread's own capabilities (the raw calls touch this thread alone).
bool GetCaps(__user_cap_data_struct (&data)[2])
{
    // Version 3 uses two 32-bit words, hence arrays of two; the pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetCaps(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

// This thread in a mount namespace of its own, its mounts private: what it mounts no other
// thread or process sees, and nothing stays mounted after it. Empty, or why not.
const std::string& PrivateMounts()
{
    // Runs once per thread and keeps its result, so later faults on the thread share the
    // namespace, or the same refusal.
    static thread_local const std::string refusal = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return Why("this machine gives the tests no mount namespace of their own (root is needed)");
        // A new namespace can inherit shared mounts, through which a mount made here would spread
        // back to the rest of the system.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return Why("the mounts cannot be made private");
        return std::string();
    }();
    return refusal;
}

} // namespace

UnreadableFile::UnreadableFile(const std::string& path)
{
    if (::chmod(path.c_str(), 0) != 0) {
        m_refusal = Why("the file's mode cannot be changed");
        return;
    }
    if (::geteuid() == 0 && ::chown(path.c_str(), kOtherUser, kOtherUser) != 0) {
        m_refusal = Why("the file cannot be given to another user");
        return;
    }
    __user_cap_data_struct caps[2] = {};
    if (GetCaps(caps)) {
        m_uEffective[0] = caps[0].effective;
        m_uEffective[1] = caps[1].effective;
        // Only the effective set is reduced; the permitted set stays, which is what lets the
        // destructor raise the capabilities again.
        caps[0].effective &= ~kPassOverPermissions;
        m_bDropped = SetCaps(caps);
    }
    // Tries the file for real, as the steps above may succeed without stopping this thread from
    // reading. O_NONBLOCK keeps the open from hanging on a pipe.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        m_refusal = "this machine reads a file of mode 000 that is another user's all the same";
    }
}

UnreadableFile::~UnreadableFile()
{
    __user_cap_data_struct caps[2] = {};
    if (m_bDropped && GetCaps(caps)) {
        caps[0].effective = m_uEffective[0];
        caps[1].effective = m_uEffective[1];
        SetCaps(caps);
    }
}

// A failed change of owner ends it early and leaves the mode as it was.
void MakeReadable(const std::string& path, unsigned uMode)
{
    if (::geteuid() == 0 && ::chown(path.c_str(), 0, 0) != 0)
        return;
    ::chmod(path.c_str(), uMode);
}

FolderFault::FolderFault(const std::string& folder, Kind kind, std::size_t nBytes) : m_folder(folder)
{
    const std::string& noMounts = PrivateMounts();
    if (noMounts.empty()) {
        // The default size gives "size=262144,mode=0755".
        const std::string size = "size=" + std::to_string(nBytes) + ",mode=0755";
        const bool bMounted
            = kind == Kind::SmallFileSystem
                  ? ::mount("helmo-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) == 0
                  : ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (!bMounted) {
            m_refusal = Why("the folder cannot be mounted over");
            return;
        }
        // Set before the read-only step, so the destructor unmounts the folder even if that step
        // fails.
        m_bMounted = true;
        // Linux ignores the read-only flag when a bind mount is first made, so it takes this
        // second, remounting call.
        if (kind == Kind::ReadOnly
            && ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            m_refusal = Why("the folder cannot be made read-only");
        return;
    }
    // Mode bits alone do not stop root from writing, and they cannot limit a size, so neither case
    // can fall back on chmod.
    if (kind == Kind::SmallFileSystem || ::geteuid() == 0) {
        m_refusal = "a " + std::string(kind == Kind::SmallFileSystem ? "full file system" : "read-only folder")
                    + " cannot be made here: " + noMounts;
        return;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || ::chmod(folder.c_str(), 0555) != 0) {
        m_refusal = Why("the folder's mode cannot be changed");
        return;
    }
    m_bModeChanged = true;
    // Keeps the permission bits and drops the file type: 040755 becomes 0755.
    m_uOldMode = st.st_mode & 07777;
}

FolderFault::~FolderFault()
{
    if (m_bMounted) {
        Unfill();
        ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    if (m_bModeChanged)
        ::chmod(m_folder.c_str(), m_uOldMode);
}

bool FolderFault::Fill()
{
    const int fd = ::open((m_folder + "/.filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Big pieces first, then single bytes into what is left of the last page.
    static const char zeros[65536] = {};
    // A short or failed write ends one piece size and halves it, from 65536 down to 1.
    for (std::size_t nPiece = sizeof zeros; nPiece > 0; nPiece /= 2)
        while (::write(fd, zeros, nPiece) == static_cast<ssize_t>(nPiece)) {
        }
    // Holds the error of the last single-byte write, read before close can change it; only a full
    // disk counts as success.
    const bool bFull = errno == ENOSPC;
    ::close(fd);
    return bFull;
}

void FolderFault::Unfill()
{
    ::unlink((m_folder + "/.filler").c_str());
}

} // namespace helmo_test
