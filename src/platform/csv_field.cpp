/*
 * Turns one text value into a CSV field, copying it unchanged unless one of two tests asks for
 * quoting.
 */
#include "platform/csv_field.h"

namespace platform {

std::string CsvTextField(std::string_view text)
{
    const bool bFormula = !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
    const bool bSplits = text.find_first_of(",\"\r\n") != std::string_view::npos;
    if (!bFormula && !bSplits)
        return std::string(text);
    std::string out = "\"";
    // The apostrophe goes inside the quotes: =1,2 becomes "'=1,2".
    if (bFormula)
        out += '\'';
    for (char ch : text) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    out += '"';
    return out;
}

} // namespace platform
