// The program Helmo: the operator console of the PX-7362.

#include "app/program_help.h"
#include "app/set_access_code.h"
#include "core/log_file.h"
#include "platform/win_app.h"

#include <string_view>

int main(int argc, char** argv)
{
    if (argc >= 2 && std::string_view(argv[1]) == "--set-access-code")
        return RunSetAccessCode(argc, argv);
    if (argc >= 2 && std::string_view(argv[1]) == "--help") {
        PrintProgramHelp(stdout);
        return 0;
    }
    // The day's log begins with the console, before anything else writes to it.
    g_logFile.Begin();
    return AfxWinMain(argc, argv);
}
