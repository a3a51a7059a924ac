/*
 * Runs the driver offscreen as a child and cuts its standard output into whole lines. Output is
 * pulled: it enters m_lines only while WaitForLine or WaitForExit runs. WaitForLine moves m_nSeen
 * forward through the lines, while HasLine searches them from the first. Start comes before the
 * other calls, and the destructor kills a child that still runs.
 */
#include "console_process.h"

#include <QElapsedTimer>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>

namespace apptest {

ConsoleProcess::~ConsoleProcess()
{
    Kill();
}

bool ConsoleProcess::Start(const std::string& runtimeFolder, const std::vector<std::string>& args,
                           const std::string& program)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtimeFolder));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    m_process.setProcessEnvironment(env);
    // Standard error passes through to the test's own; the reports are read from standard output
    // alone.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments;
    for (const std::string& a : args)
        arguments << QString::fromStdString(a);
    m_process.start(QString::fromStdString(program), arguments);
    return m_process.waitForStarted(10000);
}

void ConsoleProcess::ReadLines()
{
    m_partial += m_process.readAllStandardOutput().toStdString();
    std::size_t nEnd = 0;
    // An unfinished line waits in m_partial: "[run] 5" followed by " ms\n" becomes one line.
    while ((nEnd = m_partial.find('\n')) != std::string::npos) {
        m_lines.push_back(m_partial.substr(0, nEnd));
        m_partial.erase(0, nEnd + 1);
    }
}

std::string ConsoleProcess::WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        ReadLines();
        // Lines passed over are used up for later waits, though HasLine still finds them.
        for (; m_nSeen < m_lines.size(); ++m_nSeen)
            if (m_lines[m_nSeen].rfind(prefix, 0) == 0)
                return m_lines[m_nSeen++];
        // Tested after the read, so a time of 0 still examines what has arrived.
        if (clock.elapsed() > timeout.count() || !Running())
            return {};
        m_process.waitForReadyRead(20);
    }
}

int ConsoleProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    if (!m_process.waitForFinished(static_cast<int>(timeout.count()))) {
        Kill();
        return -1;
    }
    ReadLines();
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

void ConsoleProcess::Kill()
{
    if (Running()) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void ConsoleProcess::Signal(int nSignal)
{
    // After the end processId() is 0, and kill(0, ...) would signal the test's own process group.
    if (Running())
        ::kill(static_cast<pid_t>(m_process.processId()), nSignal);
}

bool ConsoleProcess::HasLine(const std::string& line) const
{
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}

std::string MakeRuntimeFolder(const std::string& parent)
{
    std::string folder = parent + "/runtime";
    mkdir(folder.c_str(), 0700);
    return folder;
}

} // namespace apptest
