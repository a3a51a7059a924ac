#pragma once
// Flags of the main dialog that the link's sockets and the firmware download read and write.

struct CLinkRunState {
    int m_bLinkRun = 0;               // 1 after a successful bring-up
    int m_nAliveRetry = 0;            // status requests sent since a whole frame last arrived
    int m_bRunLamp = 0;               // the RUN lamp shows the run image
    int m_bFirmwareUpdating = 0;      // the firmware dialog is open
    int m_bFirmwareDownloadEnded = 0; // a download ran to its completion command
};
