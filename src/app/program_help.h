#pragma once
// "Helmo --help": how the console starts, what it reads from its environment, how the
// operator levels open, and how the access codes are set.

#include <cstdio>

void PrintProgramHelp(std::FILE* out);
