/*
 * Turns a Windows-style launch request into a detached QProcess and gives the result as a number
 * in an HINSTANCE. File and folder names go through MapPath, except osk.exe, whose program comes
 * from the installation settings. The window, the operation and the show command are ignored.
 */
#include "platform/shell.h"

#include "platform/installation.h"
#include "platform/paths.h"
#include "platform/qt_text.h"

#include <QProcess>
#include <QStringList>

HINSTANCE ShellExecute(HWND, LPCTSTR, LPCTSTR lpFile, LPCTSTR lpParameters, LPCTSTR lpDirectory, int)
{
    if (!lpFile || !*lpFile)
        return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(SE_ERR_FNF));
    QString program;
    if (CString(lpFile).CompareNoCase("osk.exe") == 0) {
        program = platform::detail::ToQ(CInstallationSettings::Instance().GetString("OnScreenKeyboard"));
        // Only the program the setting names: never one found through the search path.
        if (!program.startsWith(QLatin1Char('/')))
            program.clear();
    } else
        program = platform::detail::ToQ(platform::MapPath(CString(lpFile)).c_str());
    // Runs of spaces leave no empty arguments: "-a  b" gives "-a" and "b".
    const QStringList args = lpParameters && *lpParameters
                                 ? platform::detail::ToQ(lpParameters).split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                 : QStringList();
    // With an empty folder the program inherits this process's working directory.
    const QString dir = lpDirectory && *lpDirectory
                            ? platform::detail::ToQ(platform::MapPath(CString(lpDirectory)).c_str())
                            : QString();
    if (program.isEmpty() || !QProcess::startDetached(program, args, dir))
        return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(SE_ERR_FNF));
    // No real handle: callers only compare it with 32.
    return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(42));
}
