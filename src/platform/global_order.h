#pragma once
// The program's global objects are built in one fixed order, whichever library defines them,
// and destroyed in the reverse order: the log outlives everything that may write to it, the
// command link goes last, the print output engine outlives the band engines that give their
// staging buffers back to it, the print-data sender threads outlive the print output engine
// that stops them, the card outlives both. Each definition names its place:
//
//   CLogFile g_logFile HELMO_GLOBAL(GlobalOrder::LogFile);

#define HELMO_GLOBAL(order) __attribute__((init_priority(static_cast<int>(order))))

enum class GlobalOrder : int {
    GuiSocket = 1001,
    LogFile,
    PciSocket,
    NozzleDataPacker,
    JobTable,
    App,
    AppEvent,
    FwDownloader,
    PciDio14Card,
    PrintDataSenders,
    PrintOutput,
    BandEngineC1A,
    BandEngineC1B,
};
