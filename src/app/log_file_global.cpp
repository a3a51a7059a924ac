/*
 * Defines the program's one shared log object, constructed before main begins.
 */
#include "app/log_file.h"

CLogFile g_logFile;
