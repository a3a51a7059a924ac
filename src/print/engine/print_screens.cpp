#include "print/engine/print_screens.h"

PrintTabJobValues g_printTab;

namespace {
JobRowPrintValues s_blankJobRow;
}

JobRowPrintValues* g_pCurJobRow = &s_blankJobRow;

CalibrationTabPatternValues g_calibrationTabPattern;

CPrintScreensHost* g_pPrintScreensHost = nullptr;
