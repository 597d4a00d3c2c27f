#include "proof/book_form.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace prosody {
namespace {

// Lines 1 and 3, 2 and 4, and so on share a rhyme on every page: ABAB CDCD EFEF GG.
constexpr std::array<int, book::LinesPerSonnet> RhymeOfLine{0, 1, 0, 1, 2, 3, 2,
                                                            3, 4, 5, 4, 5, 6, 6};
constexpr std::array<std::string_view, 7> RhymeWords{"freeze", "stone", "rings", "wave",
                                                     "press",  "dog",   "drum"};

std::string Place(int page, int line) {
    return "page " + std::to_string(page + 1) + ", line " + std::to_string(line + 1);
}

class Checker {
public:
    Checker(const prosody::Dictionary& dictionary, const Pages& pages)
        : dictionary_(dictionary), pages_(pages) {}

    void Check(int page, int line) {
        const std::string_view text = pages_[page][line];
        const std::string place = Place(page, line);
        CheckMetre(place, text);
        const std::string rhymingWord = prosody::Words(text).back();
        CheckRhyme(place, rhymingWord, RhymeWords[RhymeOfLine[line]]);
        CheckVariety(place, EndWord(text), rhymingWord, line);
        if (const auto [first, fresh] = lines_.emplace(text, place); !fresh) {
            Fault(place, "the same line as " + first->second);
        }
    }

    std::vector<std::string> TakeFaults() { return std::move(faults_); }

private:
    void Fault(const std::string& place, const std::string& what) {
        faults_.push_back(place + ": " + what);
    }

    static std::string Quoted(std::string_view word) {
        std::string quoted;
        quoted.reserve(word.size() + 2);
        quoted.append(1, '"').append(word).append(1, '"');
        return quoted;
    }

    void CheckMetre(const std::string& place, std::string_view text) {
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
    }

    void CheckRhyme(const std::string& place, const std::string& word, std::string_view rhyme) {
        if (!prosody::Rhymes(dictionary_, word, rhyme)) {
            Fault(place + ", " + Quoted(word), "does not rhyme with " + Quoted(rhyme));
        }
    }

    // Within one rhyme every line ends in its own word. A compound may end in another line's word
    // (apron-strings, strings) only at the same line number, where the two never meet in one
    // sonnet: no sonnet may rhyme a word with itself.
    void CheckVariety(const std::string& place, const std::string& endWord,
                      const std::string& rhymingWord, int line) {
        const int rhyme = RhymeOfLine[line];
        if (const auto [first, fresh] = endWords_[rhyme].emplace(endWord, place); !fresh) {
            Fault(place + ", " + Quoted(endWord), "already ends " + first->second);
        }
        const auto [first, fresh] = rhymingWords_[rhyme].emplace(rhymingWord, Ending{place, line});
        if (!fresh && first->second.line != line) {
            Fault(place + ", " + Quoted(endWord), "rhymes on the word " + Quoted(rhymingWord) +
                                                      " as does " + first->second.place +
                                                      ", which it meets in some sonnets");
        }
    }

    // The last word as written, a hyphenated compound whole.
    static std::string EndWord(std::string_view text) {
        std::string word(text.substr(text.rfind(' ') + 1));
        std::erase(word, '?');
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return word;
    }

    struct Ending {
        std::string place;
        int line;
    };

    const prosody::Dictionary& dictionary_;
    const Pages& pages_;
    std::array<std::map<std::string, std::string>, RhymeWords.size()> endWords_;
    std::array<std::map<std::string, Ending>, RhymeWords.size()> rhymingWords_;
    std::map<std::string_view, std::string> lines_;
    std::vector<std::string> faults_;
};

} // namespace

std::vector<std::string> FormFaults(const Dictionary& dictionary, const Pages& pages) {
    Checker checker(dictionary, pages);
    for (int page = 0; page < book::PageCount; ++page) {
        for (int line = 0; line < book::LinesPerSonnet; ++line) {
            checker.Check(page, line);
        }
    }
    return checker.TakeFaults();
}

} // namespace prosody
