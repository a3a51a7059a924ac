#pragma once
// Writes what one head received in one band pass as a PNG: its head lines from left to right,
// the 2,656 two-bit slots of each line from top to bottom, white for 0 and darker for the
// bigger drops.

#include "platform/win_types.h"

#include <string>

class CSimHeadImageWriter {
public:
    explicit CSimHeadImageWriter(std::string folder);

    // "job001_pass0001_headA.png" in the folder; false when there are no lines or the file
    // cannot be written.
    bool Write(int job, int pass, char head, const BYTE* data, std::size_t n);

    static std::string FileName(int job, int pass, char head);
    const std::string& Folder() const { return m_folder; }
    int Written() const { return m_nWritten; }

private:
    std::string m_folder;
    int m_nWritten = 0;
};
