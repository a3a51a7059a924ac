/*
 * Gives the status box's three global strings their one definition.
 */
#include "link/print_status_texts.h"

CString g_strCurPrintedLength;
CString g_strLinearSpeed;
CString g_strAreaSpeed;
