#pragma once
// The run-time log as a test reads it: its whole text, or nothing while another test program
// holds the day's log (then this process logs nothing).

#include "core/log_file.h"
#include "platform/paths.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace helmo_test {

// The log's folder is relative to where the program started; a sandbox moves on later. The
// log begins there, as the console's begins as it starts.
inline const std::filesystem::path kRunLogStartFolder = std::filesystem::current_path();
inline const bool kRunLogBegun = (g_logFile.Begin(), true);

inline std::string RunLogText()
{
    if (!g_logFile.IsOpen())
        return {};
    // Each line is on the file when Write returns. No fflush(nullptr): it takes the lock of
    // every open stream, also one that a worker thread holds while it waits in a read.
    std::ifstream in(kRunLogStartFolder / platform::MapPath(g_logFile.GetFileName()), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace helmo_test
