#pragma once

#include "book/sonnets.hpp"
#include "proof/prosody.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace prosody {

inline constexpr std::string_view DefaultDictionaryPath =
    "/usr/share/festival/dicts/cmu/cmudict-0.4.out";

using Pages = std::array<book::Page, book::PageCount>;

// Every fault of form in a book, each naming the page, the line and the word: lines that do not
// scan as iambic pentameter or do not rhyme at their position (ABAB CDCD EFEF GG on the sounds of
// freeze, stone, rings, wave, press, dog and drum), an end word used twice within one rhyme, a
// word that could rhyme with itself in some sonnet, and a line that appears twice.
std::vector<std::string> FormFaults(const Dictionary& dictionary, const Pages& pages);

} // namespace prosody
