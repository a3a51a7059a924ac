#pragma once
// Writes a generated file only when its content changes, so that the files that include an
// unchanged header are not rebuilt (Ninja re-reads the output's time after the generator).

#include <string>

namespace textgen {

// false (with a message on standard error) when the file cannot be written.
bool WriteIfChanged(const std::string& path, const std::string& content);

} // namespace textgen
