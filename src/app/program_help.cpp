/*
 * Writes the text of the --help option: a fixed description of the start, the environment and the
 * operator levels, then the list of access code names, which PrintAccessCodeUsage builds from the
 * settings tables.
 */
#include "app/program_help.h"

#include "app/set_access_code.h"

void PrintProgramHelp(std::FILE* out)
{
    // The adjacent literals form one string. It goes through fputs, not a format, so a percent
    // sign would need no doubling, while a backslash still does, as in the D: folder.
    std::fputs("usage: Helmo                           start the console\n"
               "       Helmo --set-access-code NAME    set an operator access code\n"
               "       Helmo --help                    this text\n"
               "\n"
               "Started without options, the console opens its main window on the display (the Qt platform\n"
               "of QT_QPA_PLATFORM, else DISPLAY or WAYLAND_DISPLAY), connects to the machine controller of\n"
               "the installation setting ControllerAddress and writes its run-time log to log/ under the\n"
               "working directory. One console runs at a time for a user.\n"
               "\n"
               "Environment:\n"
               "  HELMO_INSTALLATION  the installation settings file (~/.config/helmo/installation.ini)\n"
               "  HELMO_REGISTRY      the registry file (~/.config/Korvel_PX_7362/registry.ini)\n"
               "  XDG_RUNTIME_DIR     where the lock of the running console is kept (else ~/.cache/helmo/runtime)\n"
               "  HOME                the default folder for D:\\ and of the files above\n"
               "\n"
               "Operator levels: Ctrl and click on Exit asks for the code of a higher level, Shift and click\n"
               "on Exit opens the firmware update. A new access code counts from the next start.\n"
               "\n",
               out);
    // Same stream, so the names follow the text above in order.
    PrintAccessCodeUsage(out);
}
