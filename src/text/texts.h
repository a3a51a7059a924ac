#pragma once
// Every text the console shows: one global table of ten language slots per text
// (`g_strOk[g_nLanguage]`), plus the two single strings. The tables are generated
// from texts.tsv at build time and are constant-initialised, so they can be read
// from any static initialiser.

#include "text/language.h"
#include "text/text_tables.h"
