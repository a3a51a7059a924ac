#include "core/log_file.h"
#include "platform/global_order.h"

CLogFile g_logFile HELMO_GLOBAL(GlobalOrder::LogFile);
