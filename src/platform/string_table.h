#pragma once
// String resources: texts by number, as a resource script's STRINGTABLE holds them. The
// program's table registers itself as the dialog templates do, from a source file that the
// linker keeps; CString::LoadString reads it.

#include "platform/win_types.h"

#include <span>

struct StringResource {
    UINT id;
    const char* text;
};

// Registers the texts by number; a number already taken keeps its first text.
void RegisterStringTable(std::span<const StringResource> table);
// The text of string resource nID, nullptr when there is none.
const char* FindStringResource(UINT nID);

class StringTableRegistrar {
public:
    explicit StringTableRegistrar(std::span<const StringResource> table) { RegisterStringTable(table); }
};
