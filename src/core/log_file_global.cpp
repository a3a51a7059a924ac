#include "core/log_file.h"
#include "platform/global_order.h"

// The console has it begin as it starts; a command-line use that logs nothing leaves no log.
CLogFile g_logFile HELMO_GLOBAL(GlobalOrder::LogFile){CLogFile::kAtFirstLine};
