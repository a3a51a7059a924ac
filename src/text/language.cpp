#include "text/language.h"

int g_nLanguage = 0;
