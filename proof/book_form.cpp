// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/book_form.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

namespace prosody {
namespace {

// Lines 1 and 3, 2 and 4, and so on share a rhyme on every page: ABAB CDCD EFEF GG.
constexpr std::array<int, book::LinesPerSonnet> RhymeOfLine{0, 1, 0, 1, 2, 3, 2,
                                                            3, 4, 5, 4, 5, 6, 6};
constexpr std::array<std::string_view, 7> RhymeWords{"freeze", "stone", "rings", "wave",
                                                     "press",  "dog",   "drum"};

// How many end words of one rhyme may close on the same last syllable, onset and all
// (catalogue, dialogue, epilogue): more reads like a page of a rhyming dictionary.
constexpr std::size_t MostOnOneLastSyllable = 3;

constexpr int LineSyllables = 10;

std::string Place(int page, int line) {
    return "page " + std::to_string(page + 1) + ", line " + std::to_string(line + 1);
}

std::string Quoted(std::string_view word) {
    std::string quoted;
    quoted.reserve(word.size() + 2);
    quoted.append(1, '"').append(word).append(1, '"');
    return quoted;
}

// The last word as written, a hyphenated compound whole.
std::string EndWord(std::string_view text) {
    std::string word(text.substr(text.rfind(' ') + 1));
    std::erase(word, '?');
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

// The 0-based syllable of a pronunciation that carries its main stress: the first stressed one.
int MainStress(const Pronunciation& pronunciation) {
    const auto stressed = std::find_if(pronunciation.begin(), pronunciation.end(),
                                       [](const Syllable& s) { return s.stressed; });
    return stressed == pronunciation.end() ? 0 : static_cast<int>(stressed - pronunciation.begin());
}

// The syllable counts the words can have together, by every choice of their readings.
std::set<int> SyllableCounts(const Dictionary& dictionary, const std::vector<std::string>& words) {
    std::set<int> counts{0};
    for (const auto& word : words) {
        std::set<int> longer;
        for (const int count : counts) {
            for (const auto& pronunciation : dictionary.Pronounce(word)) {
                longer.insert(count + static_cast<int>(pronunciation.size()));
            }
        }
        counts = std::move(longer);
    }
    return counts;
}

class Checker {
public:
    explicit Checker(const prosody::Dictionary& dictionary) : dictionary_(dictionary) {}

    void Check(int page, int line, std::string_view text) {
        const std::string place = Place(page, line);
        const bool tenSyllables = CheckMetre(place, text);
        const std::string rhymingWord = prosody::Words(text).back();
        const std::string endWord = EndWord(text);
        if (tenSyllables) {
            CheckCompoundStress(place, endWord);
        }
        CheckRhyme(place, rhymingWord, RhymeWords[RhymeOfLine[line]]);
        CheckVariety(place, endWord, line);
        CheckLastSyllables(place, endWord, rhymingWord, line);
        if (const auto [first, fresh] = lines_.emplace(text, place); !fresh) {
            Fault(place, "the same line as " + first->second);
        }
    }

    std::vector<std::string> TakeFaults() { return std::move(faults_); }

private:
    void Fault(const std::string& place, const std::string& what) {
        faults_.push_back(place + ": " + what);
    }

    // True when the line has ten syllables, so that its syllables have places on the beat.
    bool CheckMetre(const std::string& place, std::string_view text) {
        const prosody::Scansion scansion = prosody::ScanPentameter(dictionary_, text);
        for (const auto& word : scansion.unknownWords) {
            Fault(place + ", " + Quoted(word), "not in the pronouncing dictionary");
        }
        if (!scansion.syllableCounts.empty()) {
            std::string counts;
            for (const int count : scansion.syllableCounts) {
                counts += (counts.empty() ? "" : " or ") + std::to_string(count);
            }
            Fault(place + ", " + Quoted(text), counts + " syllables, not 10");
        }
        for (const auto& [word, syllable] : scansion.misplacedStresses) {
            Fault(place + ", " + Quoted(word), "stressed on syllable " + std::to_string(syllable) +
                                                   " of the line, against the iambic beat");
        }
        return scansion.unknownWords.empty() && scansion.syllableCounts.empty();
    }

    // A hyphenated end word is heard as a compound stressed on its first part ("tree-rings"), so
    // that part's main stress must fall on a beat, an even syllable, by some reading. The end word
    // closes the line on its tenth syllable, which fixes where each reading puts that stress.
    void CheckCompoundStress(const std::string& place, const std::string& endWord) {
        const std::vector<std::string> parts = prosody::Words(endWord);
        if (parts.size() < 2) {
            return;
        }
        const std::vector<std::string> rest(parts.begin() + 1, parts.end());
        std::set<int> stresses;
        for (const int restCount : SyllableCounts(dictionary_, rest)) {
            for (const auto& first : dictionary_.Pronounce(parts.front())) {
                const int firstStart =
                    LineSyllables - restCount - static_cast<int>(first.size()) + 1;
                stresses.insert(firstStart + MainStress(first));
            }
        }
        if (stresses.empty() ||
            std::any_of(stresses.begin(), stresses.end(), [](int s) { return s % 2 == 0; })) {
            return;
        }
        Fault(place + ", " + Quoted(endWord),
              "a compound heard with its stress on " + Quoted(parts.front()) + ", syllable " +
                  std::to_string(*stresses.begin()) + " of the line, off the iambic beat");
    }

    void CheckRhyme(const std::string& place, const std::string& word, std::string_view rhyme) {
        if (!prosody::Rhymes(dictionary_, word, rhyme)) {
            Fault(place + ", " + Quoted(word), "does not rhyme with " + Quoted(rhyme));
        }
    }

    // Within one rhyme every line ends in its own word. A compound that ends in another line's
    // word (apron-strings, strings) shares its last syllable, which the next check keeps to one
    // line number.
    void CheckVariety(const std::string& place, const std::string& endWord, int line) {
        const int rhyme = RhymeOfLine[line];
        if (const auto [first, fresh] = endWords_[rhyme].emplace(endWord, place); !fresh) {
            Fault(place + ", " + Quoted(endWord), "already ends " + first->second);
        }
    }

    // The last syllable of an end word as the dictionary divides it, its onset consonants and
    // its rime ("l ao g" of catalogue and dialogue, "w ey v" of wave and waive). End words of one
    // rhyme that share one are heard as the same word rhymed with itself, so they keep to one line
    // number, where they never meet in a sonnet; and at most three, over all pages, may share one.
    void CheckLastSyllables(const std::string& place, const std::string& endWord,
                            const std::string& rhymingWord, int line) {
        std::set<std::string> lastSyllables;
        for (const auto& pronunciation : dictionary_.Pronounce(rhymingWord)) {
            std::string sounds;
            for (const auto& phone : pronunciation.back().phones) {
                sounds += (sounds.empty() ? "" : " ") + phone;
            }
            lastSyllables.insert(sounds);
        }
        const std::string self = Quoted(endWord) + " (" + place + ")";
        for (const auto& sounds : lastSyllables) {
            auto& sharers = lastSyllables_[RhymeOfLine[line]][sounds];
            const auto elsewhere = std::find_if(sharers.begin(), sharers.end(),
                                                [line](const Ending& e) { return e.line != line; });
            if (elsewhere != sharers.end()) {
                Fault(place + ", " + Quoted(endWord), "ends on the last syllable [" + sounds +
                                                          "] as does " + elsewhere->label +
                                                          ", which it meets in some sonnets");
            }
            sharers.push_back(Ending{self, line});
            if (sharers.size() > MostOnOneLastSyllable) {
                std::string others;
                for (std::size_t i = 0; i + 1 < sharers.size(); ++i) {
                    others += (others.empty() ? "" : ", ") + sharers[i].label;
                }
                Fault(place + ", " + Quoted(endWord),
                      "end word number " + std::to_string(sharers.size()) +
                          " of its rhyme on the last syllable [" + sounds + "], after " + others +
                          "; at most " + std::to_string(MostOnOneLastSyllable) + " may share one");
            }
        }
    }

    // An end word as a fault names it, with its place, and the line number it ends.
    struct Ending {
        std::string label;
        int line;
    };

    const prosody::Dictionary& dictionary_;
    std::array<std::map<std::string, std::string>, RhymeWords.size()> endWords_;
    std::array<std::map<std::string, std::vector<Ending>>, RhymeWords.size()> lastSyllables_;
    std::map<std::string_view, std::string> lines_;
    std::vector<std::string> faults_;
};

} // namespace

std::vector<std::string> FormFaults(const Dictionary& dictionary,
                                    std::span<const book::Page> pages) {
    Checker checker(dictionary);
    for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
        for (int line = 0; line < book::LinesPerSonnet; ++line) {
            checker.Check(page, line, pages[page][line]);
        }
    }
    return checker.TakeFaults();
}

} // namespace prosody
