#pragma once
// Turns the text entries into C++: the declarations, the constant-initialised
// definitions, and (for the tests) an index from names to tables.

#include <string>
#include <string_view>
#include <vector>

#include "text_file.h"

namespace textgen {

// A narrow string literal in plain ASCII: every byte outside the printable range
// becomes a three-digit octal escape, so the compiler's input charset never matters.
std::string CppLiteral(std::string_view text);

std::string WriteDeclarations(const std::vector<TextEntry>& entries);
std::string WriteDefinitions(const std::vector<TextEntry>& entries);
std::string WriteIndex(const std::vector<TextEntry>& entries);

} // namespace textgen
