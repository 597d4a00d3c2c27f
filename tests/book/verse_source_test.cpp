// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/sonnets.hpp"
#include "book/verse_source.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using Lines = std::vector<std::string>;

// A well-formed book as file lines: a header, then ten pages of fourteen lines.
Lines WellFormedBook() {
    Lines file{"# A book for the tests", ""};
    for (int page = 0; page < book::PageCount; ++page) {
        if (page > 0) {
            file.push_back("");
        }
        file.push_back("# Page " + std::to_string(page + 1));
        for (int line = 0; line < book::LinesPerSonnet; ++line) {
            // The letters make every verse distinct, so a line read from the wrong place is
            // caught; the last is "Verse j line n".
            file.push_back("Verse " + std::string(1, static_cast<char>('a' + page)) + " line " +
                           std::string(1, static_cast<char>('a' + line)));
        }
    }
    return file;
}

// The file line (0-based) of the given page's line, both 0-based.
std::size_t At(int page, int line) {
    return 3 + static_cast<std::size_t>(page) * 16 + line;
}

// Each line, the last included, is ended with lineEnd, so "\r\n" tests DOS ends and "\r" tests
// carriage returns alone.
verse::Book Parse(const Lines& file, const std::string& lineEnd = "\n") {
    std::string text;
    for (const auto& line : file) {
        text += line + lineEnd;
    }
    std::istringstream in(text);
    return verse::ParseBook(in);
}

TEST(VerseSource, ReadsEveryPageAndLineInOrder) {
    const verse::Book book = Parse(WellFormedBook());
    ASSERT_EQ(book.size(), 10u);
    for (const auto& page : book) {
        ASSERT_EQ(page.size(), 14u);
    }
    EXPECT_EQ(book[0][0], "Verse a line a");
    EXPECT_EQ(book[9][13], "Verse j line n");
}

TEST(VerseSource, AcceptsDosLineEndsTrailingBlankLinesAndTheLongestLine) {
    Lines file = WellFormedBook();
    // 28 characters of text plus 28 of x make 56, the longest line accepted; the TooLong case
    // below shows that 57 is refused. Hyphens and apostrophes pass the character check.
    file[At(4, 2)] = "Why-ever would I don't-know " + std::string(28, 'x');
    ASSERT_EQ(file[At(4, 2)].size(), 56u);
    // A blank line after the last page must not count as a separator before an eleventh page.
    file.push_back("");
    const verse::Book book = Parse(file, "\r\n");
    EXPECT_EQ(book[4][2], file[At(4, 2)]);
    EXPECT_EQ(book[9][13], "Verse j line n");
}

struct Malformed {
    std::string name;
    std::function<void(Lines&)> spoil;
    std::size_t fileLine; // 1-based, as the message gives it
    std::string place;    // the page and line the message must name, if the fault has one
    std::string what;
    std::string lineEnd = "\n";
};

// Names the case, not its bytes, in test listings.
void PrintTo(const Malformed& c, std::ostream* out) {
    *out << c.name;
}

class MalformedBook : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedBook, FailsWithOneMessageNamingThePlace) {
    const Malformed& c = GetParam();
    Lines file = WellFormedBook();
    // Each case spoils a copy of the well-formed book, so only its own fault is present.
    c.spoil(file);
    try {
        Parse(file, c.lineEnd);
        // Reached only if ParseBook returned, which counts as a failure; FAIL also ends the test.
        FAIL() << "a malformed book was accepted";
    } catch (const verse::FormatError& error) {
        // The message's file line is 1-based, while At is 0-based, hence the + 1 in most cases
        // below.
        EXPECT_EQ(static_cast<std::size_t>(error.fileLine()), c.fileLine);
        const std::string message = error.what();
        if (!c.place.empty()) {
            EXPECT_NE(message.find(c.place), std::string::npos) << message;
        }
        EXPECT_NE(message.find(c.what), std::string::npos) << message;
    }
}

