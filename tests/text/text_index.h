#pragma once
// Every text table by name, generated for the tests only: the program itself
// reaches a table through its own name and nothing else.

struct TextIndexEntry {
    const char* pszName;
    const char* const* ppszSlots;
    int nSlots;
};

extern const TextIndexEntry g_aTextIndex[];
extern const int g_nTextIndexSize;
