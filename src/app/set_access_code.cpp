/*
 * Sets an access code from the command line. RunSetAccessCode finds the named setting, reads the
 * code, checks its digits against the setting's length, asks a second time on a terminal and only
 * then stores it. Input from a pipe or file takes the same path without prompts or the second
 * entry. A check that fails returns before the store.
 */
#include "app/set_access_code.h"

#include "app/access_code_keys.h"
#include "platform/access_code.h"
#include "platform/installation.h"

#include <string>
#include <string_view>
#include <termios.h>
#include <unistd.h>

namespace {

// Searches both tables, then the calibration setting, for an exact, case-sensitive match. The
// result points at the setting itself, not a copy, which lets RunSetAccessCode recognise the
// calibration setting by its address.
const AccessCodeSetting* FindSetting(std::string_view name)
{
    for (const std::span<const AccessCodeSetting> list :
         {std::span<const AccessCodeSetting>(kAccessCodeSettings),
          std::span<const AccessCodeSetting>(kScreenAccessCodeSettings)})
        for (const AccessCodeSetting& s : list)
            if (name == s.pszKey)
                return &s;
    return name == kCalibrationAccessCodeSetting.pszKey ? &kCalibrationAccessCodeSetting : nullptr;
}

// One line without its line end; false at the end of the input.
bool ReadLine(std::FILE* in, std::string& line)
{
    line.clear();
    int c = 0;
    while ((c = std::fgetc(in)) != EOF && c != '\n')
        if (c != '\r')
            line += static_cast<char>(c);
    // A last line without a line end still counts: "12" at the end of the input gives true, and an
    // empty line gives true with an empty text.
    return c != EOF || !line.empty();
}

// A code typed on a terminal is not shown.
bool ReadCode(std::FILE* in, std::FILE* out, const char* pszPrompt, std::string& code)
{
    const int fd = fileno(in);
    const bool bTerminal = isatty(fd) != 0;
    termios old{};
    if (bTerminal) {
        std::fputs(pszPrompt, out);
        // The prompt has no line end, so it might otherwise stay in the buffer while the program
        // waits.
        std::fflush(out);
        tcgetattr(fd, &old);
        termios quiet = old;
        // Only echo is turned off; line editing stays as it was, so the code still arrives when
        // Enter is pressed.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fd, TCSANOW, &quiet);
    }
    const bool bRead = ReadLine(in, code);
    if (bTerminal) {
        tcsetattr(fd, TCSANOW, &old);
        // The Enter key was not echoed either, so the line is ended here.
        std::fputs("\n", out);
    }
    return bRead;
}

bool IsDigits(const std::string& s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return !s.empty();
}

} // namespace

void PrintAccessCodeUsage(std::FILE* out)
{
    std::fputs("usage: Helmo --set-access-code NAME   (the code is read on standard input)\n", out);
    std::fputs("NAME is one of:\n", out);
    for (const AccessCodeSetting& s : kAccessCodeSettings)
        std::fprintf(out, "  %-30s operator level %d, %d digits\n", s.pszKey, s.nLevel, s.nDigits);
    for (const AccessCodeSetting& s : kScreenAccessCodeSettings)
        std::fprintf(out, "  %-30s 0 to %d digits\n", s.pszKey, s.nDigits);
    std::fprintf(out, "  %-30s calibration page, 1 to %d digits\n", kCalibrationAccessCodeSetting.pszKey,
                 kCalibrationAccessCodeSetting.nDigits);
}

int RunSetAccessCode(int argc, char** argv, std::FILE* in, std::FILE* out)
{
    // Exactly the option and one name are accepted; more or fewer words show the usage.
    const AccessCodeSetting* pSetting = argc == 3 ? FindSetting(argv[2]) : nullptr;
    if (!pSetting) {
        PrintAccessCodeUsage(out);
        return 2;
    }
    std::string code;
    if (!ReadCode(in, out, "New code: ", code)) {
        std::fputs("No code was given.\n", out);
        return 1;
    }
    if (pSetting->nLevel == 0) {
        // The screens' codes have at most their length; only the calibration code may not be empty.
        const int nFewest = pSetting == &kCalibrationAccessCodeSetting ? 1 : 0;
        // An empty code passes the digit test here and is left to nFewest: 0 lets a screen have
        // none, 1 refuses it for the calibration page.
        if ((!code.empty() && !IsDigits(code)) || static_cast<int>(code.size()) < nFewest
            || static_cast<int>(code.size()) > pSetting->nDigits) {
            std::fprintf(out, "The code of %s must have %d to %d digits.\n", pSetting->pszKey, nFewest,
                         pSetting->nDigits);
            return 1;
        }
    } else if (!IsDigits(code) || static_cast<int>(code.size()) != pSetting->nDigits) {
        std::fprintf(out, "The code of %s must have %d digits.\n", pSetting->pszKey, pSetting->nDigits);
        return 1;
    }
    if (isatty(fileno(in))) {
        std::string again;
        if (!ReadCode(in, out, "Again: ", again) || again != code) {
            std::fputs("The two codes differ; nothing was stored.\n", out);
            return 1;
        }
    }
    if (!platform::SetAccessCode(pSetting->pszKey, CString(code))) {
        std::fprintf(out, "Cannot write %s.\n", CInstallationSettings::Instance().FilePath().c_str());
        return 1;
    }
    std::fprintf(out, "%s stored in %s.\n", pSetting->pszKey, CInstallationSettings::Instance().FilePath().c_str());
    return 0;
}