// The name function uses each case's own name, which must be a valid test name, in the test
// listings.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedBook,
    testing::Values(
        Malformed{"TooLong", [](Lines& f) { f[At(1, 2)] = std::string(57, 'a'); }, At(1, 2) + 1,
                  "page 2, line 3", "57 characters"},
        Malformed{"Comma", [](Lines& f) { f[At(0, 0)] = "Frost, and stone"; }, At(0, 0) + 1,
                  "page 1, line 1", "character ','"},
        Malformed{"Tab", [](Lines& f) { f[At(9, 13)] = "Frost\tstone"; }, At(9, 13) + 1,
                  "page 10, line 14", "0x09"},
        Malformed{"NonAscii", [](Lines& f) { f[At(3, 4)] = "Caf\xC3\xA9 noir"; }, At(3, 4) + 1,
                  "page 4, line 5", "0xC3"},
        Malformed{"DoubleBlank", [](Lines& f) { f[At(2, 6)] = "Frost  stone"; }, At(2, 6) + 1,
                  "page 3, line 7", "double blank"},
        Malformed{"LeadingBlank", [](Lines& f) { f[At(5, 0)] = " Frost"; }, At(5, 0) + 1,
                  "page 6, line 1", "begins with a blank"},
        Malformed{"TrailingBlank", [](Lines& f) { f[At(5, 1)] = "Frost "; }, At(5, 1) + 1,
                  "page 6, line 2", "ends with a blank"},
        Malformed{"ShortPage", [](Lines& f) { f.erase(f.begin() + static_cast<long>(At(3, 13))); },
                  At(3, 13) + 1, "page 4, line 13", "ends after 13 lines"},
        Malformed{"MissingSeparator",
                  [](Lines& f) { f.erase(f.begin() + static_cast<long>(At(6, 13)) + 1); },
                  At(6, 13) + 3, "page 7, line 15", "has 14 lines"},
        Malformed{"TwoBlankLines",
                  [](Lines& f) { f.insert(f.begin() + static_cast<long>(At(7, 0)), ""); },
                  At(7, 0) + 2, "page 8, line 1", "2 blank lines"},
        Malformed{"NinePages", [](Lines& f) { f.resize(At(8, 13) + 1); }, At(8, 13) + 1,
                  "book ends after 9 pages", "it has 10"},
        Malformed{"ElevenPages",
                  [](Lines& f) {
                      // Page 11's first verse sits after its separator, at 1-based file line At(9,
                      // 13) + 3.
                      f.push_back("");
                      f.push_back("An eleventh page");
                  },
                  At(9, 13) + 3, "page 11", "only 10 pages"},
        Malformed{"EmptyFile", [](Lines& f) { f.clear(); }, 1, "", "the file is empty"},
        Malformed{"OnlyComments", [](Lines& f) { f.resize(2); }, 2, "", "holds no verse"},
        Malformed{"CarriageReturnsAlone", [](Lines&) {}, 1, "", "carriage return alone", "\r"},
        Malformed{"ByteOrderMark", [](Lines& f) { f[0] = "\xEF\xBB\xBF" + f[0]; }, 1, "",
                  "byte order mark"},
        Malformed{"Utf16ByteOrderMark", [](Lines& f) { f[0] = "\xFF\xFE" + f[0]; }, 1, "",
                  "byte order mark"},
        Malformed{"SeparatorOfBlanks", [](Lines& f) { f[At(3, 13) + 1] = "  "; }, At(3, 13) + 2, "",
                  "only blanks; a line between pages must be empty"},
        Malformed{"LineOfBlanksInAPage", [](Lines& f) { f[At(2, 5)] = " \t "; }, At(2, 5) + 1,
                  "page 3, line 6", "only blanks"}),
    [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

// The book as the build reads it: from a file, which may turn out to be something else.
TEST(VerseSource, ReadsABookFileAndNamesWhatIsNoBook) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / "verse_source_test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "book.txt";
    {
        // The file gets '\n' line ends, so reading it must give exactly what parsing the same
        // lines in memory gives.
        std::ofstream out(file);
        for (const auto& line : WellFormedBook()) {
            out << line << '\n';
        }
    }
    EXPECT_EQ(verse::ReadBookFile(file.string()), Parse(WellFormedBook()));
    const struct {
        std::filesystem::path path;
        std::string what;
    } cases[] = {
        {folder, "is a directory"},
        {folder / "missing.txt", "cannot be opened"},
    };
    for (const auto& c : cases) {
        try {
            verse::ReadBookFile(c.path.string());
            ADD_FAILURE() << c.path << " was read as a book";
        } catch (const verse::FormatError& error) {
            EXPECT_EQ(error.fileLine(), 1) << c.path;
            EXPECT_NE(std::string(error.what()).find(c.what), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(folder);
}

// The compiled-in table is the file, line for line.
TEST(VerseSource, EmbeddedTableIsTheBookFile) {
    // The macro names the book file, and the same ParseBook checks run on it, so the table
    // compiled into Sonnets is held to the file's rules.
    std::ifstream in(LOOMSONG_SONNETS_TXT);
    ASSERT_TRUE(in) << LOOMSONG_SONNETS_TXT;
    const verse::Book book = verse::ParseBook(in);
    for (int page = 0; page < book::PageCount; ++page) {
        for (int line = 0; line < book::LinesPerSonnet; ++line) {
            EXPECT_EQ(book::Sonnets[page][line], book[page][line]);
        }
    }
}

} // namespace
