#pragma once
// The program's string table (string resources by number).

#include "platform/string_table.h"

#include <span>

constexpr UINT IDS_ABOUTBOX = 101;

std::span<const StringResource> AppStringTable();
