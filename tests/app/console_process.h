#pragma once
// The console driver as a child process (helmo-console-driver), with its reports on
// standard output read line by line.

#include <QProcess>

#include <chrono>
#include <string>
#include <vector>

namespace apptest {

class ConsoleProcess {
public:
    ConsoleProcess() = default;
    ~ConsoleProcess();

    // Starts the driver (or the program given, another name of it) in the working directory,
    // with the environment of this process and the runtime folder given (the
    // single-instance guard lives there).
    bool Start(const std::string& runtimeFolder, const std::vector<std::string>& args = {},
               const std::string& program = HELMO_CONSOLE_DRIVER);
    // Waits for a report line that begins with the prefix; its text, or empty after the time.
    std::string WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout);
    // The exit code, or -1 when the process did not end in time (it is then killed).
    int WaitForExit(std::chrono::milliseconds timeout);
    bool Running() const { return m_process.state() != QProcess::NotRunning; }
    // SIGKILL, as kill -9 does.
    void Kill();
    void Signal(int nSignal);
    long long Pid() const { return m_process.processId(); }

    const std::vector<std::string>& Lines() const { return m_lines; }
    bool HasLine(const std::string& line) const;

private:
    void ReadLines();

    QProcess m_process;
    std::string m_partial;
    std::vector<std::string> m_lines;
    std::size_t m_nSeen = 0;
};

// A private runtime folder (mode 0700) inside the folder given.
std::string MakeRuntimeFolder(const std::string& parent);

} // namespace apptest
