// SPDX-License-Identifier: GPL-3.0-or-later
// Turns book/sonnets.txt into the compiled-in verse table, or fails the build with one message
// that names the place of the first fault.
#include "book/verse_source.hpp"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: embed_verse SONNETS_TXT OUTPUT_CPP\n";
        return 2;
    }
    const std::string source = argv[1];
    try {
        const std::string table = verse::TableSource(verse::ReadBookFile(source));
        std::ofstream out(argv[2], std::ios::trunc);
        out << table;
        if (!out.flush()) {
            std::cerr << argv[2] << ": error: cannot write the verse table\n";
            return 1;
        }
    } catch (const verse::FormatError& error) {
        std::cerr << source << ":" << error.fileLine() << ": error: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
