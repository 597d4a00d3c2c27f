// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/prosody.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <set>
#include <sstream>

namespace prosody {
namespace {

bool IsVowel(std::string_view phone) {
    static constexpr std::array<std::string_view, 21> vowels{
        "aa", "ae", "ah", "ao", "aw", "ax", "axr", "ay", "eh", "el", "em",
        "en", "er", "ey", "ih", "ix", "iy", "ow",  "oy", "uh", "uw"};
    return std::find(vowels.begin(), vowels.end(), phone) != vowels.end();
}

// Splits on whitespace, so empty text gives no phones.
std::vector<std::string> SplitPhones(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> phones;
    for (std::string phone; in >> phone;) {
        phones.push_back(phone);
    }
    return phones;
}

// Reads one entry's syllables: each is "((phones) stress)".
Pronunciation ReadSyllables(const std::string& entry, std::size_t from) {
    // A Festival entry such as ("x" nil (((p ax) 0) ((n ey) 1))) has its syllable list open with
    // "(((". The first "((" found there is followed by '(' and skipped, and the search moves one
    // character on to the next "((", which is followed by a letter.
    Pronunciation pronunciation;
    for (std::size_t at = entry.find("((", from); at != std::string::npos;
         at = entry.find("((", at + 1)) {
        const std::size_t phonesBegin = at + 2;
        if (phonesBegin >= entry.size() || entry[phonesBegin] < 'a' || entry[phonesBegin] > 'z') {
            // Skips any "((" whose next character is not a lower-case letter, so only phone lists
            // become syllables.
            continue;
        }
        const std::size_t phonesEnd = entry.find(')', phonesBegin);
        const std::size_t stress = entry.find_first_of("0123456789", phonesEnd);
        if (phonesEnd == std::string::npos || stress == std::string::npos) {
            // On a truncated entry, the syllables read so far are kept.
            break;
        }
        pronunciation.push_back({SplitPhones(entry.substr(phonesBegin, phonesEnd - phonesBegin)),
                                 entry[stress] != '0'});
        // Restarts the next search after this syllable's phones, since the loop step adds one to
        // at.
        at = phonesEnd;
    }
    return pronunciation;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string WithoutApostrophes(std::string_view word) {
    std::string key = Lower(word);
    std::erase(key, '\'');
    return key;
}

// Relies on a non-empty pronunciation whose last syllable has a phone, as Read stores them. After
// s, z, sh, zh, ch or jh it adds an unstressed syllable ("church's"). After p, t, k, f or th it
// adds s ("cat's"). Otherwise it adds z ("dog's").
Pronunciation WithSSound(Pronunciation pronunciation) {
    auto& last = pronunciation.back().phones;
    const std::string& final = last.back();
    if (final == "s" || final == "z" || final == "sh" || final == "zh" || final == "ch" ||
        final == "jh") {
        pronunciation.push_back({{"ih", "z"}, false});
    } else if (final == "p" || final == "t" || final == "k" || final == "f" || final == "th") {
        last.push_back("s");
    } else {
        last.push_back("z");
    }
    return pronunciation;
}

Pronunciation WithNt(Pronunciation pronunciation) {
    // "couldn't" is "could" plus one unstressed syllable, the "ax n t" appended here.
    pronunciation.push_back({{"ax", "n", "t"}, false});
    return pronunciation;
}

std::set<std::string> RhymeTails(const std::vector<Pronunciation>& pronunciations) {
    std::set<std::string> tails;
    for (const auto& pronunciation : pronunciations) {
        // Pronunciations without a stressed syllable give no tail, so they can never rhyme.
        if (std::string tail = RhymeTail(pronunciation); !tail.empty()) {
            tails.insert(std::move(tail));
        }
    }
    return tails;
}

// The 1-based syllable of the line on which a word's first stress falls, if the word has two or
// more syllables and a stress.
std::optional<int> FirstStress(const Pronunciation& pronunciation, int syllablesBefore) {
    // One-syllable words return nothing, so they may sit on or off the beat. For a two-syllable
    // word stressed on its second syllable, starting after 2 syllables, the result is 2 + 1 + 1 =
    // 4, which is on the beat.
    if (pronunciation.size() < 2) {
        return std::nullopt;
    }
    const auto stressed = std::find_if(pronunciation.begin(), pronunciation.end(),
                                       [](const Syllable& s) { return s.stressed; });
    if (stressed == pronunciation.end()) {
        return std::nullopt;
    }
    return syllablesBefore + static_cast<int>(stressed - pronunciation.begin()) + 1;
}

bool IsMisplaced(std::optional<int> stress) {
    // Syllable 1 is exempt, so a line may open on a stress. A first stress on syllable 3 counts as
    // misplaced.
    return stress && *stress > 1 && *stress % 2 == 1;
}

constexpr int Pentameter = 10;

// Every listed pronunciation of each word of a line, in order.
using Readings = std::vector<std::vector<Pronunciation>>;

// For a count of syllables reached after some word: the fewest misplaced stresses on the way,
// and the count before the word and the reading of it that got there.
struct Step {
    // INT_MAX marks a syllable count that no choice of readings reaches.
    int faults = INT_MAX;
    int from = 0;
    std::size_t reading = 0;
};

// steps[w][count]: the best way through the first w words to count syllables.
using StepTable = std::vector<std::vector<Step>>;

int MostSyllables(const Readings& readings) {
    // The total of each word's longest reading bounds every syllable count the table can reach, so
    // every index it writes stays in range.
    int longest = 0;
    for (const auto& options : readings) {
        std::size_t most = 0;
        for (const auto& pronunciation : options) {
            most = std::max(most, pronunciation.size());
        }
        longest += static_cast<int>(most);
    }
    return longest;
}

StepTable FillSteps(const Readings& readings) {
    const int longest = MostSyllables(readings);
    StepTable steps(readings.size() + 1, std::vector<Step>(longest + 1));
    // Zero words give zero syllables with no faults; every other entry starts unreached.
    steps[0][0].faults = 0;
    for (std::size_t w = 0; w < readings.size(); ++w) {
        for (int before = 0; before <= longest; ++before) {
            if (steps[w][before].faults == INT_MAX) {
                continue;
            }
            for (std::size_t r = 0; r < readings[w].size(); ++r) {
                const auto& pronunciation = readings[w][r];
                const int after = before + static_cast<int>(pronunciation.size());
                const int faults = steps[w][before].faults +
                                   (IsMisplaced(FirstStress(pronunciation, before)) ? 1 : 0);
                // Only a strictly lower fault count replaces an entry. On a tie, the step found
                // first stays: the lower count before, then the lower reading index.
                if (faults < steps[w + 1][after].faults) {
                    steps[w + 1][after] = {faults, before, r};
                }
            }
        }
    }
    return steps;
}

// Walks the table back from the tenth syllable along the reading with fewest faults, collecting
// each word whose first stress falls off the beat.
std::vector<std::pair<std::string, int>> MisplacedStresses(const StepTable& steps,
                                                           const Readings& readings,
                                                           const std::vector<std::string>& words) {
    std::vector<std::pair<std::string, int>> misplaced;
    // Needs steps.back()[10] to be reached, which ScanPentameter checks before calling. Each
    // step's from is the count before that word, which leads back to 0.
    int at = Pentameter;
    for (std::size_t w = words.size(); w-- > 0;) {
        const Step& step = steps[w + 1][at];
        if (const auto stress = FirstStress(readings[w][step.reading], step.from);
            IsMisplaced(stress)) {
            // Walks backwards, so each word is inserted at the front to keep line order.
            misplaced.insert(misplaced.begin(), {words[w], *stress});
        }
        at = step.from;
    }
    return misplaced;
}

} // namespace

Dictionary Dictionary::Read(std::istream& in) {
    Dictionary dictionary;
    for (std::string entry; std::getline(in, entry);) {
        // Only lines that start with a quoted word are entries. The syllable search starts at the
        // closing quote, so letters inside the word are never read as phones.
        if (!entry.starts_with("(\"")) {
            continue;
        }
        const std::size_t wordEnd = entry.find('"', 2);
        if (wordEnd == std::string::npos) {
            continue;
        }
        Pronunciation pronunciation = ReadSyllables(entry, wordEnd);
        if (!pronunciation.empty()) {
            // A word listed more than once collects every pronunciation, in file order.
            dictionary.Add(entry.substr(2, wordEnd - 2), std::move(pronunciation));
        }
    }
    return dictionary;
}

void Dictionary::Add(const std::string& word, Pronunciation pronunciation) {
    entries_[word].push_back(std::move(pronunciation));
}

const std::vector<Pronunciation>* Dictionary::Find(const std::string& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

std::vector<Pronunciation> Dictionary::Pronounce(std::string_view word) const {
    // A listed form is used first. Only an unlisted word is tried as 's and then as n't.
    if (const auto* listed = Find(WithoutApostrophes(word))) {
        return *listed;
    }
    const auto derived = [&](std::string_view suffix, Pronunciation (*extend)(Pronunciation)) {
        std::vector<Pronunciation> result;
        // The suffix test is case-blind. Requiring a longer word than the suffix keeps the base
        // from being empty.
        if (word.size() > suffix.size() && Lower(word).ends_with(suffix)) {
            if (const auto* base =
                    Find(WithoutApostrophes(word.substr(0, word.size() - suffix.size())))) {
                for (const auto& pronunciation : *base) {
                    result.push_back(extend(pronunciation));
                }
            }
        }
        return result;
    };
    if (auto possessive = derived("'s", WithSSound); !possessive.empty()) {
        return possessive;
    }
    return derived("n't", WithNt);
}

// Spaces and hyphens split words and '?' is dropped. Other punctuation stays in the word, so
// "tree-rings?" gives "tree" and "rings".
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    const auto flush = [&] {
        if (!word.empty()) {
            words.push_back(Lower(word));
            word.clear();
        }
    };
    for (const char c : line) {
        if (c == ' ' || c == '-') {
            flush();
        } else if (c != '?') {
            word += c;
        }
    }
    flush();
    return words;
}

std::string RhymeTail(const Pronunciation& pronunciation) {
    const auto lastStressed = std::find_if(pronunciation.rbegin(), pronunciation.rend(),
                                           [](const Syllable& s) { return s.stressed; });
    if (lastStressed == pronunciation.rend()) {
        return {};
    }
    std::string tail;
    bool inRhyme = false;
    // base() - 1 turns the reverse iterator into the forward position of the last stressed
    // syllable. The tail starts at that syllable's first vowel and runs to the end of the word.
    // Each phone is followed by a space, so "freeze" (f r iy z, stressed) gives "iy z ".
    for (auto syllable = lastStressed.base() - 1; syllable != pronunciation.end(); ++syllable) {
        for (const auto& phone : syllable->phones) {
            inRhyme = inRhyme || IsVowel(phone);
            if (inRhyme) {
                tail += (phone == "aa" ? std::string("ao") : phone) + " ";
            }
        }
    }
    return tail;
}

bool Rhymes(const Dictionary& dictionary, std::string_view word, std::string_view rhymeWord) {
    const auto ours = RhymeTails(dictionary.Pronounce(word));
    const auto theirs = RhymeTails(dictionary.Pronounce(rhymeWord));
    // One shared tail between any two readings is enough to rhyme.
    return std::any_of(ours.begin(), ours.end(),
                       [&](const std::string& tail) { return theirs.contains(tail); });
}

Scansion ScanPentameter(const Dictionary& dictionary, std::string_view line) {
    Scansion scansion;
    const std::vector<std::string> words = Words(line);
    Readings readings;
    for (const auto& word : words) {
        readings.push_back(dictionary.Pronounce(word));
        if (readings.back().empty()) {
            scansion.unknownWords.push_back(word);
        }
    }
    // An unknown word ends the scan, leaving the counts and stresses empty.
    if (!scansion.unknownWords.empty()) {
        return scansion;
    }
    const StepTable steps = FillSteps(readings);
    const auto& last = steps.back();
    // Either no count reaches 10 or the table is too narrow to hold 10. Every reachable count is
    // then listed in ascending order, for example 9 and 11.
    if (static_cast<int>(last.size()) <= Pentameter || last[Pentameter].faults == INT_MAX) {
        for (int count = 0; count < static_cast<int>(last.size()); ++count) {
            if (last[count].faults != INT_MAX) {
                scansion.syllableCounts.push_back(count);
            }
        }
        return scansion;
    }
    scansion.misplacedStresses = MisplacedStresses(steps, readings, words);
    // The line fits only when the best ten-syllable reading has no misplaced stress.
    scansion.fits = scansion.misplacedStresses.empty();
    return scansion;
}

} // namespace prosody
