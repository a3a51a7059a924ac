#pragma once
// What the main dialog holds for the alarm log: the one handle of Error.log, open only while
// an operation of the log page runs, and the record being written (the status decoder puts
// the alarm word into it, the log page the time).

#include "platform/win_types.h"

#include <cstdio>

constexpr int kErrorLogRecordSize = 48;

struct ErrorLogValues {
    FILE* m_pErrorLogFile = nullptr;
    BYTE m_ErrorLogRecord[kErrorLogRecordSize] = {};
};
