#pragma once
// The text data file as the generator reads it, loaded once per test program.

#include <map>
#include <string>
#include <vector>

#include "text_file.h"

const textgen::TextFile& TextData();
const std::map<std::string, const textgen::TextEntry*>& TextsByName();
