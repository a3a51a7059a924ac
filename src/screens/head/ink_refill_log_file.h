#pragma once
// The ink refill log "InkRefillLog.txt": one line a refill, in text mode,
// "%04d%02d%02d,%s,i%08d,%s,": the local date, the ink code, the number after an 'i' and
// the ink name, each closed by a comma. The reader takes a line step by step (the date, one
// character, the code up to ',' or ';', an 'i', the number, one character, the name) and
// stops at the first line that does not match, keeping the lines before it.

#include "platform/cstring.h"
#include "platform/ctime.h"

#include <cstdio>
#include <string>
#include <vector>

std::string RefillLogLine(const CTime& time, const char* pszCode, int nNumber, const char* pszName);

// The lines read, each as the list shows it: "%d,%s,i%08d,%s,".
std::vector<CString> ReadRefillLog(FILE* fp);
