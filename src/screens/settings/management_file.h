#pragma once
// The management settings file (*.mst): the word "ManagermentSettingFile", then 107 entries
// "key = value", one a line, always in the order of ManagementFileKeys(). Entry 0 is the
// printer serial number (one word of text), every other value a decimal integer. The reader
// takes words separated by any white space, as formatted input does, so line breaks play no
// part; an entry is known by its place, so one key ("etc:BuzzerBeepEnable") can stand twice.

#include "platform/cstring.h"

#include <array>
#include <cstdio>
#include <string>

constexpr const char* kManagementFileHeader = "ManagermentSettingFile";
constexpr int kManagementEntries = 107;
constexpr int kManagementSerialEntry = 0;

// The keys in file order.
const std::array<std::string, kManagementEntries>& ManagementFileKeys();

struct ManagementFileValues {
    CString strPrinterSerialNo;
    int anValue[kManagementEntries] = {}; // entry 0 unused: the serial number is text
};

enum class ManagementFileResult {
    Ok,
    FileError,   // end of file, a word over 255 bytes, or no number where one must be
    FormatError, // a word other than the one expected
};

// The header and the entries in order, each stored into values as soon as it is read; on a
// failure nEntriesRead says how many entries (from entry 0) were stored. Anything after the
// last entry is not read.
ManagementFileResult ReadManagementEntries(FILE* fp, ManagementFileValues& values, int& nEntriesRead);

// The header and the entries; false when a line cannot be written, and for an empty serial
// number, which no reader could take back.
bool WriteManagementEntries(FILE* fp, const ManagementFileValues& values);
