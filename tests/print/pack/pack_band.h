#pragma once
// Test bands for the packers. Only what a packer may read is readable: slot 0 of the entries
// of the given heads and rows, and the data bytes of those rows. Under AddressSanitizer the
// rest of the table and every row's length word are poisoned, and the rows end exactly after
// their last data byte; other entries hold null.

#include "print/pack/head_line.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class PackBand {
public:
    PackBand(const std::vector<int>& heads, int nFirstRow, int nLastRow, DWORD nByteCount);
    ~PackBand();
    PackBand(const PackBand&) = delete;
    PackBand& operator=(const PackBand&) = delete;

    const LineTable& Table() const { return m_table->table; }
    // Byte position nPos (4 or more) of a row.
    BYTE& At(int nHead, int nRow, DWORD nPos);
    void FillRandom(std::uint32_t nSeed);

private:
    struct TableBlock {
        LineTable table;
    };
    std::unique_ptr<TableBlock> m_table;
    std::vector<std::unique_ptr<BYTE[]>> m_blocks;
    std::size_t m_nDataBytes;
};

// Head lines between two guard zones; the run starts 4 bytes off an 8-byte boundary, as the
// engines' packing positions do.
class GuardedLines {
public:
    GuardedLines(std::size_t nLines, BYTE byFill);
    ~GuardedLines();
    GuardedLines(const GuardedLines&) = delete;
    GuardedLines& operator=(const GuardedLines&) = delete;

    DWORD* Lines();
    BYTE* Bytes();
    std::size_t Size() const { return m_nLineBytes; }
    // The guard zones are unpoisoned to be read; call once the packing is done.
    bool GuardsIntact();

private:
    std::vector<BYTE> m_buffer;
    std::size_t m_nLineBytes;
};
