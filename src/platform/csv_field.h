#pragma once
// Fields of the console's CSV exports. A text field from outside (a name, a memo, a serial)
// is quoted when it holds a comma, a quote or a line break, its quotes doubled, so a record
// never splits; one that begins with "=", "+", "-" or "@" is quoted with an apostrophe in
// front, so a spreadsheet never takes it for a formula. Numbers are written as they are.

#include <string>
#include <string_view>

namespace platform {

std::string CsvTextField(std::string_view text);

} // namespace platform
