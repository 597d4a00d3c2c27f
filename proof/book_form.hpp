// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/sonnets.hpp"
#include "proof/prosody.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace prosody {

inline constexpr std::string_view DefaultDictionaryPath =
    "/usr/share/festival/dicts/cmu/cmudict-0.4.out";

// Every fault of form in a book of any number of pages, each naming the page, the line and the
// word: lines that do not scan as iambic pentameter or do not rhyme at their position (ABAB CDCD
// EFEF GG on the sounds of freeze, stone, rings, wave, press, dog and drum), a hyphenated end word
// whose first part takes its stress off the beat, an end word used twice within one rhyme, a word
// that could rhyme with itself in some sonnet, more than three end words of one rhyme on the same
// last syllable, and a line that appears twice.
std::vector<std::string> FormFaults(const Dictionary& dictionary,
                                    std::span<const book::Page> pages);

} // namespace prosody
