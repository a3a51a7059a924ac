#pragma once
// The texts of the head information: the seven cells of a head's row in the list and its
// line of the CSV export. The list shows the controller's bytes as characters of the wide
// format (a zero byte ends its cell); the export writes them as bytes and numbers.

#include "link/head_info_record.h"
#include "platform/cstring.h"

#include <array>
#include <string>

constexpr int kHeadInfoColumns = 7; // head, serial, adj. volt, delay select, stop, drive, unit volts

using HeadInfoRow = std::array<CString, kHeadInfoColumns>;

HeadInfoRow FormatHeadInfoRow(const char* pszHead, const HeadInfoRecord& record);

extern const char kHeadInfoCsvHeader[];
// One line of the export, its line end included.
std::string HeadInfoCsvLine(const char* pszHead, const HeadInfoRecord& record);
