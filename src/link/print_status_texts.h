#pragma once
// The three lines of the print status box of the main dialog (edit 1616): printed length,
// linear speed and area speed. The status decoder writes the printed length and resets all
// three when no print runs; the speed measurement writes the other two.

#include "platform/cstring.h"

extern CString g_strCurPrintedLength;
extern CString g_strLinearSpeed;
extern CString g_strAreaSpeed;
