#include "proof/book_form.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The real dictionary and the real book, with one line spoilt per case: each fault must be found
// and named by its page, line and word.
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

struct Spoilt {
    int page;
    int line;
    std::string text;
    std::string fault; // a fragment the fault must contain, beside the place
};

TEST_F(BookForm, FindsEachFaultAndNamesItsPlace) {
    const Spoilt cases[] = {
        {3, 0, "The bell rang out above the frozen trees and seas", "syllables, not 10"},
        {0, 1, "The orchard wall is built of grey old stone again", "syllables, not 10"},
        {4, 5, "My dog's children never learned to behave", "\"children\": stressed on syllable 3"},
        {5, 8, "The vet says weeks and maybe even more", "\"more\": does not rhyme with \"press\""},
        {6, 12, "The children in the crowd are chewing qwzx", "\"qwzx\": not in the"},
        {2, 9, "The foundry cat is sleeping on a log", "\"log\": already ends page 1, line 12"},
        // "strings" ends line 5 of page 2; at line 7 it can meet it in one sonnet.
        {8, 6, "I wind the warp around the apron-strings", "rhymes on the word \"strings\""},
        {7, 13, "The bare old orchard rattles in the breeze", "the same line as page 1, line 1"},
    };
    for (const Spoilt& c : cases) {
        prosody::Pages pages = book::Sonnets;
        pages[c.page][c.line] = c.text;
        const auto faults = prosody::FormFaults(*dictionary, pages);
        const std::string place =
            "page " + std::to_string(c.page + 1) + ", line " + std::to_string(c.line + 1);
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.starts_with(place) && f.find(c.fault) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.text << "\nexpected at " << place << ": " << c.fault
                           << "\nfound: " << testing::PrintToString(faults);
    }
}

} // namespace
