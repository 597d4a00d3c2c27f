// SPDX-License-Identifier: GPL-3.0-or-later
// Proves the book's form against the CMU Pronouncing Dictionary; prints each fault and exits 1 if
// there is any.
#include "proof/book_form.hpp"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : std::string(prosody::DefaultDictionaryPath);
    std::ifstream in(path);
    if (!in) {
        std::cerr << "verse_form_check: cannot read the pronouncing dictionary " << path
                  << " (Debian package festlex-cmu; scripts/install-deps.sh installs it)\n";
        return 2;
    }
    const auto faults = prosody::FormFaults(prosody::Dictionary::Read(in), book::Sonnets);
    for (const auto& fault : faults) {
        std::cout << fault << "\n";
    }
    const int lines = book::PageCount * book::LinesPerSonnet;
    if (!faults.empty()) {
        std::cout << faults.size() << " faults of form in the book's " << lines << " lines\n";
        return 1;
    }
    std::cout << "All " << lines << " lines scan as pentameter and rhyme, each rhyme word once\n";
    return 0;
}
