#pragma once
// What the controller counted of the print-data command stream: per job, band pass and head.

#include "platform/win_types.h"

#include <map>
#include <string>
#include <vector>

struct SimHeadBlockStats {
    char head = 0;        // 'A' for head 0 ...
    DWORD dataLength = 0; // bytes of head data
    ULONGLONG drops = 0;  // two-bit slots that are not 0
    DWORD Lines() const { return dataLength / 664; }
};

struct SimBandPassStats {
    std::vector<SimHeadBlockStats> heads;
};

struct SimJobStats {
    int number = 0;                           // 1 for the first job since start
    std::map<char, DWORD> registers;          // the job header's R, Y, W, H, Q, D, C, A, B, P, T, E, F
    int headers = 0;                          // job headers met (a repeated pattern sends its header again)
    std::vector<SimBandPassStats> bandPasses; // complete passes: one block per head each
    bool ended = false;                       // job close and job end arrived
    std::string error;                        // why the stream was rejected in this job
    ULONGLONG bytes = 0;

    DWORD Register(char name) const
    {
        const auto it = registers.find(name);
        return it == registers.end() ? 0 : it->second;
    }
};

struct SimStreamStats {
    std::vector<SimJobStats> jobs;
    ULONGLONG bytes = 0;        // every byte of print data that reached the decoder
    ULONGLONG skippedBytes = 0; // bytes passed over after a rejection, looking for a job start
    int errors = 0;
    std::string lastError;
};
