/*
 * Parses the text data file once, on first use, and indexes its entries by name; the index points
 * into that cached file.
 */
#include "text_data.h"

const textgen::TextFile& TextData()
{
    static const textgen::TextFile file = textgen::ReadTextFile(HELMO_TEXTS_TSV);
    return file;
}

const std::map<std::string, const textgen::TextEntry*>& TextsByName()
{
    static const auto byName = [] {
        std::map<std::string, const textgen::TextEntry*> m;
        for (const textgen::TextEntry& e : TextData().entries)
            m[e.name] = &e;
        return m;
    }();
    return byName;
}
