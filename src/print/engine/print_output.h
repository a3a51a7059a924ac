#pragma once
// CPrintOutput: the print output engine between the producers of the print-data command
// stream (the band engines, the pattern builders) and the send paths. This holds its two
// staging buffers and the append operations; the job state machine and the send paths drive
// the members below from the print tick.

#include "platform/win_types.h"

// In memory: a little-endian 32-bit byte count n, then n bytes. Records are addressed by
// their first byte, like raster rows.
using CommandRecord = BYTE;

DWORD CommandRecordLength(const CommandRecord* pRecord);
void SetCommandRecordLength(CommandRecord* pRecord, DWORD n);

class CPrintOutput {
public:
    CPrintOutput();
    ~CPrintOutput();
    CPrintOutput(const CPrintOutput&) = delete;
    CPrintOutput& operator=(const CPrintOutput&) = delete;

    // Frees both buffers, then allocates both with nByteCount rounded down to whole words,
    // zeroed, and resets. 1, or 0 after the message of the buffer that failed.
    int AllocDataBuffers(DWORD nByteCount);
    void FreeDataBuffers();
    // Byte count 0, buffer 1 current, both buffers free.
    void ResetDataBuffers();
    // The record's bytes (not its count) go to the write position, which moves by the count
    // rounded down to whole words. 0; -1 when the bytes do not fit the rest of the current
    // buffer, and then nothing is appended.
    int AppendRecord(const CommandRecord* pRecord);
    int AppendBytes(const BYTE* pBytes, DWORD nLength);
    // The hand-over's rule: the other buffer becomes current and empty, the one handed over
    // is free again.
    void RotateDataBuffers();

    DWORD DataBufferSize() const { return m_nPciDataBufSize; }

    // ---- The print-data interface (print_interface.cpp) ----
    // With bReopen 0 the interface is chosen first: USB, else the PCIe-DIO14 card. 0 when it
    // is open; then the job state is 0, no re-send is pending and the next hand-over needs no
    // "NEXT". A card that is found but cannot be opened closes the program.
    int OpenPrintInterface(int bReopen);
    // Sets g_nPrintInterface: 2 when a USB device can be opened, else 1 for the card, else 0.
    int SelectPrintInterface();
    int OpenPcieCard();
    int OpenUsb();

    WORD m_wDataBits;
    int m_bDeviceOpen;
    BYTE* m_upPciDataBuf1;
    BYTE* m_upPciDataBuf2;
    DWORD m_nPciDataLen;
    BYTE* m_upPciDataWrite;
    BYTE* m_upPciDataCur;
    DWORD m_nLastSendLen;
    BYTE* m_upLastSendBuf;
    BYTE m_bPciDataBuf1Free;
    BYTE m_bPciDataBuf2Free;
    BYTE m_bPciDataFull;
    int m_bStepDone;
    int m_nState;
    int m_nNextState;
    int m_bNextAllowed;
    int m_bResendRequest;
    BYTE* m_upDirectSend;
    DWORD m_nDirectRemain;

private:
    DWORD m_nPciDataBufSize;  // bytes of each staging buffer
};

extern CPrintOutput g_printOutput;

// Job states that the band engines set.
constexpr int kJobStateStart = 257;
constexpr int kJobStateFeed = 513;
constexpr int kJobStateClose = 769;
