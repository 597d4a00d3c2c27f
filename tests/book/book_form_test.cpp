// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/book_form.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A book of two pages of its own, valid by every rule, so that the cases below prove the check
// whatever verse the program carries. Line 7 of the first page ends in a compound stressed on
// the beat.
const std::array<book::Page, 2> Fixture{{
    {
        "The morning frost lies white upon the trees",
        "The river runs below the bridge of stone",
        "The miller sings a song about the breeze",
        "He grinds the grain and leaves the house alone",
        "The wind is turning round the wooden wings",
        "The water rises up and makes a wave",
        "The tailor pulls the thread through apron-strings",
        "The sailor has a name upon his grave",
        "But still the heavy water starts to press",
        "The miller keeps his pace beside the dog",
        "The wheel will turn again and turn no less",
        "The valley slowly vanishes in fog",
        "The years go by as softly as a drum",
        "And all the children sleep when night has come",
    },
    {
        "The snow is falling softly on the seas",
        "The mason sets the window on its own",
        "The orchard keeps its apples in the freeze",
        "The chimney smokes above a wall of bone",
        "The blacksmith beats the metal round in rings",
        "The captain of the ship is strong and brave",
        "The carpenter repairs the iron springs",
        "The river carries leaves beneath the cave",
        "Yet no one in the village knows success",
        "The farmer walks the hillside with a hog",
        "The river rises with a slow caress",
        "The sailor drifts for days across the bog",
        "The soldier marches where the horses hum",
        "And all the leaves are falling and are numb",
    },
}};

struct Edit {
    int page; // 0-based, as line is
    int line;
    std::string_view text;
};

std::vector<book::Page> Edited(const std::vector<Edit>& edits) {
    std::vector<book::Page> pages(Fixture.begin(), Fixture.end());
    for (const Edit& edit : edits) {
        pages[edit.page][edit.line] = edit.text;
    }
    return pages;
}

class BookForm : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in{std::string(prosody::DefaultDictionaryPath)};
        ASSERT_TRUE(in) << "the pronouncing dictionary is missing: "
                        << prosody::DefaultDictionaryPath;
        dictionary = std::make_unique<prosody::Dictionary>(prosody::Dictionary::Read(in));
    }
    static void TearDownTestSuite() { dictionary.reset(); }
    static inline std::unique_ptr<prosody::Dictionary> dictionary;
};

TEST_F(BookForm, FixtureAndItsHarmlessVariantsHaveNoFault) {
    const std::vector<Edit> variants[] = {
        {},
        // End words on one last syllable may share a line number, where they never meet.
        {{0, 9, "The miller reads the farmer's catalogue"},
         {1, 9, "The farmer writes a hurried epilogue"}},
        {{1, 5, "The captain of the ship would never waive"}},
        // A compound may end in another line's word at the same line number.
        {{1, 6, "The boy has tightened up the fiddle-strings"}},
    };
    for (const auto& edits : variants) {
        const auto faults = prosody::FormFaults(*dictionary, Edited(edits));
        EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    }
}

// One fault of each kind planted in the fixture: each must be found and named by its page, line
// and word.
TEST_F(BookForm, FindsEachFaultAndNamesItsPlace) {
    const struct {
        std::vector<Edit> edits;
        std::string place;
        std::string fault; // a fragment the fault must contain, beside the place
    } cases[] = {
        {{{1, 0, "The snow is falling softly on the frozen seas"}},
         "page 2, line 1",
         "12 syllables, not 10"},
        {{{0, 1, "The river runs below"}}, "page 1, line 2", "syllables, not 10"},
        {{{1, 5, "My dog's children never learned to behave"}},
         "page 2, line 6",
         "\"children\": stressed on syllable 3"},
        {{{0, 8, "But still the heavy water starts to pour"}},
         "page 1, line 9",
         "\"pour\": does not rhyme with \"press\""},
        {{{1, 12, "The soldier marches where the horses qwzx"}},
         "page 2, line 13",
         "\"qwzx\": not in the"},
        {{{1, 11, "The sailor drifts for days into the fog"}},
         "page 2, line 12",
         "\"fog\": already ends page 1, line 12"},
        // "apron-strings" ends line 7 of page 1; "strings" at line 5 can meet it in one sonnet.
        {{{1, 4, "The blacksmith hammers out the silver strings"}},
         "page 2, line 5",
         "\"strings\": ends on the last syllable [s t r ih ng z] as does "
         "\"apron-strings\" (page 1, line 7)"},
        {{{1, 4, "The blacksmith hammers out the old key-rings"}},
         "page 2, line 5",
         "\"key-rings\": a compound heard with its stress on \"key\", syllable 9"},
        {{{0, 9, "The miller reads the farmer's catalogue"},
          {0, 11, "The valley hears the river's dialogue"},
          {1, 9, "The farmer writes a hurried epilogue"},
          {1, 11, "The sailor speaks a lonely monologue"}},
         "page 2, line 12",
         "\"monologue\": end word number 4 of its rhyme on the last syllable [l ao g]"},
        // "waive" sounds as "wave" does at line 6 of page 1: rhymed together, a word with itself.
        {{{1, 7, "The river carries leaves it cannot waive"}},
         "page 2, line 8",
         "\"waive\": ends on the last syllable [w ey v] as does \"wave\" (page 1, line 6)"},
        {{{1, 13, "And all the children sleep when night has come"}},
         "page 2, line 14",
         "the same line as page 1, line 14"},
    };
    for (const auto& c : cases) {
        const auto faults = prosody::FormFaults(*dictionary, Edited(c.edits));
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.starts_with(c.place) && f.find(c.fault) != std::string::npos;
        });
        EXPECT_TRUE(found) << "expected at " << c.place << ": " << c.fault
                           << "\nfound: " << testing::PrintToString(faults);
    }
}

} // namespace
