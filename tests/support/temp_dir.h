#pragma once
// A fresh folder per test, removed afterwards; optionally the working directory, the
// "D:\" folder, the registry file and the installation file point into it.

#include <string>

namespace helmo_test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Points HELMO_INSTALLATION and HELMO_REGISTRY into a temporary folder, sets DriveD there
// and makes that folder the working directory; restores all of it on destruction.
class SandboxEnvironment {
public:
    SandboxEnvironment();
    ~SandboxEnvironment();

    const TempDir& dir() const { return m_dir; }
    std::string driveD() const { return m_dir.path() + "/D"; }

private:
    TempDir m_dir;
    std::string m_oldCwd;
    std::string m_oldInstallation;
    std::string m_oldRegistry;
    bool m_hadInstallation = false;
    bool m_hadRegistry = false;
};

} // namespace helmo_test
