// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/prosody.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// A few entries in the dictionary's own format, chosen for the rules they exercise.
constexpr const char* FixtureEntries = R"(MNCL
("dog" nil (((d ao g) 1)))
("fog" nil (((f aa g) 1)))
("catalog" nil (((k ae) 1) ((t ax) 0) ((l ao g) 0)))
("press" nil (((p r eh s) 1)))
("confess" nil (((k ax n) 0) ((f eh s) 1)))
("idleness" nil (((ay) 1) ((d ax l) 0) ((n ax s) 0)))
("rings" nil (((r ih ng z) 1)))
("playthings" nil (((p l ey) 1) ((th ih ng z) 1)))
("rose" nil (((r ow z) 1)))
("cat" nil (((k ae t) 1)))
("could" nil (((k uh d) 1)))
("the" nil (((dh ax) 0)))
("record" n (((r eh) 1) ((k er d) 0)))
("record" v (((r ih) 0) ((k ao r d) 1)))
)";

// Each test reads the dictionary again from the fixture text, so no test depends on another's
// lookups.
class Prosody : public testing::Test {
protected:
    static prosody::Dictionary Fixture() {
        std::istringstream in(FixtureEntries);
        return prosody::Dictionary::Read(in);
    }
    const prosody::Dictionary dictionary = Fixture();
};

TEST_F(Prosody, ReadsSyllablesAndStressOfEveryListedPronunciation) {
    // "record" has two entries, and Pronounce gives both in file order: the noun stressed on its
    // first syllable, then the verb. The result is indexed by pronunciation first and syllable
    // second.
    const auto record = dictionary.Pronounce("record");
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0][0].phones, (std::vector<std::string>{"r", "eh"}));
    EXPECT_TRUE(record[0][0].stressed);
    EXPECT_FALSE(record[1][0].stressed);
    // The header word at the top of the fixture text is not read as an entry, so looking it up
    // gives no pronunciation.
    EXPECT_TRUE(dictionary.Pronounce("MNCL").empty());
}

TEST_F(Prosody, DerivesPossessivesAndContractionsOfListedWords) {
    const struct {
        const char* word;
        std::size_t syllables;
        const char* lastPhone;
    } cases[] = {
        {"Rose's", 2, "z"}, // a sibilant takes a syllable of its own
        {"cat's", 1, "s"},  {"dog's", 1, "z"}, {"couldn't", 2, "t"}, {"DOG", 1, "g"},
    };
    // "cat's" ends in s after the voiceless t and "dog's" in z after the voiced g. "couldn't"
    // gains a syllable ending in t, and "DOG" shows that lookup ignores case.
    for (const auto& c : cases) {
        const auto pronunciations = dictionary.Pronounce(c.word);
        ASSERT_EQ(pronunciations.size(), 1u) << c.word;
        EXPECT_EQ(pronunciations[0].size(), c.syllables) << c.word;
        EXPECT_EQ(pronunciations[0].back().phones.back(), c.lastPhone) << c.word;
    }
    // An unknown ending after an apostrophe, or a base word missing from the dictionary, gives no
    // pronunciation at all rather than a guess.
    EXPECT_TRUE(dictionary.Pronounce("cats'x").empty());
    EXPECT_TRUE(dictionary.Pronounce("frog's").empty());
}

TEST_F(Prosody, SplitsWordsAtBlanksAndHyphensWithoutTheQuestionMark) {
    // Hyphens split the compound like blanks do, letters are lowered and the question mark is
    // dropped.
    EXPECT_EQ(prosody::Words("The dog-rose could?"),
              (std::vector<std::string>{"the", "dog", "rose", "could"}));
}

TEST_F(Prosody, RhymesBySoundFromTheLastStressedVowel) {
    const struct {
        const char* word;
        const char* rhymeWord;
        bool rhymes;
    } cases[] = {
        {"fog", "dog", true},      // aa and ao are one vowel
        {"catalog", "dog", false}, // the last syllable is unstressed
        {"confess", "press", true}, {"idleness", "press", false}, {"playthings", "rings", true},
        {"rose", "dog", false},     {"frog", "dog", false}, // not in the dictionary
    };
    for (const auto& c : cases) {
        // A word missing from the dictionary, such as "frog", counts as no rhyme rather than an
        // error.
        EXPECT_EQ(prosody::Rhymes(dictionary, c.word, c.rhymeWord), c.rhymes)
            << c.word << " / " << c.rhymeWord;
    }
}

TEST_F(Prosody, ScansTenSyllablesWithTheStressesOnTheBeat) {
    // Five "the dog" or "the fog" pairs give ten syllables, with the stress on each even syllable.
    EXPECT_TRUE(
        prosody::ScanPentameter(dictionary, "The dog the fog the dog the fog the dog").fits);
    // "record" fits only as the verb, stressed on its second syllable (the line's fourth).
    EXPECT_TRUE(prosody::ScanPentameter(dictionary, "The dog record the dog the fog the dog").fits);
    // An initial trochee is allowed.
    EXPECT_TRUE(prosody::ScanPentameter(dictionary, "Idleness the dog the fog the dog the").fits);
}

TEST_F(Prosody, NamesWhatKeepsALineFromScanning) {
    // Adding "cat" gives eleven syllables, reported as the single count 11.
    const auto tooLong =
        prosody::ScanPentameter(dictionary, "The dog the fog the dog the fog the dog cat");
    EXPECT_FALSE(tooLong.fits);
    EXPECT_EQ(tooLong.syllableCounts, std::vector<int>{11});

    // "The dog" fills syllables 1 and 2, so "idleness" begins on syllable 3, an off-beat, with its
    // stress on its first syllable. The fault gives the word and the 1-based syllable number in
    // the line.
    const auto offBeat =
        prosody::ScanPentameter(dictionary, "The dog idleness the fog the dog the");
    EXPECT_FALSE(offBeat.fits);
    ASSERT_EQ(offBeat.misplacedStresses.size(), 1u);
    EXPECT_EQ(offBeat.misplacedStresses[0], (std::pair<std::string, int>{"idleness", 3}));

    // The unknown word is named even though the line is also short; only the unknown word is
    // checked here.
    const auto unknown = prosody::ScanPentameter(dictionary, "The frog the fog");
    EXPECT_FALSE(unknown.fits);
    EXPECT_EQ(unknown.unknownWords, std::vector<std::string>{"frog"});
}

} // namespace
