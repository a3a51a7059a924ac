/*
 * Makes a uniquely named temporary folder that goes away with its object, and builds on it a
 * sandbox that redirects two environment variables and the working directory. These belong to the
 * whole process, so nested sandboxes must end in reverse order of their creation.
 */
#include "support/temp_dir.h"

#include "platform/installation.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace helmo_test {

TempDir::TempDir()
{
    std::string tmpl = (fs::temp_directory_path() / "helmo-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

SandboxEnvironment::SandboxEnvironment()
{
    m_oldCwd = fs::current_path().string();
    if (const char* e = std::getenv("HELMO_INSTALLATION")) {
        // The flag tells a variable that was unset from one set to an empty text.
        m_hadInstallation = true;
        m_oldInstallation = e;
    }
    if (const char* e = std::getenv("HELMO_REGISTRY")) {
        m_hadRegistry = true;
        m_oldRegistry = e;
    }
    fs::create_directories(driveD());
    const std::string ini = m_dir.file("installation.ini");
    // The temporary stream closes with this statement, so the file is complete before Reload.
    std::ofstream(ini) << "[installation]\nDriveD=" << driveD() << "\n";
    setenv("HELMO_INSTALLATION", ini.c_str(), 1);
    setenv("HELMO_REGISTRY", m_dir.file("registry.ini").c_str(), 1);
    CInstallationSettings::Instance().Reload();
    fs::current_path(m_dir.path());
}

SandboxEnvironment::~SandboxEnvironment()
{
    std::error_code ec;
    // Leaves the folder before m_dir, destroyed after this body, removes it.
    fs::current_path(m_oldCwd, ec);
    if (m_hadInstallation)
        setenv("HELMO_INSTALLATION", m_oldInstallation.c_str(), 1);
    else
        unsetenv("HELMO_INSTALLATION");
    if (m_hadRegistry)
        setenv("HELMO_REGISTRY", m_oldRegistry.c_str(), 1);
    else
        unsetenv("HELMO_REGISTRY");
    CInstallationSettings::Instance().Reload();
}

} // namespace helmo_test
