/*
 * Holds the print road's shared values with the defaults they keep until other code sets them.
 */
#include "print/engine/print_globals.h"

int g_nPrintMode = 0;
int g_nPassMode = 0;
int g_bPrintFromPrintTab = 0;

int g_nHeadNum = 8;
int g_nHeadNumFeed = 8;
int g_nHeadBlockSlots = 8;

double g_dJobFeedLength = 0.0;

std::atomic<int> g_bInkThreadStop{0};
std::atomic<BYTE> g_byDropSize[3] = {5, 7, 12};

MainDialogPrintValues g_mainDlgPrint;
