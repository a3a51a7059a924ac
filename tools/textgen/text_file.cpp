/*
 * Turns the raw bytes of the data file into entries that own their strings. The content is cut
 * into lines and each line into fields as views; the name is then checked, and each slot is
 * unescaped and checked as UTF-8. Parsing stops at the first problem, and the result then carries
 * a message and no entries, so callers test the error before using them.
 */
#include "text_file.h"

#include <fstream>
#include <iterator>
#include <set>

namespace textgen {
namespace {

bool IsValidName(std::string_view name)
{
    constexpr std::string_view prefix = "g_str";
    // The bare prefix is refused too: at least one character must follow it.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra and must lie inside the text, so a sequence
        // cut off at the end fails here.
        if (i + static_cast<std::size_t>(extra) >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point that needs this many extra bytes. C1 81 decodes to 0x41, below 0x80,
        // so it is refused as overlong.
        static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

bool Unescape(std::string_view field, std::string& out, std::string& error)
{
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            // Control characters would be invisible in the file; only the escapes may stand for them.
            const auto b = static_cast<unsigned char>(field[i]);
            // This also refuses the CR of a CRLF line ending, as control character 13.
            if (b < 0x20 || b == 0x7F) {
                error = "raw control character " + std::to_string(b) + "; use an escape";
                return false;
            }
            out += field[i];
            continue;
        }
        if (i + 1 == field.size()) {
            error = "a backslash ends the field";
            return false;
        }
        switch (field[++i]) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: error = std::string("unknown escape \\") + field[i]; return false;
        }
    }
    // The loop lets bytes from 0x80 up through unchecked; they are judged here, on the finished
    // text.
    if (!IsValidUtf8(out)) {
        error = "the text is not valid UTF-8";
        return false;
    }
    return true;
}

// The parts are views into the line, which must outlive them. Empty parts are kept: a name
// followed by a tab gives two fields, the second an empty slot.
std::vector<std::string_view> Split(std::string_view line, char sep)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = line.find(sep, start);
        parts.push_back(line.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
        if (pos == std::string_view::npos)
            return parts;
        start = pos + 1;
    }
}

} // namespace

TextFile ParseTextFile(std::string_view content)
{
    TextFile file;
    // Drops the entries gathered so far, so a failed parse never returns a partial list.
    auto fail = [&file](int line, const std::string& what) {
        file.entries.clear();
        file.error = "line " + std::to_string(line) + ": " + what;
        return file;
    };

    // Only one final newline is removed. A blank line anywhere else splits into one empty field
    // and fails the count below.
    if (!content.empty() && content.back() == '\n')
        content.remove_suffix(1);
    if (content.empty())
        return fail(1, "the file holds no text");

    std::set<std::string, std::less<>> names;
    int lineNo = 0;
    for (std::string_view line : Split(content, '\n')) {
        ++lineNo;
        const std::vector<std::string_view> fields = Split(line, '\t');
        if (fields.size() != 2 && fields.size() != static_cast<std::size_t>(kTableSlots) + 1)
            return fail(lineNo,
                        "expected 2 fields (a single string) or 11 (a table), found " + std::to_string(fields.size()));
        TextEntry entry;
        entry.name = std::string(fields[0]);
        entry.line = lineNo;
        if (!IsValidName(entry.name))
            return fail(lineNo, "\"" + entry.name + "\" is not a g_str name");
        if (!names.insert(entry.name).second)
            return fail(lineNo, entry.name + " is defined twice");
        // Field 0 is the name, so field i is slot i - 1, the number used in the message.
        for (std::size_t i = 1; i < fields.size(); ++i) {
            std::string text, error;
            if (!Unescape(fields[i], text, error))
                return fail(lineNo, entry.name + " slot " + std::to_string(i - 1) + ": " + error);
            entry.slots.push_back(std::move(text));
        }
        file.entries.push_back(std::move(entry));
    }
    return file;
}

TextFile ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        TextFile file;
        file.error = "cannot open " + path;
        return file;
    }
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TextFile file = ParseTextFile(content);
    if (!file.error.empty())
        file.error = path + ": " + file.error;
    return file;
}

} // namespace textgen
