#pragma once
// The tests of a settings page's files: the main dialog, its settings loaded, as the screens'
// host, in a sandbox whose D: holds the configuration folder; every message box is answered
// with OK and its text kept.

#include "app/helmo_dlg.h"
#include "platform/message_box.h"
#include "platform/test_seam.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace settingstest {

class SettingsFilesTest : public ::testing::Test {
protected:
    SettingsFilesTest()
    {
        platform::test::App();
        std::filesystem::create_directories(sandbox.driveD() + "/PX-7362/CONFIG");
        m_previousBox = platform::SetMessageBoxHandler([this](const CString& text, UINT) {
            boxes.push_back(text.GetString());
            return IDOK;
        });
        main.CreateRegistryKey();
        main.LoadSettings();
        m_previousHost = g_pScreenHost;
        g_pScreenHost = &main;
    }
    ~SettingsFilesTest() override
    {
        g_pScreenHost = m_previousHost;
        platform::SetMessageBoxHandler(m_previousBox);
    }

    // A file by its path below D:.
    std::string DriveFile(const std::string& name) const { return sandbox.driveD() + "/" + name; }
    void WriteText(const std::string& name, const std::string& text) const
    {
        std::ofstream(DriveFile(name), std::ios::binary) << text;
    }
    std::string ReadText(const std::string& name) const
    {
        std::ifstream in(DriveFile(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    helmo_test::SandboxEnvironment sandbox;
    CHelmoDlg main;
    std::vector<std::string> boxes;

private:
    platform::MessageBoxHandler m_previousBox;
    CScreenHost* m_previousHost = nullptr;
};

} // namespace settingstest
