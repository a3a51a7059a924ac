#pragma once
// Faults of files and file systems as they meet the console on an operator's machine, made so
// that root meets them too: a file that cannot be read, a small file system that fills up, a
// folder that cannot be written. Each tells why when this machine cannot make it (Refusal()
// not empty); the test then fails and says so: the files it guards would go unchecked.

#include <cstddef>
#include <string>

namespace helmo_test {

// A file that this thread cannot read while the object lives: mode 000 and, when the tests run
// as root, another owner, with the capabilities by which root reads any file dropped from this
// thread (they come back at the end). The file keeps its mode and owner, wherever it went.
class UnreadableFile {
public:
    explicit UnreadableFile(const std::string& path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    const std::string& Refusal() const { return m_refusal; }

private:
    std::string m_refusal;
    unsigned m_uEffective[2] = {};
    bool m_bDropped = false;
};

// Gives the file back to this user with the mode given, so that a test can read it again.
void MakeReadable(const std::string& path, unsigned uMode = 0644);

// A folder made into a small file system of its own, or made read-only, while the object
// lives. As root the folder is mounted over in a mount namespace that only this thread sees;
// otherwise a read-only folder is one of mode 0555, and a small file system cannot be made.
class FolderFault {
public:
    enum class Kind { SmallFileSystem, ReadOnly };
    // A small file system holds nBytes; its folder starts empty.
    FolderFault(const std::string& folder, Kind kind, std::size_t nBytes = 256 * 1024);
    ~FolderFault();
    FolderFault(const FolderFault&) = delete;
    FolderFault& operator=(const FolderFault&) = delete;

    const std::string& Refusal() const { return m_refusal; }
    // A small file system filled to its last byte by a hidden file, or given its room back.
    bool Fill();
    void Unfill();

private:
    std::string m_folder;
    std::string m_refusal;
    bool m_bMounted = false;
    bool m_bModeChanged = false;
    unsigned m_uOldMode = 0;
};

} // namespace helmo_test
