#pragma once
// Reader of the text data file: one line per text, the name and then its slots,
// separated by tabs; \r, \n, \t and \\ stand for CR, LF, tab and backslash.

#include <string>
#include <string_view>
#include <vector>

namespace textgen {

inline constexpr int kTableSlots = 10;

struct TextEntry {
    std::string name;
    std::vector<std::string> slots; // kTableSlots for a table, 1 for a single string
    int line = 0;

    bool IsTable() const { return slots.size() == static_cast<std::size_t>(kTableSlots); }
};

struct TextFile {
    std::vector<TextEntry> entries;
    std::string error; // empty when the file was read whole
};

TextFile ParseTextFile(std::string_view content);
TextFile ReadTextFile(const std::string& path);

} // namespace textgen
