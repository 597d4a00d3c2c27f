// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prosody {

struct Syllable {
    std::vector<std::string> phones;
    bool stressed;
};

using Pronunciation = std::vector<Syllable>;

// The CMU Pronouncing Dictionary in Festival's lexicon format:
//   ("word" pos (((ph ph) 1) ((ph) 0)))
class Dictionary {
public:
    static Dictionary Read(std::istream& in);
    void Add(const std::string& word, Pronunciation pronunciation);

    // Every listed pronunciation of a word of verse, looked up without apostrophes. An unlisted
    // word ending in 's is a listed word plus its s-sound; one ending in n't a listed word plus
    // one unstressed syllable. Empty when the word cannot be pronounced.
    std::vector<Pronunciation> Pronounce(std::string_view word) const;

private:
    const std::vector<Pronunciation>* Find(const std::string& key) const;

    std::map<std::string, std::vector<Pronunciation>, std::less<>> entries_;
};

// The words of a verse line as the dictionary knows them: lower case, without a question mark,
// hyphenated compounds split into their parts.
std::vector<std::string> Words(std::string_view line);

// The sound a word rhymes on: its phones from the last stressed vowel to the end, with aa and ao
// taken as one vowel. Empty when the word has no stressed syllable.
std::string RhymeTail(const Pronunciation& pronunciation);

// True when some pronunciation of the word rhymes with some pronunciation of the rhyme word.
bool Rhymes(const Dictionary& dictionary, std::string_view word, std::string_view rhymeWord);

// The outcome of scanning a line as iambic pentameter.
struct Scansion {
    bool fits = false;
    // When it does not fit: the words not in the dictionary...
    std::vector<std::string> unknownWords;
    // ...else the syllable counts the line can have when none is ten...
    std::vector<int> syllableCounts;
    // ...else, for the reading with fewest faults, each word whose first stress falls on an odd
    // syllable after the first, with that syllable's number.
    std::vector<std::pair<std::string, int>> misplacedStresses;
};

// Ten syllables by some listed pronunciation of each word, and no word of two or more syllables
// with its first stress on the 3rd, 5th, 7th or 9th syllable.
Scansion ScanPentameter(const Dictionary& dictionary, std::string_view line);

} // namespace prosody
