#pragma once
// PrintJobSettings: what a job's band engines and feeders read while it runs, copied once
// from the screens' values on the user-interface thread when the job starts and held by the
// print output engine until it ends. The band work beside that thread reads only this copy;
// the screens' values stay theirs to edit while the job prints.

#include "print/engine/print_screens.h"

class CRipFile;

// One side's reader and the options the job prints it with.
struct PrintJobSide {
    CRipFile* pRipFile = nullptr;
    int nPrintDir = 0;     // 1 unidirectional
    int nDoubleStrike = 0; // 3 while Double Strike is on
    int bVertMirror = 0;
};

struct PrintJobSettings {
    int nPrintMode = 0; // 0, 50, 100 or 200
    int nPassMode = 0;  // 0 normal, 1 interleave 1, 2 interleave 2
    int bPrintFromPrintTab = 0;
    int nHeadNum = 8;
    int nHeadNumFeed = 8;
    int nHeadBlockSlots = 8;
    int bLayerMaskA = 0;
    int bLayerMaskB = 0;
    int bLayerMaskC = 0;
    // The print tab's job parameter block.
    int nBackCopyNumber = 1;
    int bMultiBackCopy = 0;
    int nSideCopyNumber = 1;
    int nSideCopyMarginDots600 = 0;
    int nSideCopyMarginDots300 = 0;
    int bPrintByLength = 0;
    int nWidthLines = 0;
    int nLengthLines = 0;
    // The job-list row the job prints with (a blank one for any other start).
    JobRowPrintValues row;
    PrintJobSide sideA; // band engine A
    PrintJobSide sideB; // band engine B, in the two-layer modes

    bool TwoLayers() const { return nPrintMode == 100 || nPrintMode == 200; }
    // 0 for print mode 0, 1 for 100, 2 for 200.
    int PrintModeRow() const { return nPrintMode == 100 ? 1 : nPrintMode == 200 ? 2 : 0; }
};

// The screens' values as they stand now, with the print tab's two readers.
PrintJobSettings PrintJobSettingsOfScreens();

// What an engine reads before its first job: readers without a file.
const PrintJobSettings& NoPrintJobSettings();
