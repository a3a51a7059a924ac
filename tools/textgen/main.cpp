// textgen: builds the C++ text tables from the text data file.
//   textgen <texts.tsv> [--header <file>] [--source <file>] [--index <file>]
// The header declares the tables, the source defines them; the index (for the
// tests) lists every table by name. A file whose content is unchanged is left as it is.

#include <cstdio>
#include <string>

#include "cpp_writer.h"
#include "output_file.h"
#include "text_file.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: textgen <texts.tsv> [--header <file>] [--source <file>] [--index <file>]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc % 2 != 0)
        return Usage();
    std::string header, source, index;
    for (int i = 2; i < argc; i += 2) {
        const std::string option = argv[i];
        std::string* target = option == "--header"   ? &header
                              : option == "--source" ? &source
                              : option == "--index"  ? &index
                                                     : nullptr;
        if (!target)
            return Usage();
        *target = argv[i + 1];
    }

    const textgen::TextFile file = textgen::ReadTextFile(argv[1]);
    if (!file.error.empty()) {
        std::fprintf(stderr, "textgen: %s\n", file.error.c_str());
        return 1;
    }
    bool ok = true;
    if (!header.empty())
        ok = ok && textgen::WriteIfChanged(header, textgen::WriteDeclarations(file.entries));
    if (!source.empty())
        ok = ok && textgen::WriteIfChanged(source, textgen::WriteDefinitions(file.entries));
    if (!index.empty())
        ok = ok && textgen::WriteIfChanged(index, textgen::WriteIndex(file.entries));
    return ok ? 0 : 1;
}
