#pragma once
// "Helmo --set-access-code NAME": reads a new access code on standard input (twice when it is
// a terminal, without echo) and stores its salted hash as the installation setting NAME.

#include <cstdio>

// The exit code of the program: 0 stored, 1 not stored, 2 a wrong command line.
int RunSetAccessCode(int argc, char** argv, std::FILE* in = stdin, std::FILE* out = stdout);
// How the codes are set, for the program's help.
void PrintAccessCodeUsage(std::FILE* out);
